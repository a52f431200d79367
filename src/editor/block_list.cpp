#include "editor/block_list.h"

void blockListCommand() {}
