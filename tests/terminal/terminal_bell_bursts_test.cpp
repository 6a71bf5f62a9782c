// Tones on a terminal bell: one ring for a run of tones asked for close
// together, and a ring again once a few ticks pass without one.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/terminal/bell_bursts.h"

namespace kor9 {
namespace {

// The moments of the tones of a run that rang the bell.
std::vector<std::int64_t> rings(const std::vector<std::int64_t>& tones_at_ms) {
  BellBursts bursts;
  std::vector<std::int64_t> rang;
  for (const std::int64_t at : tones_at_ms)
    if (bursts.tone(at)) rang.push_back(at);
  return rang;
}

// A refused key held down: keys 33 ms apart, n of them from start_ms.
std::vector<std::int64_t> held_key(std::int64_t start_ms, int n) {
  std::vector<std::int64_t> at;
  for (int i = 0; i < n; ++i) at.push_back(start_ms + 33 * i);
  return at;
}

TEST(BellBurstsTest, TonesAskedForTogetherRingOnce) {
  // The closing screen's three tones of 8 ticks, asked for at once, and the
  // 20 tones of the end of a print run.
  EXPECT_EQ(rings({1000, 1000, 1001}), std::vector<std::int64_t>{1000});
  EXPECT_EQ(rings(std::vector<std::int64_t>(20, 5000)), std::vector<std::int64_t>{5000});
  // Tones less than the gap apart keep one burst going; the gap is measured
  // from the last tone, not the first.
  EXPECT_EQ(rings({0, 200, 400, 600, 820}), std::vector<std::int64_t>{0});
}

TEST(BellBurstsTest, AToneAfterAFewQuietTicksRingsWhateverCameBefore) {
  // More than 220 ms after the last tone rings again; the lengths of the
  // tones before (a 9-tick refusal is 495 ms) do not hold it up.
  EXPECT_EQ(rings({0, 220, 441}), (std::vector<std::int64_t>{0, 441}));

  // Twenty refused keys, then one 2 s later; a hundred, then one 300 ms
  // and one 30 s later.
  std::vector<std::int64_t> twenty = held_key(0, 20);
  twenty.push_back(twenty.back() + 2000);
  EXPECT_EQ(rings(twenty), (std::vector<std::int64_t>{0, twenty.back()}));

  std::vector<std::int64_t> hundred = held_key(0, 100);
  const std::int64_t last = hundred.back();
  hundred.push_back(last + 300);
  hundred.push_back(last + 30300);
  EXPECT_EQ(rings(hundred), (std::vector<std::int64_t>{0, last + 300, last + 30300}));
}

TEST(BellBurstsTest, TheFirstToneRingsAtAnyMoment) {
  // The monotonic clock may start near zero, or far from it.
  for (const std::int64_t at : {std::int64_t{0}, std::int64_t{5}, std::int64_t{1} << 40})
    EXPECT_EQ(rings({at}), std::vector<std::int64_t>{at}) << at;
}

}  // namespace
}  // namespace kor9
