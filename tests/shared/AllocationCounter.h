#pragma once

// The engine's and the tool's tests replace the global operator new with one that counts, so
// that a test can tell whether some code touched the heap.

// Allocations through operator new since the program started.
long AllocationCount();
