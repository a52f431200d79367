// The simulation settings: the integration method, its step or tolerance, the start and end
// time and the number of stored points. They last for the program's run and are not part of
// the model file. The settings dialog (text screen), the left panel of the simulation screen
// and the points window edit and show them.
#pragma once
#include <cstdint>
#include "platform/reals.h"

constexpr int maxOutputPoints = 500;

struct SimSettings {
  uint8_t integrationMethod = 3;  // 1 Merson, 2 Fehlberg, 3 classical Runge-Kutta, 4 Heun
  Single fixedStep = 0.1f;        // methods 3 and 4
  Single tolerance = 0.001f;      // methods 1 and 2
  Single t0 = 0;
  Single tK = 1;
  int16_t outputPoints = 100;     // stored points per block, 2..500
};
extern SimSettings simSettings;

// The value boxes of the left panel that the run writes t and tK into (set by the panel).
struct SettingsPanel {
  bool drawn = false;
  int valueX1 = 0, valueX2 = 140;
  int tY1 = 0, tY2 = 0;
  int tKY1 = 0, tKY2 = 0;
};
extern SettingsPanel settingsPanel;

// Edits method, step or tolerance, t0 and tK on the text screen; Enter checks them (messages
// 112, 113, 114) and accepts, clearing the results; Esc restores all five.
void settingsDialog();
// The left panel of the simulation screen with its two value boxes.
void drawSettingsPanel();
// Writes t into the panel's t box, and tK into its tK box (nothing before the panel is drawn).
void showTimeValue(Single t);
void showEndTime(Single tK);
// The points window of the results menu: edits outputPoints (2..500; more becomes 500).
void pointsWindow();
// The checks of the dialog's Enter: 0 when the settings may be run, else the message of the
// last failing check (112 zero step, 113 zero tolerance, 114 t0 = tK).
int settingsFault(const SimSettings& s);
// The dialog's conversion of a typed value: a leading or trailing point gets a 0; false when
// the text is not a number.
bool parseSettingText(const char* text, Single& value);
