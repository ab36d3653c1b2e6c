// Run from a Release build: the game must answer without a noticeable pause,
// and a search step should stay within 15 ns. The engine tool's loop is
// timed here too; bench/compare-plain-port times the whole program.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "EngineTool.h"
#include "GameEngine.h"
#include "GameSweep.h"
#include "PositionText.h"

namespace {

// Reports a count per iteration and the time each one took.
void CountPer(benchmark::State& state, const std::string& name, double perIteration) {
  state.counters[name + "s"] = perIteration;
  state.counters["time_per_" + name] =
      benchmark::Counter(perIteration * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Reports the steps of one iteration and the time each step took.
void CountSteps(benchmark::State& state, double stepsPerIteration) {
  CountPer(state, "step", stepsPerIteration);
}

// The longest answer the game gives: the person has opened in cell 8 and
// neither pass stops early.
void WorstReply(benchmark::State& state) {
  GameEngine engine;
  const TPosition position = *ParsePosition(".......X.");
  int steps = 0;
  for (auto _ : state) {
    const ComputerAnswer answer = engine.Answer(position);
    benchmark::DoNotOptimize(answer);
    steps = answer.Steps;
  }
  CountSteps(state, steps);
}
BENCHMARK(WorstReply)->Unit(benchmark::kMicrosecond);

// Every answer the computer gives in any game, as `tictactoe-engine --all`
// finds them. Its time per step includes the sweep's own bookkeeping.
void WholeSweep(benchmark::State& state) {
  GameEngine engine;
  std::map<std::string, ComputerAnswer> sweep;
  for (auto _ : state) {
    sweep = SweepGames(engine);
    benchmark::DoNotOptimize(sweep);
  }
  int steps = 0;
  for (const auto& entry : sweep) {
    steps += entry.second.Steps;
  }
  state.counters["positions"] = static_cast<double>(sweep.size());
  CountSteps(state, steps);
}
BENCHMARK(WholeSweep)->Unit(benchmark::kMillisecond);

// Every board the tool answers: a free cell and no line of either mark, in
// the order of bench/searchable-positions.
std::vector<TPosition> SearchablePositions() {
  GameEngine engine;
  std::vector<TPosition> positions;
  for (int board = 0; board < 3 * 3 * 3 * 3 * 3 * 3 * 3 * 3 * 3; ++board) {
    TPosition position;
    for (int cell = 1, rest = board; cell <= 9; ++cell, rest /= 3) {
      position.Cells[cell] = static_cast<std::uint8_t>(rest % 3);  // empty, person, computer
    }
    if (!engine.PlayerWins(position) && !engine.ComputerWins(position) &&
        !engine.BoardFull(position)) {
      positions.push_back(position);
    }
  }
  return positions;
}

// Output that goes nowhere, through a buffer as the tool's own output does.
class DiscardedOutput : public std::streambuf {
 public:
  DiscardedOutput() { setp(room.data(), room.data() + room.size()); }

 protected:
  int_type overflow(int_type c) override {
    setp(room.data(), room.data() + room.size());
    return traits_type::not_eof(c);
  }

 private:
  std::array<char, 64 * 1024> room;
};

// The tool's whole loop as `tictactoe-engine < positions` runs it, on a
// stream in memory: reading each line, the rule checks, one or both passes
// of the search and the answer line, over every position it answers.
void ToolLoop(benchmark::State& state) {
  GameEngine engine;
  const std::vector<TPosition> positions = SearchablePositions();
  std::string batch;
  int steps = 0;
  for (const TPosition& position : positions) {
    batch += PositionText(position) + '\n';
    steps += engine.Answer(position).Steps;
  }
  const std::vector<std::string> noArguments;
  std::istringstream in(batch);
  DiscardedOutput discarded;
  std::ostream out(&discarded);
  for (auto _ : state) {
    in.clear();
    in.seekg(0);
    if (RunEngineTool(noArguments, in, out, out) != 0) {
      state.SkipWithError("the tool rejected a position");
      break;
    }
  }
  CountPer(state, "line", static_cast<double>(positions.size()));
  CountSteps(state, steps);
}
BENCHMARK(ToolLoop)->Unit(benchmark::kMillisecond);

}  // namespace
