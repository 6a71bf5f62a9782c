#pragma once
// What a key read by libtermkey is to the programs: the DOS key text.
#include <termkey.h>

#include <string_view>

#include "platform/keys.h"

namespace kor9 {

// How a terminal numbers the function keys it sends for Shift-F1..F10 when
// it has no modifier reports: terminfo's F13-F22 (xterm and most others), or
// the Linux console's F11-F20.
enum class ShiftedFunctionKeys { f13_to_f22, f11_to_f20 };

// The numbering of the terminal type named by TERM.
ShiftedFunctionKeys shifted_function_keys(std::string_view term);

class KeyDecoder {
 public:
  // keys: the libtermkey instance the keys come from, asked for the
  // parameters of a control sequence it does not know itself; may be null
  // when there is none.
  KeyDecoder(TermKey* keys, ShiftedFunctionKeys shifted) : keys_(keys), shifted_(shifted) {}

  // The DOS key text of key, or "" for a key the PC keyboard has no code for
  // (those are dropped).
  Key operator()(const TermKeyKey& key) const;

 private:
  Key function_key_text(int number, int modifiers) const;
  Key unknown_sequence(const TermKeyKey& key) const;

  TermKey* keys_;
  ShiftedFunctionKeys shifted_;
};

}  // namespace kor9
