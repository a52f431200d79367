// The help browser's state, which its pages read and write.
#pragma once
#include <cstdint>
#include <string>

// The browser's state, kept for the whole run.
struct HelpState {
  int directTopic = 0;  // 0 the main menu; 2, 3, 4 pages B, C, D opened at once
  int gridColumn = 1;   // the selected topic of the main menu: column 1..3
  int gridRow = 1;      // and row 1..4
  int choiceA = 1, choiceB = 1, choiceC = 1, choiceC2 = 1;  // kept from visit to visit
  int choiceM = 1;      // set from the integration method on every entry of page M
  uint8_t helpExitFlag = 0;  // 1: the user asked to leave the whole browser
  std::string page;     // the page shown ("menu", "A", "A1", ...), "" while closed
};
extern HelpState help;
