// Result plots (F6 of the simulation menu): time plots of up to four blocks and the phase plot
// of one block against another, with the colour mode and the slow or real-time drawing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include <nlohmann/json_fwd.hpp>
#include "sim/plot_drawing.h"

// F6 of the simulation menu: picks the blocks on the diagram and opens the plot; message 27
// without results.
void plotCommand();
// The time plot of the first count (1..5) blocks, full-screen until ESC; the screen is put back.
void timePlot(int count, const int16_t blocks[maxTimeCurves]);
// The phase plot of the Y block against the X block, full-screen until ESC.
void phasePlot(int xBlock, int yBlock);
// The delay window: sets drawDelay from a typed number of milliseconds (0..500), any other
// number asking for real-time playback.
void delayDialog();
// The drawDelay of a typed setting: itself for 0..500, else one segment per interval of real
// time, nearest(1000 |tK - t0| / pointCount) - 2, at least 0.
int delayFor(int32_t setting);
// The two-colour time plot of up to four blocks of the recorded results on the screen, the
// small font registered; false with `error` for a list it cannot draw.
bool drawBatchTimePlot(const std::vector<int>& blocks, std::string& error);
// That plot into a PNG; false with `error` when it cannot be drawn or written.
bool writeTimePlotPng(const std::string& path, const std::vector<int>& blocks, std::string& error);
// The state dump's `plot` part.
void writePlotState(nlohmann::json& state);
void resetPlots();
