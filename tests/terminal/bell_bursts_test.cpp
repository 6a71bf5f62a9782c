// Tones on a terminal bell: one ring for a run of tones that follow closely.
#include "platform/terminal/bell_bursts.h"

#include <gtest/gtest.h>

#include <vector>

namespace kor9 {
namespace {

TEST(BellBurstsTest, TonesCloseTogetherRingOnce) {
  struct Tone {
    std::int64_t at_ms;
    int ticks;
    bool rings;
  };
  const std::vector<Tone> tones = {
      // The closing screen's three tones of 8 ticks, asked for at once.
      {1000, 8, true},
      {1000, 8, false},
      {1001, 8, false},
      // They end at 2317 ms; a tone within the gap belongs to them.
      {2500, 2, false},
      // More than 220 ms of silence after the last end (2609 ms) starts a new burst.
      {2830, 9, true},
      {10000, 0, true},
      {10100, 0, false},
  };
  BellBursts bursts;
  for (const Tone& t : tones) EXPECT_EQ(bursts.tone(t.at_ms, t.ticks), t.rings) << t.at_ms;
}

}  // namespace
}  // namespace kor9
