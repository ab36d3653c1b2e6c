// Run from a Release build: the game must answer without a noticeable pause,
// and a search step should stay within 15 ns.

#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "GameEngine.h"
#include "GameSweep.h"
#include "PositionText.h"

namespace {

// Reports the steps of one iteration and the time each step took.
void CountSteps(benchmark::State& state, double stepsPerIteration) {
  state.counters["steps"] = stepsPerIteration;
  state.counters["time_per_step"] =
      benchmark::Counter(stepsPerIteration * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The longest answer the game gives: the person has opened in cell 8 and
// neither pass stops early.
void WorstReply(benchmark::State& state) {
  GameEngine engine;
  const TPosition position = *ParsePosition(".......X.");
  int steps = 0;
  for (auto _ : state) {
    engine.Board = position;
    benchmark::DoNotOptimize(engine.SearchPass(true));
    steps = engine.Combinations;
    benchmark::DoNotOptimize(engine.SearchPass(false));
    steps += engine.Combinations;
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

}  // namespace
