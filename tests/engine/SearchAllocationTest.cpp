// The game answers without touching the heap: this binary counts every
// allocation through the global operator new.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "BoardFromText.h"
#include "GameEngine.h"

namespace {
std::atomic<long> Allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  ++Allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    return p;
  }
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return ::operator new(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

TEST(SearchAllocation, TheLongestAnswerAllocatesNothing) {
  GameEngine engine;
  engine.Board = BoardFromText(".......X.");
  const long before = Allocations;
  const int first = engine.SearchPass(true);
  const int second = engine.SearchPass(false);
  const long during = Allocations - before;
  EXPECT_EQ(first, GameEngine::NoAcceptableMove);
  EXPECT_EQ(second, 2);
  EXPECT_EQ(during, 0);
}

// Volatile, so that the compiler cannot drop the allocation below.
int* volatile Allocated = nullptr;

TEST(SearchAllocation, TheCounterSeesAllocations) {
  const long before = Allocations;
  Allocated = new int(1);
  const long during = Allocations - before;
  delete Allocated;
  EXPECT_EQ(during, 1);
}

}  // namespace
