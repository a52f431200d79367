/*
 * Draws the panel with the integration method, its step or tolerance, and the start and end times,
 * and updates the two time lines later. drawSettingsPanel records in settingsPanel where these
 * values stand, and showTimeValue and showEndTime draw over just those places.
 */
#include "sim/settings.h"
#include <string>
#include "ui/frame.h"
#include "platform/graph.h"
#include "ui/messages.h"
#include "ui/number_format.h"
#include "ui/screen_text.h"

SettingsPanel settingsPanel;

namespace {
// Labels of the panel, as wide as "t0 :".
constexpr const char* methodLabel = "Met:";
constexpr const char* stepLabel = "h  :";
constexpr const char* toleranceLabel = "eps:";

void panelLine(int y1, int y2, const ShortText& text) { drawTextInBox(10, y1, 145, y2, text); }
}  // namespace

void drawSettingsPanel() {
  int y0 = frame.maxY - 49;
  setColor(15);
  line(146, y0, 146, frame.maxY);
  line(150, y0, 150, frame.maxY);
  for (int x = 147; x <= 149; ++x) {
    putPixel(x, y0, 0);
    putPixel(x, frame.maxY, 0);
  }
  int m = simSettings.integrationMethod;
  panelLine(y0 + 7, y0 + 16, std::string(methodLabel) + " " + messageText(95 + m));
  if (usesFixedStep(m))
    panelLine(y0 + 15, y0 + 24, stepLabel + formatReal(simSettings.fixedStep));
  else
    panelLine(y0 + 15, y0 + 24, toleranceLabel + formatReal(simSettings.tolerance));
  panelLine(y0 + 23, y0 + 32, "t0 :" + formatReal(simSettings.t0));
  panelLine(y0 + 31, y0 + 40, "tK :" + formatReal(simSettings.tK));
  settingsPanel.drawn = true;
  // Updates start to the right of the label, so the label stays and only the value is replaced.
  settingsPanel.valueX1 = textWidth("t0 :") + 10;
  settingsPanel.valueX2 = 140;
  settingsPanel.tY1 = y0 + 23;
  // Ends one row above tKY1, so that a changing time does not erase the top of the tK value.
  settingsPanel.tY2 = y0 + 30;
  settingsPanel.tKY1 = y0 + 31;
  settingsPanel.tKY2 = y0 + 40;
}

void showTimeValue(Single t) {
  // Until the panel has been drawn, the coordinates used below are not set.
  if (!settingsPanel.drawn) return;
  drawTextInBox(settingsPanel.valueX1, settingsPanel.tY1, settingsPanel.valueX2, settingsPanel.tY2,
                formatReal(t));
}

void showEndTime(Single tK) {
  if (!settingsPanel.drawn) return;
  drawTextInBox(settingsPanel.valueX1, settingsPanel.tKY1, settingsPanel.valueX2, settingsPanel.tKY2,
                formatReal(tK));
}
