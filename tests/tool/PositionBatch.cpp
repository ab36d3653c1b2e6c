/*
 * Turns the engine's own sweep of games into input text, and runs the tool in process for the
 * answers to expect.
 */
#include "PositionBatch.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "EngineTool.h"
#include "GameEngine.h"
#include "GameSweep.h"

std::string SweepPositions() {
  GameEngine engine;
  std::string positions;
  for (const auto& entry : SweepGames(engine)) {
    positions += entry.first + '\n';
  }
  return positions;
}

std::string PositionBatch(std::size_t size) {
  const std::string positions = SweepPositions();
  std::string batch;
  // Adds whole sweeps, so no line is cut and the batch may pass `size`; 0 gives an empty batch.
  while (batch.size() < size) {
    batch += positions;
  }
  return batch;
}

std::string AnswersInProcess(const std::string& batch) {
  const std::vector<std::string> noArguments;
  std::istringstream in(batch);
  std::ostringstream answers;
  std::ostringstream errors;
  EXPECT_EQ(RunEngineTool(noArguments, in, answers, errors), 0) << errors.str();
  return answers.str();
}
