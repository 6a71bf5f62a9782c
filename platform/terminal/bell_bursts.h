#pragma once
// The PC speaker on a terminal: a terminal can only ring its bell, so a run
// of tones asked for close together rings it once.
#include <cstdint>

namespace kor9 {

class BellBursts {
 public:
  // A tone asked for at now_ms; true when it starts a new burst, so the bell
  // rings. Only the moments tones are asked for count, not their lengths:
  // nothing waits for a tone to be played, so lengths queued as a speaker
  // would play them would keep piling up while keys are refused and hold
  // the bell silent long after the last of them.
  bool tone(std::int64_t now_ms);

 private:
  static constexpr std::int64_t gap_ms = 220;  // about 4 ticks without a tone ends a burst
  std::int64_t last_ms_ = INT64_MIN / 2;       // when the last tone was asked for
};

}  // namespace kor9
