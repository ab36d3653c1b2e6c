#pragma once

// The search's scratch and single steps, which the engine keeps private:
// what the engine's tests need to set up a stack by hand and watch one step
// on it, and no program does.

#include <array>
#include <cstdint>

#include "GameEngine.h"

class GameEnginePeer {
 public:
  explicit GameEnginePeer(GameEngine& engine)
      : Work(engine.Work),
        Levels(engine.Levels),
        WinOnly(engine.WinOnly),
        Depth(engine.Depth),
        Occupied(engine.Occupied),
        engine(engine) {}

  static constexpr int GoOn = GameEngine::GoOn;

  // The engine's own fields, under their own names.
  TPosition& Work;
  std::array<TPosition, 11>& Levels;
  bool& WinOnly;
  std::int32_t& Depth;
  std::int32_t& Occupied;

  void PushLevel(TPosition p) { engine.PushLevel(p); }
  int PopLevel() { return engine.PopLevel(); }
  void SeedLevel(int pos, int off) { engine.SeedLevel(pos, off); }
  void FillLastCell() { engine.FillLastCell(); }
  bool NextComputerMove() { return engine.NextComputerMove(); }
  bool NextPlayerReply() { return engine.NextPlayerReply(); }
  int SearchPass(bool winOnly) { return engine.SearchPass(winOnly); }
  int SearchStep(TPosition r) { return engine.SearchStep(r); }
  int Refute(TPosition L) { return engine.Refute(L); }
  int Accept(TPosition L) { return engine.Accept(L); }

 private:
  GameEngine& engine;
};
