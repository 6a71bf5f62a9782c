#pragma once
// A tone of the PC speaker: a frequency and a length in clock ticks of
// 1/18.2 second.
namespace kor9 {

struct Tone {
  int hz;
  int ticks;
  bool operator==(const Tone&) const = default;
};

}  // namespace kor9
