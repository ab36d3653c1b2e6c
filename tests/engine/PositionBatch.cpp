/*
 * Builds a text of swept game positions, one per line, repeated whole until it holds at least the
 * size asked for.
 */
#include "PositionBatch.h"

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
  while (batch.size() < size) {
    batch += positions;
  }
  return batch;
}
