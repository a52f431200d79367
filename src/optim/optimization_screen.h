// The optimization screen's drawing: the key line with its four command words, the status
// panel, the criterion block's mark, and the saved screen it puts back when it closes.
#pragma once
#include <cstdint>
#include "editor/saved_view.h"

// The command words that show inverted while their command is active.
enum OptimizationWord : int { wordMethod = 0, wordRun = 1, wordCriterion = 2, wordParameters = 3 };

struct OptimizationScreen {
  bool open = false;
  void* screenImage = nullptr;  // the whole screen at opening
  unsigned screenImageSize = 0;
  void* wordImage[4] = {};
  unsigned wordImageSize[4] = {};
  int wordX[4] = {};
  SavedView openedView;  // the view at opening
  int16_t openedBlockCount = 0;
};
extern OptimizationScreen optimizationScreen;

// Saves the screen and draws the key line and the two-panel strip; false (nothing taken) when
// the screen cannot be saved.
bool openOptimizationScreen();
// Puts the saved screen back (the diagram drawn again when the view or the blocks changed)
// and gives every image back.
void closeOptimizationScreen();
// The status panel: method, integration method, parameter count and precision.
void showStatus();
// The precision as the status shows it: 0.1 as "10%".
const char* precisionText(char* buffer, int size);
// Shows a command word inverted, or as it was.
void invertWord(int word);
void restoreWord(int word);
// The criterion block's mark (two characters in inverse at its picture's top-right corner),
// drawn when its picture lies wholly in the diagram area; with marked false the block is drawn
// plainly, which removes the mark.
void markBlock(int block, bool marked);
// The method names, 14 characters each.
extern const char* const methodNames[3];
