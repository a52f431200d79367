/*
 * Hands out zeroed blocks against a byte budget and records the address and size of each, so that
 * a return can be checked and resetHeap can free whatever is still held.
 */
#include "heap.h"
#include <cstdlib>
#include <unordered_map>
#include "program_end.h"

namespace {
constexpr size_t defaultBudget = 512 * 1024;

struct HeapState {
  std::unordered_map<void*, size_t> blocks;  // every block held, with the size it was taken with
  size_t held = 0;
  size_t budget = defaultBudget;
};
HeapState heap;
}  // namespace

void* heapTake(size_t size) {
  if (size > largestFreeBlock()) runtimeError(203);
  // A request of 0 bytes still gets an address to serve as its key.
  void* block = std::calloc(size ? size : 1, 1);
  if (!block) runtimeError(203);
  heap.blocks[block] = size;
  heap.held += size;
  return block;
}

void heapGive(void* block, size_t size) {
  auto it = heap.blocks.find(block);
  if (it == heap.blocks.end() || it->second != size) runtimeError(204);
  heap.blocks.erase(it);
  heap.held -= size;
  std::free(block);
}

// A budget set below what is held gives 0 instead of wrapping around.
size_t largestFreeBlock() { return heap.budget > heap.held ? heap.budget - heap.held : 0; }
size_t heapHeld() { return heap.held; }
void setHeapBudget(size_t bytes) { heap.budget = bytes; }
size_t heapBudget() { return heap.budget; }

void resetHeap() {
  for (auto& [block, size] : heap.blocks) std::free(block);
  heap = HeapState{};
}
