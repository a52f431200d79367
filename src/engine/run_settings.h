// The simulation settings: the integration method, its step or tolerance, the start and end
// time and the number of stored points. They last for the program's run and are not part of
// the model file.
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

// Methods 3 and 4 take the fixed step, methods 1 and 2 the tolerance.
bool usesFixedStep(int method);
// The checks of the settings dialog's Enter: 0 when the settings may be run, else the message
// of the last failing check (112 zero step, 113 zero tolerance, 116 output times too close to
// tell apart, below 1.2E-7 of the larger of |t0| and |tK|, 115 output times closer than
// 1.2E-38, 114 t0 = tK).
int settingsFault(const SimSettings& s);
// The settings dialog's conversion of a typed value: a leading or trailing point gets a 0;
// false when the text is not a number.
bool parseSettingText(const char* text, Single& value);
