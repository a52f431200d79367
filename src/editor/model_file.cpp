// F5: saving the diagram to a model file and loading one, with their windows and questions.
#include "editor/model_file.h"
#include <cctype>
#include <cstdio>
#include "ui/frame.h"
#include "editor/diagram_view.h"
#include "editor/line_state.h"
#include "editor/undo_history.h"
#include "model/diagram.h"
#include "platform/files.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "platform/charset.h"
#include "ui/keys.h"
#include "ui/message_line.h"
#include "ui/messages.h"
#include "ui/popups.h"
#include "ui/screen_text.h"

namespace {
// The model file named on the command line: F5's save offers it until another model is loaded.
// shownName: the file the diagram was last loaded from or saved in, as the window's title
// names it ("" after a refused load, which leaves the diagram empty).
struct ModelFileState {
  std::string offeredName;
  std::string shownName;
};
ModelFileState modelFiles;

std::string fileNameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Message records of the model file windows.
constexpr int msgNoSuchFile = 47, msgNotModel = 48, msgEmptyModel = 51, msgClearFirst = 53;
constexpr int msgClearKeys = 54;
constexpr int msgNoBlockOrLine = 55, msgDamagedFile = 56, msgNotSaved = 57;
constexpr int msgKeyPrompt = 21;

// Reads one key, both bytes of an extended one; gives the plain character or 0.
uint8_t readAnyKey() {
  uint8_t c = readKey();
  if (c == 0) readKey();
  return c;
}

// The standard window (160, 104)-(496, 128) of the model file questions.
constexpr int qx1 = 160, qy1 = 104, qx2 = 496, qy2 = 128;
unsigned questionSize() { return imageSize(qx1, qy1, qx2, qy2); }
// Texts start 8 pixels into a window, two clear of its inner frame, since a glyph's first
// column carries ink; a window made for a text is as wide as it plus twice that margin.
constexpr int textMargin = 8, textX = qx1 + textMargin;
int windowWidthFor(const ShortText& text) { return 8 * static_cast<int>(text.size()) + 2 * textMargin; }

// A centred window with message `record` followed by the name, a quote and a point.
void nameBox(int record, const ShortText& name) {
  ShortText text = shortText(messageText(record) + name + "\".");
  const int width = windowWidthFor(text);
  const int left = (frame.maxX - width) / 2;
  void* saved = nullptr;
  const bool opened = openWindow(left, qy1, left + width, qy2, saved);
  if (opened) drawText(left + textMargin, 112, text);
  warble();
  readAnyKey();
  if (opened) closeWindow(left, qy1, saved, imageSize(left, qy1, left + width, qy2));
}

void emptyModelBox() {
  void* saved = nullptr;
  const bool opened = openWindow(qx1, qy1, qx2, qy2, saved);
  if (opened) drawText(textX, 110, messageText(msgEmptyModel));
  warble();
  readAnyKey();
  if (opened) closeWindow(qx1, qy1, saved, questionSize());
}

// The question before a loaded file replaces the diagram: Y clears it, N keeps it.
bool agreeToClear() {
  void* saved = nullptr;
  const bool opened = openWindow(qx1, qy1, qx2, qy2, saved);
  for (;;) {
    if (opened) {
      drawGlyphRows(textX, 110, copyPut, messageText(msgClearFirst));  // the frame under it stays
      drawGlyphRows(230, 118, copyPut, messageText(msgClearKeys));
    }
    warble();
    const int key = std::toupper(readAnyKey());
    if (key == 'N') {
      if (opened) closeWindow(qx1, qy1, saved, questionSize());
      return false;
    }
    if (key == 'Y') break;
  }
  if (opened) drawGlyphRows(482, 118, copyPut, "Y");
  clearModel();
  if (opened) closeWindow(qx1, qy1, saved, questionSize());
  return true;
}

// The standard window; a text too long for it gets a centred window as wide as it needs.
void noBlockOrLineBox(const ShortText& name) {
  const ShortText text = shortText(messageText(msgNoBlockOrLine) + name + "\".");
  const int width = windowWidthFor(text);
  const bool fits = textX + 8 * static_cast<int>(text.size()) <= qx2 - 5;
  const int x1 = fits ? qx1 : (frame.maxX - width) / 2, x2 = fits ? qx2 : x1 + width;
  const int x = fits ? textX : x1 + textMargin;
  void* saved = nullptr;
  const bool opened = openWindow(x1, qy1, x2, qy2, saved);
  if (opened) {
    drawGlyphRows(x, 110, copyPut, text);  // the frame under the second line stays
    drawGlyphRows(x, 118, copyPut, messageText(msgKeyPrompt));
  }
  alert(1);
  readAnyKey();
  if (opened) closeWindow(x1, qy1, saved, imageSize(x1, qy1, x2, qy2));
}

// The box that says why a model file was refused.
void refusalBox(const ShortText& name) {
  switch (lastModelRefusal()) {
    case ModelRefusal::cannotOpen: nameBox(msgNoSuchFile, name); break;
    case ModelRefusal::notModel: nameBox(msgNotModel, name); break;
    case ModelRefusal::noBlockOrSegment: noBlockOrLineBox(name); break;
    default: nameBox(msgDamagedFile, name); break;
  }
}

void closePrompt(void*& saved, int wx, int wy, unsigned size) {
  if (saved) closeWindow(wx, wy, saved, size);
  saved = nullptr;
}
}  // namespace

SaveResult saveModel() {
  if (diagram.blockCount == 0) {
    emptyModelBox();
    return SaveResult::nothing;
  }
  ShortText name;
  void* saved = nullptr;
  int wx = 0, wy = 0;
  unsigned size = 0;
  askFileName(name, saved, wx, wy, size, modelFiles.offeredName);
  SaveResult result = SaveResult::nothing;
  if (!name.empty()) {
    std::string error;
    if (writeModelFile(name, error)) {
      diagram.modelSaved = 1;
      modelFiles.shownName = fileNameOf(name);
      result = SaveResult::written;
    } else {
      std::fprintf(stderr, "zenk: %s\n", saveFailureLine(systemToUtf8(name), error).c_str());
      nameBox(msgNotSaved, name);
      result = SaveResult::failed;
    }
  }
  closePrompt(saved, wx, wy, size);
  return result;
}

void loadModel() {
  if (diagram.blockCount > 0 && !agreeToClear()) return;
  nameDiagramChange(changeClearing);
  diagram.diagramEdited = 1;
  ShortText name;
  void* saved = nullptr;
  int wx = 0, wy = 0;
  unsigned size = 0;
  askFileName(name, saved, wx, wy, size);
  if (!name.empty()) {
    modelFiles.offeredName.clear();
    std::string error;
    const bool read = readModelFile(name, error);
    modelFiles.shownName = read ? fileNameOf(name) : "";
    if (read) nameDiagramChange(changeLoading);
    else refusalBox(name);
  }
  closePrompt(saved, wx, wy, size);
}

std::string modelFileName() { return modelFiles.shownName; }

void openStartModel(const std::string& path) {
  std::string error;
  if (readModelFile(path, error)) {
    modelFiles.offeredName = path;
    modelFiles.shownName = fileNameOf(path);
  }
  redrawDiagram();  // it shows the cursor
  if (lastModelRefusal() != ModelRefusal::none) {
    std::fprintf(stderr, "zenk: %s\n", error.c_str());
    toggleCursor();
    refusalBox(shortText(fileNameOf(path)));  // a long path would not fit
    toggleCursor();
  }
}

void fileCommand() {
  if (lines.lineMode) endLine();
  toggleCursor();
  int lastChoice = diagram.blockCount > 0 ? 1 : 2;
  uint8_t opened = 1;
  void* saved = nullptr;
  unsigned savedSize = 0;
  bool loaded = false;
  for (;;) {
    const int answer = menu(400, 120, opened, saved, 895, 5, 2, lastChoice, savedSize);
    if (answer == 1) saveModel();
    if (answer == 2) loadModel(), loaded = true;
    if (answer >= 0) break;
    if (answer == -1) infoBox(0, 0, 907, 6);
    else infoBox(0, 0, 900, 7);
  }
  closeWindow(400, 120, saved, savedSize);
  if (loaded) redrawDiagram();  // it shows the cursor
  else toggleCursor();
}
