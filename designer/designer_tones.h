#pragma once
// The tones more than one screen of the designer sounds, named once.
#include "platform/tone.h"

namespace kor9::designer_tones {

// One after the other when what was asked for is not there or not taken: a
// search that finds nothing, an edit that is refused, a start page below 1.
inline constexpr Tone refused[] = {{444, 2}, {222, 4}};

}  // namespace kor9::designer_tones
