/*
 * Answers a position with one or two searches on a shared engine, reading its step count after
 * each.
 */
#include "ComputerAnswer.h"

ComputerAnswer AskComputer(GameEngine& engine, const TPosition& position) {
  engine.Board = position;
  ComputerAnswer answer;
  answer.Cell = engine.SearchPass(true);
  answer.FirstPass = true;
  answer.Combinations = engine.Combinations;
  answer.Steps = engine.Combinations;
  if (answer.Cell == GameEngine::NoAcceptableMove) {
    // The board is not set again, so the first pass must leave engine.Board as it found it.
    answer.Cell = engine.SearchPass(false);
    answer.FirstPass = false;
    answer.Combinations = engine.Combinations;
    answer.Steps += engine.Combinations;
  }
  return answer;
}
