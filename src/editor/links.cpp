#include "editor/links.h"

void lineCommand() {}
