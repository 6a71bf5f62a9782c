#pragma once
// The PC speaker on a terminal: a terminal can only ring its bell, so a run
// of tones that follow each other closely rings it once.
#include <cstdint>

namespace kor9 {

class BellBursts {
 public:
  // A tone of ticks (1/18.2 s) asked for at now_ms; true when it starts a
  // new burst, so the bell rings. Tones queue after each other as the
  // speaker played them.
  bool tone(std::int64_t now_ms, int ticks);

 private:
  static constexpr std::int64_t gap_ms = 220;  // about 4 ticks of silence ends a burst
  std::int64_t end_ms_ = INT64_MIN / 2;        // when the last queued tone ends
};

}  // namespace kor9
