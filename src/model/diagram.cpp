// The diagram model: the two heap lists, block numbers and the renumbering on deletion.
#include "model/diagram.h"
#include <new>
#include <vector>
#include "platform/heap.h"
#include "platform/program_end.h"

DiagramState diagram;

namespace {
// Callbacks by which other modules follow the model without this one knowing them. They stand
// apart from DiagramState, so assigning a fresh state does not touch them.
struct ModelHooks {
  std::vector<void (*)()> releases;  // derived data to discard on every change
  std::vector<void (*)()> parameterChanges;  // what a typed parameter makes out of date
  void (*redraw)() = nullptr;
  void (*badBlock)(int n) = nullptr;
};
ModelHooks hooks;

// Walks to node n; nullptr outside 1..blockCount.
Block* walkBlocks(int n) {
  if (n < 1 || n > diagram.blockCount) return nullptr;
  Block* b = diagram.blockList;
  // Testing b as well ends the walk with nullptr when the list is shorter than blockCount, as when
  // clearModel has freed the nodes but not yet zeroed the counts.
  for (int i = 1; i < n && b; ++i) b = b->next;
  return b;
}

void freeBlockNode(Block* b) {
  // The heap is told the size on giving back, so paramCount must still be the count the array was
  // taken with.
  freeParams(b->params, b->paramCount);
  b->~Block();
  heapGive(b, sizeof(Block));
}

void freeSegmentNode(LinkSegment* s) {
  s->~LinkSegment();
  heapGive(s, sizeof(LinkSegment));
}

// Gives every node and parameter array back; both lists are empty afterwards.
void freeLists() {
  for (Block* b = diagram.blockList; b;) {
    // The next reference is read first, because the node is gone after freeBlockNode.
    Block* next = b->next;
    freeBlockNode(b);
    b = next;
  }
  for (LinkSegment* s = diagram.segmentList; s;) {
    LinkSegment* next = s->next;
    freeSegmentNode(s);
    s = next;
  }
  diagram.blockList = nullptr;
  diagram.segmentList = nullptr;
}

// An internal error: a block number that the model does not hold.
[[noreturn]] void badBlockNumber(int n) {
  if (hooks.badBlock) hooks.badBlock(n);
  endProgram(0);
}

// A stored reference after block n went: n itself becomes 0, higher numbers move down.
int16_t renumbered(int16_t ref, int n) {
  // With n = 3, a reference 3 becomes 0 (unconnected), 5 becomes 4 and 2 stays 2; 0 stays 0.
  if (ref == n) return 0;
  return ref > n ? static_cast<int16_t>(ref - 1) : ref;
}

// Unlinks the first segment whose source is n; false when there is none.
bool removeFirstSegmentOf(int n) {
  LinkSegment* prev = nullptr;
  for (LinkSegment* s = diagram.segmentList; s; prev = s, s = s->next) {
    if (s->source != n) continue;
    (prev ? prev->next : diagram.segmentList) = s->next;
    freeSegmentNode(s);
    --diagram.segmentCount;
    return true;
  }
  return false;
}
}  // namespace

Block* newBlockNode() { return new (heapTake(sizeof(Block))) Block{}; }

Single* newParams(int paramCount) {
  if (paramCount <= 0) return nullptr;
  return static_cast<Single*>(heapTake(static_cast<size_t>(paramCount) * paramSize));
}

void freeParams(Single* params, int paramCount) {
  if (params) heapGive(params, static_cast<size_t>(paramCount) * paramSize);
}

// The copy is shallow: its params points to the node's own array, so writing a parameter through
// it changes the model at once, without putBlock.
Block getBlock(int n) {
  Block* b = walkBlocks(n);
  if (!b) badBlockNumber(n);
  return *b;
}

void putBlock(int n, const Block& b) {
  Block* node = walkBlocks(n);
  if (!node) badBlockNumber(n);
  // The list may have changed since the copy was made, so the node's own link is saved and
  // restored. The params pointer is taken from b as it stands, and the node's former array is not
  // given back here.
  Block* next = node->next;
  *node = b;
  node->next = next;
}

Block* blockNode(int n) { return walkBlocks(n); }

LinkSegment* segmentNode(int n) {
  if (n < 1 || n > diagram.segmentCount) return nullptr;
  LinkSegment* s = diagram.segmentList;
  for (int i = 1; i < n && s; ++i) s = s->next;
  return s;
}

namespace {
// Links a node after the last one of a list (or makes it the head).
template <typename Node>
void linkAtEnd(Node*& head, Node* node) {
  // The node was filled from a caller's copy, whose next may still point into a list.
  node->next = nullptr;
  if (!head) {
    head = node;
    return;
  }
  Node* last = head;
  while (last->next) last = last->next;
  last->next = node;
}
}  // namespace

int appendBlock(const Block& b) {
  // Only the pointer to the parameters is copied: the node takes over b's array, which the caller
  // must not give back afterwards.
  Block* node = newBlockNode();
  *node = b;
  linkAtEnd(diagram.blockList, node);
  // Blocks are added at the end, so the new count is also the new block's number, and existing
  // numbers stay valid.
  return ++diagram.blockCount;
}

int appendNewBlock(BlockType type, std::initializer_list<Single> params, int input1, int input2,
                   int x, int y) {
  Block b;
  b.type = type;
  b.input1 = static_cast<int16_t>(input1);
  b.input2 = static_cast<int16_t>(input2);
  b.x = static_cast<int16_t>(x);
  b.y = static_cast<int16_t>(y);
  b.paramCount = static_cast<int16_t>(params.size());
  if (b.paramCount > 0) {
    b.params = static_cast<Single*>(heapTake(params.size() * paramSize));
    int i = 0;
    for (Single p : params) b.params[i++] = p;
  }
  return appendBlock(b);
}

void appendSegmentWorld(const LinkSegment& s) {
  LinkSegment* node = new (heapTake(sizeof(LinkSegment))) LinkSegment{};
  *node = s;
  linkAtEnd(diagram.segmentList, node);
  ++diagram.segmentCount;
}

void deleteBlock(int n) {
  Block* node = walkBlocks(n);
  if (!node) badBlockNumber(n);
  // The predecessor is looked up while the list and blockCount are still whole; block 1 has none,
  // and the list head is changed instead.
  Block* prev = n == 1 ? nullptr : walkBlocks(n - 1);
  (prev ? prev->next : diagram.blockList) = node->next;
  freeBlockNode(node);
  --diagram.blockCount;
  for (Block* b = diagram.blockList; b; b = b->next) {
    b->input1 = renumbered(b->input1, n);
    b->input2 = renumbered(b->input2, n);
  }
  // Segments of n go before the higher sources move down. In the other order the segments of n + 1
  // would already carry the number n and be removed too.
  while (diagram.segmentCount > 0 && removeFirstSegmentOf(n)) {
  }
  for (LinkSegment* s = diagram.segmentList; s; s = s->next)
    if (s->source > n) --s->source;
  markModelChanged();
  if (hooks.redraw) hooks.redraw();
  for (int16_t& p : diagram.plotBlocks)
    if (p > 0) p = renumbered(p, n);
}

void clearModel() {
  // This frees the nodes but leaves the counts, which are zeroed below.
  freeLists();
  markModelChanged();
  diagram.plotBlocks[0] = diagram.plotBlocks[1] = 0;
  diagram.blockCount = diagram.segmentCount = 0;
}

void markModelChanged() {
  diagram.diagramEdited = 1;
  diagram.modelSaved = 0;
  // The hooks run on every call, even with nothing changed since the last one, so each must cope
  // with having nothing to release.
  for (void (*release)() : hooks.releases) release();
}

void registerModelChangeHook(void (*release)()) {
  // A hook registered twice is kept once, so modules may register again without their release
  // running twice per change.
  for (void (*r)() : hooks.releases)
    if (r == release) return;
  hooks.releases.push_back(release);
}

void markParametersChanged() {
  // Runs only its own list: the hooks of markModelChanged are not called, and diagramEdited and
  // modelSaved stay as they are.
  for (void (*changed)() : hooks.parameterChanges) changed();
}

void registerParameterChangeHook(void (*changed)()) {
  for (void (*c)() : hooks.parameterChanges)
    if (c == changed) return;
  hooks.parameterChanges.push_back(changed);
}

void setDiagramRedraw(void (*redraw)()) { hooks.redraw = redraw; }

void setBadBlockReport(void (*report)(int n)) { hooks.badBlock = report; }

void resetDiagram() {
  // The list heads are overwritten without freeing. The redraw and bad-block callbacks are dropped
  // below, while both lists of registered change hooks stay, so their modules need not register
  // again.
  diagram = DiagramState{};
  hooks.redraw = nullptr;
  hooks.badBlock = nullptr;
}
