/*
 * Drives the message texts, the alert box with its sounds and the corner number through the UI
 * fixture: keys are queued first, the call under test runs, and then the screen, the speaker log
 * and the next key are checked. The box is gone when alert returns, so the tests put snapshotDelay
 * in place of the backend's delay to copy the screen while the box is up. The shared snapshot has
 * to be emptied before each alert, or the picture of an earlier box would be kept.
 */
#include "ui_fixture.h"
#include <cstring>

using MessagesTest = UiTest;

TEST_F(MessagesTest, RecordsAndThePastTheEndText) {
  long last = fileSize(messages.messageFile);
  ASSERT_GT(last, 900);
  EXPECT_FALSE(messageText(21).empty());
  // The size is counted in records here, so last is itself a readable record and last + 1 is the
  // first one missing.
  EXPECT_EQ(messageText(static_cast<int>(last)).find("no such record"), std::string::npos);
  EXPECT_EQ(messageText(static_cast<int>(last) + 1),
            "ZENK.HLP[" + std::to_string(last + 1) + "] - no such record.");
  EXPECT_FALSE(messageText(3).empty());  // back from the end
  EXPECT_EQ(messageText(0), "ZENK.HLP[0] - no such record.");
  EXPECT_EQ(ioResult(), 0) << "no read error is left pending";
  int n = static_cast<int>(last) + 5;
  nextMessageText(n);
  // The number moves on even when no record was there to read.
  EXPECT_EQ(n, last + 6);
}

namespace {
// The screen as it is at the first delay of an alert (the box is drawn, the warble starts).
std::unique_ptr<Screen> snapshot;
void (*headlessDelay)(int) = nullptr;
void snapshotDelay(int ms) {
  if (!snapshot) snapshot = std::make_unique<Screen>(screen);
  // The call is handed on so that the waiting itself goes on as before.
  headlessDelay(ms);
}
}  // namespace

TEST_F(MessagesTest, BoxGeometryWarbleAndTheConsumedKey) {
  struct Case { int n; int bottom; };
  const Case cases[] = {{3, 90}, {100, 90}, {21, 114}, {15, 98}};
  for (const Case& c : cases) {
    typeKeys("wait:500 Enter chr:65");
    headlessDelay = backend.delay;
    backend.delay = snapshotDelay;
    snapshot.reset();
    auto before = std::make_unique<Screen>(screen);
    size_t sounds = speakerLog().size();
    alert(c.n);
    ASSERT_TRUE(snapshot) << c.n;
    // These are two opposite corners of the frame, (88, 72) and (560, bottom); the bottom row
    // depends on the message.
    EXPECT_TRUE(snapshot->pixels[72][88] && snapshot->pixels[c.bottom][560]) << c.n;
    EXPECT_TRUE(snapshot->pixels[c.bottom - 2][93]) << c.n;  // the inner rectangle
    EXPECT_FALSE(snapshot->pixels[c.bottom + 1][560]) << c.n;
    EXPECT_EQ(memcmp(before->pixels, screen.pixels, sizeof screen.pixels), 0) << c.n;
    EXPECT_EQ(messages.alerts.back(), c.n);
    const auto& log = speakerLog();
    // Six pairs of 800 and 400 Hz make 12 entries, and the final 0 Hz is the thirteenth.
    ASSERT_EQ(log.size() - sounds, 13u) << "a warble: six pairs and silence";
    EXPECT_EQ(log[sounds].hz, 800);
    EXPECT_EQ(log[sounds + 1].hz, 400);
    EXPECT_EQ(log[sounds + 1].ms - log[sounds].ms, 80);
    EXPECT_EQ(log[sounds + 12].hz, 0);
    // The key read next is the queued character 65, 'A', which shows that the box took Enter and
    // nothing more.
    EXPECT_EQ(readCommandKey(), cmdOther) << "the closing key is consumed";
    EXPECT_EQ(keys.lastKeyChar, 'A');
  }
}

TEST_F(MessagesTest, TheBoxKeepsToItsWindowAndOffItsFirstLine) {
  // On a lit screen: the ten-row glyphs of the title and of the prompt must neither cover the
  // first text line (rows 80 and 81 under the title) nor reach the row below the window.
  for (int n : {15, 21}) {
    std::memset(screen.pixels, 1, sizeof screen.pixels);
    typeKeys("wait:500 Enter");
    headlessDelay = backend.delay;
    backend.delay = snapshotDelay;
    snapshot.reset();
    auto before = std::make_unique<Screen>(screen);
    alert(n);
    ASSERT_TRUE(snapshot) << n;
    int lit = 0;
    // The title is 13 characters of 8 pixels, columns 272 to 375. On row 81 at least one of these
    // 104 pixels must be dark, as the text line has to show there.
    for (int x = 272; x < 272 + 8 * 13; ++x) lit += snapshot->pixels[81][x] != 0;
    EXPECT_LT(lit, 8 * 13) << n << ": the title's band covers the first line";
    EXPECT_EQ(memcmp(before->pixels, screen.pixels, sizeof screen.pixels), 0) << n;
  }
}

TEST_F(MessagesTest, SoundSwitchSilencesButTheBoxStillWaits) {
  messages.soundOn = 0;
  typeKeys("wait:2000 Esc chr:66");
  long long t0 = nowMs();
  alert(21);
  alert(0);
  alert(-1);
  EXPECT_TRUE(speakerLog().empty());
  EXPECT_GE(nowMs() - t0, 2000);  // the box waited for its key
  // Character 66 is still waiting, so neither alert(0) nor alert(-1) took a key.
  EXPECT_EQ(readCommandKey(), cmdOther);
  messages.soundOn = 1;
  alert(0);
  ASSERT_EQ(speakerLog().size(), 2u);
  EXPECT_EQ(speakerLog()[0].hz, 1200);
}

TEST_F(MessagesTest, NumberInTheCornerUntilAKey) {
  typeKeys("Enter");
  auto before = std::make_unique<Screen>(screen);
  showNumberAndWait(123);
  EXPECT_EQ(std::memcmp(before->pixels, screen.pixels, sizeof screen.pixels), 0);
}
