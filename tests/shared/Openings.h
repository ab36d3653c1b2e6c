#pragma once

// The reference games every test suite checks the game against: the
// computer's reply to each first move of the person, read from
// tests/data/openings.tsv.

#include <string>
#include <vector>

struct Opening {
  int cell;          // the person's first move
  int reply;         // the computer's cell
  int combinations;  // the count the status line shows
  std::string announcement;

  // The board after the reply, as 9 characters ('.' empty, 'X', '0').
  std::string Board() const;
  std::string Status() const;
};

// The rows of the file, in its order. Throws std::runtime_error naming the
// line when the file is missing or a row is malformed, so that a broken file
// fails the tests that read it.
std::vector<Opening> ReadOpenings();
