#pragma once
// What a key typed on the terminal is to the programs: the DOS key text.
// ncurses reads the bytes and matches the key sequences bound here (those of
// the terminal's description and the common ones of terminals whose
// description lacks them); the decoder turns what it gives into DOS keys.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/keys.h"

namespace kor9 {

// How a terminal numbers the function keys it sends for Shift-F1..F10 when
// it has no modifier reports: terminfo's F13-F22 (xterm and most others), or
// the Linux console's F11-F20.
enum class ShiftedFunctionKeys { f13_to_f22, f11_to_f20 };

// The numbering of the terminal type named by TERM.
ShiftedFunctionKeys shifted_function_keys(std::string_view term);

// Modifiers as xterm reports them: its parameter less one.
namespace key_modifier {
inline constexpr int shift = 1;
inline constexpr int alt = 2;
inline constexpr int ctrl = 4;
}  // namespace key_modifier

// The DOS text of function key number (counted as terminfo counts them) with
// modifiers, or "" for a key the PC keyboard has no code for.
Key function_key_text(int number, int modifiers, ShiftedFunctionKeys shifted);

class KeyDecoder {
 public:
  // Binds the key sequences on ncurses' current screen. esc_wait_ms is how
  // long the rest of an Esc sequence may take to come: a key typed that soon
  // after Esc is that key with Alt, as terminals send Alt; an Esc with nothing
  // after it in that time is Esc.
  KeyDecoder(ShiftedFunctionKeys shifted, int esc_wait_ms);

  // The next key that has come: its DOS text, "" for a key the PC keyboard
  // has no code for, nothing when no key is waiting. Waits only for the rest
  // of a key that has begun, at most the Esc wait.
  std::optional<Key> next();

 private:
  std::optional<Key> read_one();
  Key drop_sequence();
  void bind(const char* sequence, Key key);
  // Binds the key the terminal's description names, when it has one.
  void bind_described(const char* name, Key key);

  std::vector<Key> bound_;   // the key of each sequence bound, by the code ncurses gives it
  std::optional<Key> held_;  // a key read while dropping a sequence, not part of it
};

}  // namespace kor9
