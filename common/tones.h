#pragma once
// The tones the shared screens sound, named once.
#include "platform/tone.h"

namespace kor9::tones {

// A key the routine does not take.
inline constexpr Tone refusal{222, 9};
// An answer or a character the question does not take.
inline constexpr Tone input_refusal{222, 8};
// Typing into a field that is full.
inline constexpr Tone field_full{444, 6};
// The error handler's two tones before its message.
inline constexpr Tone error_first{555, 3};
inline constexpr Tone error_second{222, 5};
// The two tones of a refusal that waits for a key.
inline constexpr Tone beep_first{444, 4};
inline constexpr Tone beep_second{666, 6};
// A label field chosen for editing or searching: it holds no data.
inline constexpr Tone label_refused{666, 8};

}  // namespace kor9::tones
