#include "editor/place_blocks.h"

void placeBlocks() {}
