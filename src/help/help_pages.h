// The pages of the help browser: text pages, choice pages leading to further pages, pages that
// describe the selected choice, and pages with a link to another page.
#pragma once

enum class HelpPage { A, A1, A2, A3, B, B3, C, C1, C2, D, E, F, G, H, M };

// The name of a page in the state dump ("A", "A1", ...).
const char* helpPageName(HelpPage p);
// Draws the page and runs its keys until it returns to the page or menu that opened it; sets
// help.helpExitFlag when the user leaves the whole browser (ESC).
void runPage(HelpPage p);
