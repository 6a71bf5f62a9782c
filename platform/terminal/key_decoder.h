#pragma once
// What a key read by libtermkey is to the programs: the DOS key text.
#include <termkey.h>

#include "platform/keys.h"

namespace kor9 {

// The DOS key text of key, or "" for a key the PC keyboard has no code for
// (those are dropped).
Key decode_key(const TermKeyKey& key);

}  // namespace kor9
