#pragma once

// Input for the engine tool's tests: every position of the game's sweep, one
// a line, as a batch the tool answers line by line, and the answers it gives.

#include <cstddef>
#include <string>

// Each position once.
std::string SweepPositions();

// The positions over and over, to at least `size` bytes.
std::string PositionBatch(std::size_t size);

// The tool's answers to `batch`, run in this process; a run that fails, fails
// the test.
std::string AnswersInProcess(const std::string& batch);
