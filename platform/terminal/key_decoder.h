#pragma once
// What a key read by libtermkey is to the programs: the DOS key text.
#include <termkey.h>

#include <optional>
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
  // (those are dropped). May read the key after it from libtermkey (see
  // take_held()).
  Key operator()(const TermKeyKey& key);
  // The text of a key read ahead and not part of the one before; the
  // caller takes it before reading on.
  std::optional<Key> take_held();

 private:
  Key decode_one(const TermKeyKey& key) const;
  // rxvt's ESC O c / ESC O d, as libtermkey reads them: Alt-O, then the letter.
  std::optional<Key> ss3_pair(const TermKeyKey& key);
  Key function_key_text(int number, int modifiers) const;
  Key unknown_sequence(const TermKeyKey& key) const;

  TermKey* keys_;
  ShiftedFunctionKeys shifted_;
  std::optional<Key> held_;
};

}  // namespace kor9
