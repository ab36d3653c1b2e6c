/*
 * Reads the table of openings from a tab-separated file and turns each row into a board text or
 * status line on request. Blank lines and lines starting with # are skipped; the first bad row
 * throws, so callers get the complete table or none.
 */
#include "Openings.h"

#include <charconv>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace {

// The next tab-separated field of `line`, taken off its front.
std::string_view Field(std::string_view& line) {
  // Without a tab, find gives npos: substr then takes the whole rest and line ends up empty.
  const std::size_t tab = line.find('\t');
  const std::string_view field = line.substr(0, tab);
  line.remove_prefix(tab == std::string_view::npos ? line.size() : tab + 1);
  return field;
}

bool ParseNumber(std::string_view text, int& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Digits followed by other text, as in 3x, stop the parse early and are refused.
  return error == std::errc() && end == text.data() + text.size();
}

bool IsCell(int i) {
  return i >= 1 && i <= 9;
}

}  // namespace

std::string Opening::Board() const {
  std::string board(9, '.');
  board[static_cast<std::size_t>(cell - 1)] = 'X';
  board[static_cast<std::size_t>(reply - 1)] = '0';
  return board;
}

std::string Opening::Status() const {
  return "COMPUTER moves after " + std::to_string(combinations) + " combinations";
}

std::vector<Opening> ReadOpenings() {
  std::ifstream file(OPENINGS_TSV);
  if (!file) {
    throw std::runtime_error(OPENINGS_TSV ": cannot be read");
  }
  std::vector<Opening> openings;
  std::string text;
  // Skipped lines count too, so the number in an error matches the file.
  for (int number = 1; std::getline(file, text); ++number) {
    if (text.empty() || text.starts_with('#')) {
      continue;
    }
    std::string_view line = text;
    Opening opening{};
    const bool numbers = ParseNumber(Field(line), opening.cell) &&
                         ParseNumber(Field(line), opening.reply) &&
                         ParseNumber(Field(line), opening.combinations);
    opening.announcement = Field(line);
    // Text left over after the fourth field also fails the row.
    if (!numbers || !IsCell(opening.cell) || !IsCell(opening.reply) ||
        opening.cell == opening.reply || opening.announcement.empty() || !line.empty()) {
      throw std::runtime_error(OPENINGS_TSV ":" + std::to_string(number) +
                               ": expected cell, reply, combinations and announcement");
    }
    openings.push_back(std::move(opening));
  }
  return openings;
}
