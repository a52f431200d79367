#include "help/help_pages.h"
#include <string>
#include "help/help_state.h"
#include "help/help_text.h"
#include "platform/console.h"
#include "engine/run_settings.h"
#include "ui/keys.h"
#include "ui/popups.h"

namespace {
// Records first..last of a page body, one a line; {0, 0} is an unused run.
struct BodyRun {
  int first, last;
};
// The line of record 233, an Enter-key picture and record 234.
constexpr BodyRun enterKeyLine{-1, -1};

// The fixed part of a page: its window, the title (red on white, no line break) and the body
// (yellow on blue, every record followed by a line break).
struct PageText {
  TextRect window;
  int titleX, titleY, title;
  int bodyX, bodyY;
  BodyRun body[3];
  int clearFrom = 2;  // the first column of the page body cleared before drawing
};

struct TextPage {
  HelpPage page;
  PageText text;
};

// A row of choices leading to further pages; the choice is kept in the help state.
struct ChoicePage {
  HelpPage page;
  PageText text;
  int promptX, promptY, prompt;
  int count;
  int columns[3];
  int records[3];
  HelpPage leadsTo[3];
  int HelpState::*choice;
};

// A row of choices with the description of the selected one below it.
struct DescriptionPage {
  HelpPage page;
  PageText text;
  int promptX, promptY, prompt;  // prompt 0: none
  int row, count;
  int columns[4];
  int records[4];
  TextRect area;          // cleared yellow on blue
  bool boxed;             // the description stands in a black-on-white box as tall as its lines
  BodyRun description[4];
  int tail[4];            // a record added to the last line after a blank, 0 none
  bool fromMethod;        // the choice is set from the integration method on every entry
  int HelpState::*choice;
};

// A page whose Enter opens another page; the link line is drawn after the body.
struct LinkPage {
  HelpPage page;
  PageText text;
  HelpPage opens;
  bool waitsForLink;  // other keys are ignored; else any other key returns
  void (*drawLink)();
};

constexpr TextRect keysWindow{6, 4, 79, 21}, narrowWindow{3, 4, 79, 21};
constexpr int choiceRow = 16;

const TextPage textPages[] = {
    {HelpPage::A1, {keysWindow, 21, 2, 217, 1, 4, {{218, 228}}}},
    {HelpPage::A2, {pageWindow, 25, 1, 229, 1, 2, {{230, 232}, enterKeyLine, {235, 245}}}},
    {HelpPage::A3, {pageWindow, 16, 2, 246, 1, 4, {{247, 259}}}},
    {HelpPage::E, {keysWindow, 21, 2, 276, 1, 4, {{277, 284}, {382, 382}, {285, 285}}}},
    {HelpPage::F, {keysWindow, 23, 2, 412, 1, 4, {{413, 422}}}},
    {HelpPage::B3, {pageWindow, 23, 1, 349, 1, 2, {{350, 365}}}},
    {HelpPage::C1, {{15, 4, 79, 21}, 1, 2, 465, 1, 3, {{466, 479}}}},
};

const ChoicePage choicePages[] = {
    {HelpPage::A, {pageWindow, 28, 1, 197, 1, 2, {{198, 210}}}, 31, 15, 211, 3, {6, 28, 50},
     {212, 213, 214}, {HelpPage::A1, HelpPage::A2, HelpPage::A3}, &HelpState::choiceA},
    {HelpPage::B, {pageWindow, 22, 1, 260, 1, 2, {{261, 271}}}, 31, 14, 272, 3, {8, 21, 52},
     {273, 274, 275}, {HelpPage::E, HelpPage::M, HelpPage::B3}, &HelpState::choiceB},
    {HelpPage::C, {narrowWindow, 22, 2, 953, 1, 3, {{954, 964}}}, 31, 15, 965, 2, {23, 36},
     {966, 967}, {HelpPage::C1, HelpPage::C2}, &HelpState::choiceC},
};

const DescriptionPage descriptionPages[] = {
    {HelpPage::M, {pageWindow, 18, 1, 335, 1, 2, {{336, 343}}}, 31, 10, 344, 11, 4,
     {3, 25, 43, 63}, {345, 346, 347, 348}, {2, 15, 79, 20}, true,
     {{73, 77}, {80, 83}, {84, 89}, {91, 95}}, {0, 0, 90, 0}, true, &HelpState::choiceM},
    {HelpPage::C2, {narrowWindow, 18, 2, 968, 1, 4, {{969, 969}}}, 0, 0, 0, 6, 3,
     {13, 39, 57}, {970, 971, 972}, {16, 11, 64, 20}, false,
     {{438, 446}, {447, 455}, {456, 464}}, {}, false, &HelpState::choiceC2},
};

// Page D: record 272 and, highlighted, the choice that opens page F.
void drawCalculatorLink() {
  setWindow(pageWindow);
  titleColours();
  writeRecordAt(18, 17, 272);
  selectedColours();
  writeText(" ");
  writeRecord(273);
  writeRecord(189);
  writeText(" ");
  bodyColours();
}

// Page G: the last line names the editor topic that Enter opens.
void drawAboutLink() {
  writeRecord(379);
  selectedColours();
  writeRecord(380);
  bodyColours();
  writeText(" ).");
}

// Page H: the last line names the results menu, highlighted.
void drawFirstDiagramLink() {
  writeRecord(986);
  selectedColours();
  writeRecord(987);
  bodyColours();
}

const LinkPage linkPages[] = {
    {HelpPage::D, {narrowWindow, 26, 1, 396, 1, 2, {{397, 411}}}, HelpPage::F, true,
     drawCalculatorLink},
    {HelpPage::G, {pageWindow, 29, 2, 366, 1, 4, {{367, 378}}}, HelpPage::A, false,
     drawAboutLink},
    {HelpPage::H, {narrowWindow, 29, 2, 973, 1, 4, {{974, 985}}, 3}, HelpPage::A, false,
     drawFirstDiagramLink},
};

void writeBodyRun(const BodyRun& run) {
  if (run.first != enterKeyLine.first) {
    writeRecordLines(run.first, run.last);
    return;
  }
  writeRecord(233);
  hintColours();
  writeText("\x1B-\xD9");  // an arrow, a dash and a corner: the Enter key
  bodyColours();
  writeRecord(234);
  lineBreak();
}

void drawPageText(const PageText& t) {
  clearPageBody(t.clearFrom);
  setWindow(t.window);
  titleColours();
  writeRecordAt(t.titleX, t.titleY, t.title);
  bodyColours();
  gotoXY(t.bodyX, t.bodyY);
  for (const BodyRun& run : t.body)
    if (run.first != 0) writeBodyRun(run);
}

// The prompt of a choice page, red on white, in the page's window.
void drawPrompt(int x, int y, int prompt) {
  titleColours();
  writeRecordAt(x, y, prompt);
  bodyColours();
}

// All choices white on blue, the selected one again in yellow on magenta.
void drawChoices(int row, int count, const int* columns, const int* records, int selected) {
  setWindow(pageWindow);
  hintColours();
  for (int i = 0; i < count; ++i) writeRecordAt(columns[i], row, records[i]);
  selectedColours();
  writeRecordAt(columns[selected - 1], row, records[selected - 1]);
  bodyColours();
}

// Left and Right step through the choices, wrapping at both ends.
int nextChoice(int choice, CommandCode k, int count) {
  if (k == cmdLeft) return choice <= 1 ? count : choice - 1;
  return choice >= count ? 1 : choice + 1;
}

int& keptChoice(int HelpState::*choice, int count) {
  int& c = help.*choice;
  if (c < 1 || c > count) c = 1;
  return c;
}

void runTextPage(const TextPage& p) {
  drawPageText(p.text);
  drawFooter();
  if (readCommandKey() == cmdEsc) help.helpExitFlag = 1;
}

void drawChoicePage(const ChoicePage& p) {
  drawPageText(p.text);
  drawPrompt(p.promptX, p.promptY, p.prompt);
  drawFooter();
}

void runChoicePage(const ChoicePage& p) {
  int& choice = keptChoice(p.choice, p.count);
  drawChoicePage(p);
  for (;;) {
    drawChoices(choiceRow, p.count, p.columns, p.records, choice);
    CommandCode k = readCommandKey();
    if (k == cmdLeft || k == cmdRight) {
      choice = nextChoice(choice, k, p.count);
    } else if (k == cmdEnter) {
      runPage(p.leadsTo[choice - 1]);
      if (help.helpExitFlag) return;
      drawChoicePage(p);
    } else if (k == cmdF10) {
      return;
    } else if (k == cmdEsc) {
      help.helpExitFlag = 1;
      return;
    }
  }
}

// The description of a choice from the area's top-left, one record a line; the last line
// has no line break, so that an area exactly as tall as the lines keeps the first one.
void drawDescription(const DescriptionPage& p, int choice) {
  const BodyRun& d = p.description[choice - 1];
  setWindow(p.area);
  bodyColours();
  clrScr();
  if (p.boxed) {
    textWindow(p.area.x1, p.area.y1, p.area.x2, p.area.y1 + d.last - d.first);
    setTextColors(black, white);
    clrScr();
  }
  for (int n = d.first; n <= d.last; ++n) {
    if (n > d.first) lineBreak();
    writeRecord(n);
  }
  if (int tail = p.tail[choice - 1]) {
    ShortText last = screenMessageText(d.last);
    if (last.empty() || last.back() != ' ') writeText(" ");
    writeRecord(tail);
  }
  bodyColours();
}

void drawDescriptionPage(const DescriptionPage& p) {
  drawPageText(p.text);
  if (p.prompt) drawPrompt(p.promptX, p.promptY, p.prompt);
  drawFooter();
}

void runDescriptionPage(const DescriptionPage& p) {
  if (p.fromMethod) help.*p.choice = simSettings.integrationMethod;
  int& choice = keptChoice(p.choice, p.count);
  drawDescriptionPage(p);
  for (;;) {
    drawChoices(p.row, p.count, p.columns, p.records, choice);
    drawDescription(p, choice);
    CommandCode k = readCommandKey();
    if (k == cmdLeft || k == cmdRight) {
      choice = nextChoice(choice, k, p.count);
    } else if (k == cmdEnter || k == cmdF10) {
      return;
    } else if (k == cmdEsc) {
      help.helpExitFlag = 1;
      return;
    }
  }
}

void drawLinkPage(const LinkPage& p) {
  drawPageText(p.text);
  p.drawLink();
  drawFooter();
}

void runLinkPage(const LinkPage& p) {
  drawLinkPage(p);
  for (;;) {
    CommandCode k = readCommandKey();
    if (k == cmdEnter) {
      runPage(p.opens);
      if (help.helpExitFlag) return;
      drawLinkPage(p);
    } else if (k == cmdEsc) {
      help.helpExitFlag = 1;
      return;
    } else if (k == cmdF10 || !p.waitsForLink) {
      return;
    }
  }
}

const char* const pageNames[] = {"A", "A1", "A2", "A3", "B", "B3", "C", "C1",
                                 "C2", "D", "E", "F", "G", "H", "M"};
}  // namespace

const char* helpPageName(HelpPage p) { return pageNames[static_cast<int>(p)]; }

void runPage(HelpPage p) {
  std::string opener = help.page;
  help.page = helpPageName(p);
  for (const TextPage& t : textPages)
    if (t.page == p) runTextPage(t);
  for (const ChoicePage& c : choicePages)
    if (c.page == p) runChoicePage(c);
  for (const DescriptionPage& d : descriptionPages)
    if (d.page == p) runDescriptionPage(d);
  for (const LinkPage& l : linkPages)
    if (l.page == p) runLinkPage(l);
  help.page = opener;
}
