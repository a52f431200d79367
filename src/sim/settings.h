// The screens of the simulation settings: the settings dialog (text screen), the left panel of
// the simulation screen and the points window edit and show them.
#pragma once
#include "engine/run_settings.h"

// The value boxes of the left panel that the run writes t and tK into (set by the panel).
struct SettingsPanel {
  bool drawn = false;
  int valueX1 = 0, valueX2 = 140;
  int tY1 = 0, tY2 = 0;
  int tKY1 = 0, tKY2 = 0;
};
extern SettingsPanel settingsPanel;

// Edits method, step or tolerance, t0 and tK on the text screen; Enter checks them (messages
// 112, 113, 114) and accepts, clearing the results; Esc restores all five. True when accepted.
bool settingsDialog();
// The left panel of the simulation screen with its two value boxes.
void drawSettingsPanel();
// Writes t into the panel's t box, and tK into its tK box (nothing before the panel is drawn).
void showTimeValue(Single t);
void showEndTime(Single tK);
// The points window of the results menu: edits outputPoints (2..500; more becomes 500).
void pointsWindow();
