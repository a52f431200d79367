#include "speaker.h"
#include "backend.h"
#include <cstddef>
#include "clock.h"

namespace {
struct SpeakerState {
  std::vector<SpeakerEvent> log;
  int hz = 0;
};
SpeakerState spk;
constexpr size_t logLimit = 100000;  // a long monkey run must not grow the log without end

void setTone(int hz) {
  spk.hz = hz;
  if (spk.log.size() < logLimit) spk.log.push_back({nowMs(), hz});
  if (backend.speaker) backend.speaker(hz);
}
}  // namespace

void sound(int hz) { setTone(hz > 0 ? hz : 0); }
void noSound() { setTone(0); }
const std::vector<SpeakerEvent>& speakerLog() { return spk.log; }
void resetSpeaker() { spk = SpeakerState{}; }
