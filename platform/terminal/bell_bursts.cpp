/*
 * Tracks when the queued tones end, so tones close together count as one burst.
 */
#include "platform/terminal/bell_bursts.h"

#include <algorithm>

namespace kor9 {

bool BellBursts::tone(std::int64_t now_ms, int ticks) {
  const bool new_burst = now_ms > end_ms_ + gap_ms;
  // 4 ticks give 40000 / 182 = 219 ms.
  const std::int64_t length_ms = std::max(ticks, 0) * 10000 / 182;
  end_ms_ = std::max(end_ms_, now_ms) + length_ms;
  return new_burst;
}

}  // namespace kor9
