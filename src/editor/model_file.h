// The model file commands: F5 saves (keeping the previous file as NAME.BAK) and loads; the
// quit command saves through the same code. The format itself is model/model_format.h.
#pragma once
#include "model/model_format.h"

// The recovery file that closing the window writes when the diagram is not saved.
constexpr const char* recoveryFileName = "ZENKSAVE.ZKM";

// F5: the model file menu.
void fileCommand();
// Asks for a name and saves; also used by the quit command.
enum class SaveResult { nothing, written, failed };
SaveResult saveModel();
void loadModel();
// The file the diagram was last loaded from or saved in, without its folder ("" for none).
std::string modelFileName();
// Starts with the model file named on the command line (any path): loaded and drawn, or the
// box that says why it was refused; F5's save then offers its name.
void openStartModel(const std::string& path);
