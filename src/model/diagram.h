// The one diagram of the program: the block list and the segment list (singly linked heap
// lists), the view origin and the model-wide flags. Blocks are known everywhere by their
// number, the 1-based position in the block list.
#pragma once
#include <cstdint>
#include <initializer_list>
#include "model/kind_table.h"
#include "platform/reals.h"

using BlockType = uint16_t;  // 1..52, the numbers of BlockKind
constexpr int paramSize = 4;  // bytes of one parameter, by which parameter arrays are sized
constexpr int maxBlocks = 255;

struct Block {
  BlockType type = 0;
  int16_t input1 = 0;  // number of the block feeding the first input, 0 unconnected
  int16_t input2 = 0;
  int16_t paramCount = 0;
  int16_t x = 0, y = 0;  // world position of the picture's top-left corner
  int16_t order = 0;     // position in the evaluation order, 0 not ordered
  Block* next = nullptr;
  Single* params = nullptr;  // paramCount values, owned by the block (heap); null when none
};

enum Direction : uint8_t { dirRight = 1, dirLeft = 2, dirUp = 3, dirDown = 4 };

struct LinkSegment {
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // world coordinates
  int16_t source = 0;                      // the block whose output the line carries
  LinkSegment* next = nullptr;
  uint8_t direction = dirRight;
};

struct DiagramState {
  Block* blockList = nullptr;
  LinkSegment* segmentList = nullptr;
  int16_t blockCount = 0;
  int16_t segmentCount = 0;
  int16_t originX = 0, originY = 0;  // the world point at screen (0, 0)
  uint8_t modelSaved = 1;
  uint8_t diagramEdited = 0;
  int16_t plotBlocks[2] = {0, 0};  // blocks of the run-time charts; -n a chart switched off
};
extern DiagramState diagram;

// A copy of block n (1..blockCount); any other n is the fatal internal error.
Block getBlock(int n);
// Writes the copy back into node n (its next reference unchanged).
void putBlock(int n, const Block& b);
// The node of block n, for walking the list (nullptr outside 1..blockCount).
Block* blockNode(int n);
// Appends a filled block (its params already taken from the heap); returns its number.
int appendBlock(const Block& b);
// Appends a block of `type` fed by input1 and input2 with the given parameters (their array
// taken from the heap) at world (x, y); returns its number.
int appendNewBlock(BlockType type, std::initializer_list<Single> params, int input1 = 0,
                   int input2 = 0, int x = 0, int y = 0);
// Appends a segment in world coordinates.
void appendSegmentWorld(const LinkSegment& s);
// Removes block n and everything that refers to it, renumbering every stored reference.
void deleteBlock(int n);
// Removes every block and segment.
void clearModel();
// After every change of blocks or connections: flags, and the derived data is released.
void markModelChanged();
// Releases of derived data that later modules register (the simulation's arrays, the
// calculator's names); markModelChanged calls each.
void registerModelChangeHook(void (*release)());
// A parameter is being typed: what depends on the values (the recorded results) is out of
// date, though the blocks and their connections stay.
void markParametersChanged();
void registerParameterChangeHook(void (*changed)());
// The model's initial values (for tests). Its nodes are forgotten, not given back: resetting
// the heap takes them, in either order; clearModel gives them back.
void resetDiagram();

// The node of segment n (1..segmentCount), nullptr outside.
LinkSegment* segmentNode(int n);
// Takes a Block node and a parameter array of `paramCount` values (nullptr for 0) from the
// heap, and gives them back.
Block* newBlockNode();
Single* newParams(int paramCount);
void freeParams(Single* params, int paramCount);
// What deleteBlock draws after it changed the model (the diagram view sets it; none in tests
// and batch runs).
void setDiagramRedraw(void (*redraw)());
// What a block number that the model does not hold shows before the program ends (the editor
// sets it; none in tests and batch runs).
void setBadBlockReport(void (*report)(int n));
