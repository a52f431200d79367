// Links (F3): signal lines drawn with the cursor keys, turned, retracted and branched.
#pragma once

// F3 of the main loop: starts a line, or branches one from a stored segment.
void lineCommand();
