/*
 * Measures each tone from the one before, rung or not: tones at 0, 200 and 400 ms ring once.
 */
#include "platform/terminal/bell_bursts.h"

namespace kor9 {

bool BellBursts::tone(std::int64_t now_ms) {
  const bool new_burst = now_ms - last_ms_ > gap_ms;
  last_ms_ = now_ms;
  return new_burst;
}

}  // namespace kor9
