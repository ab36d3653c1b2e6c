#include "EngineTool.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <istream>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "GameEngine.h"
#include "GameSweep.h"
#include "PositionText.h"

namespace {

constexpr std::string_view Usage =
    "Usage: tictactoe-engine [POSITION...]\n"
    "       tictactoe-engine --all\n";

constexpr std::string_view Help = R"(
Shows the move the computer of the noughts-and-crosses game makes on a
position, and how much searching it took to find it.

A position is 9 characters giving the cells in reading order,
  1 2 3
  4 5 6
  7 8 9
where '.' is an empty cell, 'X' the person's mark and '0' (the digit zero)
the computer's. The computer is the one to move, so the position must have
no line and at least one free cell. Positions come from the arguments or,
when there are none, one per line from standard input.

For each position one line is printed:
  POSITION CELL COMBINATIONS PASS
CELL is the cell the computer plays, or "none". COMBINATIONS is the count of
search steps the game reports for that move. PASS is "first" when the first
pass, which accepts only a forced win, found the move, and "second" when the
second pass, which also accepts a draw, found it. For example, after the
person opens in cell 8 the computer plays cell 2:
  .......X. 2 2275 second

Options:
  --all   Answer every position on which the computer is asked to move in
          some game, with the person opening or the computer opening in one
          of cells 1 to 8, in text order. A summary follows:
            positions N, largest count M, person lines K
          M is the largest COMBINATIONS printed; K counts the answers after
          which the person could complete a line, or where the computer found
          no move. K is 0 when the computer never loses.
  --help, -h
          Show this text.
  --      End the options: every argument after it is a position, even one
          that starts with '-'.

Exit status: 0 when every position was answered (with --all: K is 0), 1 when
a position was rejected, each with a message on standard error (with --all:
K is not 0), or when reading or writing failed, 2 on a usage error.
)";

// Writes the answer line for `text`, a position that parsed. Formatted in
// place, since a batch does this for every line.
void WriteAnswer(std::ostream& out, std::string_view text, const ComputerAnswer& answer) {
  constexpr std::string_view First = " first\n";
  constexpr std::string_view Second = " second\n";
  std::array<char, 40> line;  // "XXXXXXXXX none 2147483647 second\n" and more
  assert(text.size() == 9);
  char* end = std::ranges::copy(text, line.begin()).out;
  if (answer.Cell == GameEngine::NoAcceptableMove) {
    end = std::ranges::copy(std::string_view(" none "), end).out;
  } else {
    assert(answer.Cell >= 1 && answer.Cell <= 9);
    end = std::ranges::copy(std::array{' ', static_cast<char>('0' + answer.Cell), ' '}, end).out;
  }
  // The count stops short of the room the pass needs, whatever its length.
  end = std::to_chars(end, line.end() - Second.size(), answer.Combinations).ptr;
  end = std::ranges::copy(answer.FirstPass ? First : Second, end).out;
  out.write(line.data(), end - line.data());
}

// Why the computer would not be asked to move on `position`, or nothing when
// it would.
std::string_view WhyOver(GameEngine& engine, const TPosition& position) {
  if (engine.PlayerWins(position)) {
    return "the game is over: X already has a line";
  }
  if (engine.ComputerWins(position)) {
    return "the game is over: 0 already has a line";
  }
  if (engine.BoardFull(position)) {
    return "the game is over: the board is full";
  }
  return {};
}

// Tells why the position `source` (line or argument) number `number` is
// rejected.
void Reject(std::string_view source, std::size_t number, std::string_view why, std::ostream& err) {
  err << EngineToolName << ": " << source << ' ' << number << ": " << why << '\n';
}

// Prints the answer to `text`, or reports why there is none, naming the
// position as `source` number `number`. Returns false when the position was
// rejected. Only a rejection allocates.
bool AnswerPosition(GameEngine& engine, std::string_view text, std::string_view source,
                    std::size_t number, std::ostream& out, std::ostream& err) {
  std::string why;
  const std::optional<TPosition> position = ParsePosition(text, &why);
  const std::string_view over = position ? WhyOver(engine, *position) : std::string_view();
  if (!position || !over.empty()) {
    Reject(source, number, position ? over : why, err);
    return false;
  }
  WriteAnswer(out, text, engine.Answer(*position));
  return true;
}

// A position given as a command-line argument, with its place among all the
// arguments (counted from 1, options included) for the messages.
struct PositionArgument {
  std::string_view Text;
  std::size_t Number;
};

int AnswerArguments(std::span<const PositionArgument> positions, std::ostream& out,
                    std::ostream& err) {
  GameEngine engine;
  bool allAnswered = true;
  for (const PositionArgument& position : positions) {
    allAnswered &= AnswerPosition(engine, position.Text, "argument", position.Number, out, err);
  }
  return allAnswered ? 0 : 1;
}

int AnswerLines(std::istream& in, std::ostream& out, std::ostream& err) {
  GameEngine engine;
  bool allAnswered = true;
  // Room for the longest line that can be a position, 9 cells and a '\r',
  // and the end getline() marks. A longer line fills it and is rejected there;
  // its rest is skipped unstored.
  std::array<char, 11> line;
  for (std::size_t number = 1;; ++number) {
    in.getline(line.data(), line.size());
    const std::streamsize got = in.gcount();  // with the '\n', when there was one
    if (got == 0) {
      break;  // the end of the input
    }
    if (in.fail()) {
      allAnswered = false;
      Reject("line", number, "expected 9 characters, got more", err);
      in.clear();
      in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
      continue;
    }
    // The last line may lack its '\n'.
    std::string_view text(line.data(), static_cast<std::size_t>(in.eof() ? got : got - 1));
    if (text.ends_with('\r')) {
      text.remove_suffix(1);  // a line ended the Windows way
    }
    allAnswered &= AnswerPosition(engine, text, "line", number, out, err);
  }
  return allAnswered ? 0 : 1;
}

// Whether the game, after the computer's answer on `position`, lets the
// person complete a line with the next move; also when there is no answer.
bool PersonGetsLine(GameEngine& engine, TPosition position, const ComputerAnswer& answer) {
  if (answer.Cell == GameEngine::NoAcceptableMove) {
    return true;
  }
  position.Cells[answer.Cell] = ComputerMark;
  if (engine.ComputerWins(position)) {
    return false;
  }
  for (int cell = 1; cell <= 9; ++cell) {
    if (position.Cells[cell] == EmptyCell) {
      TPosition reply = position;
      reply.Cells[cell] = PlayerMark;
      if (engine.PlayerWins(reply)) {
        return true;
      }
    }
  }
  return false;
}

int AnswerAll(std::ostream& out) {
  GameEngine engine;
  int largest = 0;
  int personLines = 0;
  const std::map<std::string, ComputerAnswer> sweep = SweepGames(engine);
  for (const auto& [text, answer] : sweep) {
    WriteAnswer(out, text, answer);
    largest = std::max(largest, answer.Combinations);
    // The sweep made each text from a position, so it parses.
    personLines += PersonGetsLine(engine, *ParsePosition(text), answer) ? 1 : 0;
  }
  out << "positions " << sweep.size() << ", largest count " << largest << ", person lines "
      << personLines << '\n';
  return personLines == 0 ? 0 : 1;
}

}  // namespace

int RunEngineTool(std::span<const std::string> args, std::istream& in, std::ostream& out,
                  std::ostream& err) {
  bool all = false;
  bool help = false;
  bool optionsEnded = false;
  std::vector<PositionArgument> positions;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded) {
      positions.push_back({arg, i + 1});
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--all") {
      all = true;
    } else if (arg == "--help" || arg == "-h") {
      help = true;
    } else if (arg.starts_with('-')) {
      err << EngineToolName << ": unknown option '" << arg << "'\n" << Usage;
      return 2;
    } else {
      positions.push_back({arg, i + 1});
    }
  }
  if (help) {
    out << Usage << Help;
    return 0;
  }
  if (all && !positions.empty()) {
    err << EngineToolName << ": --all takes no positions\n" << Usage;
    return 2;
  }
  if (all) {
    return AnswerAll(out);
  }
  if (!positions.empty()) {
    return AnswerArguments(positions, out, err);
  }
  return AnswerLines(in, out, err);
}
