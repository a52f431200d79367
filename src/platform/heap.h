// The heap of the emulated PC. Every block the system keeps is taken and given back with its
// size; the budget (ZENK_HEAP_KB, default 512) makes the memory checks and offers real.
#pragma once
#include <cstddef>

// Takes `size` bytes (zeroed). More than the largest free block is the run-time error 203.
void* heapTake(size_t size);
// Gives back a block with the size it was taken with; a wrong pointer or size is the
// run-time error 204.
void heapGive(void* block, size_t size);
// The budget less what is held.
size_t largestFreeBlock();
size_t heapHeld();
void setHeapBudget(size_t bytes);
size_t heapBudget();
// Gives back every block and restores the default budget (for tests).
void resetHeap();
