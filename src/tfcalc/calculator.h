// The transfer-function calculator (F9) over the named blocks and ten memories.
#pragma once

// F9 of the main loop: runs the calculator until ESC.
void calculatorCommand();
