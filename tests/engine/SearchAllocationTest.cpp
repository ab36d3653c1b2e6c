// The game answers without touching the heap.

#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "BoardFromText.h"
#include "GameEngine.h"

namespace {

TEST(SearchAllocation, TheLongestAnswerAllocatesNothing) {
  GameEngine engine;
  const TPosition position = BoardFromText(".......X.");
  const long before = AllocationCount();
  const ComputerAnswer answer = engine.Answer(position);
  const long during = AllocationCount() - before;
  EXPECT_FALSE(answer.FirstPass);
  EXPECT_EQ(answer.Cell, 2);
  EXPECT_EQ(during, 0);
}

// Volatile, so that the compiler cannot drop the allocation below.
int* volatile Allocated = nullptr;

TEST(SearchAllocation, TheCounterSeesAllocations) {
  const long before = AllocationCount();
  Allocated = new int(1);
  const long during = AllocationCount() - before;
  delete Allocated;
  EXPECT_EQ(during, 1);
}

}  // namespace
