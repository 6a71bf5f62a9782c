#include "platform/terminal/key_decoder.h"

#include <array>
#include <string_view>

#include "platform/cp437.h"

namespace kor9 {
namespace {

constexpr int shift = TERMKEY_KEYMOD_SHIFT;
constexpr int alt = TERMKEY_KEYMOD_ALT;
constexpr int ctrl = TERMKEY_KEYMOD_CTRL;

// PC scan codes of the letter keys a..z, as Alt with a letter reports them.
constexpr std::array<int, 26> letter_scan{30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                          49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

Key character(char c) { return Key(1, c); }

Key alt_character(char32_t c) {
  if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  if (c >= 'a' && c <= 'z') return extended_key(letter_scan[c - 'a']);
  if (c >= '1' && c <= '9') return extended_key(scan::alt_1 + static_cast<int>(c - '1'));
  if (c == '0') return extended_key(scan::alt_1 + 9);
  if (c == '-') return extended_key(scan::alt_1 + 10);
  if (c == '=') return extended_key(scan::alt_equals);
  return {};
}

Key unicode_key(char32_t c, int modifiers) {
  if (modifiers & alt) return (modifiers & ctrl) ? Key{} : alt_character(c);
  if (modifiers & ctrl) {
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    if (c >= 'a' && c <= 'z') return character(static_cast<char>(c - 'a' + 1));
    return {};
  }
  const auto byte = cp437_byte(c);
  return byte ? character(static_cast<char>(*byte)) : Key{};
}

Key keysym_key(TermKeySym sym, int modifiers) {
  const bool control = modifiers & ctrl;
  switch (sym) {
    case TERMKEY_SYM_ENTER:
    case TERMKEY_SYM_KPENTER:
      return character(enter_key);
    case TERMKEY_SYM_BACKSPACE:
    case TERMKEY_SYM_DEL:
      return character(backspace_key);
    case TERMKEY_SYM_TAB:
      return (modifiers & shift) ? extended_key(scan::shift_tab) : character(tab_key);
    case TERMKEY_SYM_ESCAPE:
      return character(esc_key);
    case TERMKEY_SYM_SPACE:
      return (modifiers & (alt | ctrl)) ? Key{} : character(' ');
    case TERMKEY_SYM_UP:
      return extended_key(scan::up);
    case TERMKEY_SYM_DOWN:
      return extended_key(scan::down);
    case TERMKEY_SYM_LEFT:
      return extended_key(control ? scan::ctrl_left : scan::left);
    case TERMKEY_SYM_RIGHT:
      return extended_key(control ? scan::ctrl_right : scan::right);
    case TERMKEY_SYM_HOME:
    case TERMKEY_SYM_FIND:  // ESC [ 1 ~, Home on the Linux console, screen and rxvt
      return extended_key(control ? scan::ctrl_home : scan::home);
    case TERMKEY_SYM_END:
    case TERMKEY_SYM_SELECT:  // ESC [ 4 ~, End there
      return extended_key(control ? scan::ctrl_end : scan::end);
    case TERMKEY_SYM_PAGEUP:
      return extended_key(scan::page_up);
    case TERMKEY_SYM_PAGEDOWN:
      return extended_key(scan::page_down);
    case TERMKEY_SYM_INSERT:
      return extended_key(scan::insert);
    case TERMKEY_SYM_DELETE:
      return extended_key(scan::del);
    default:
      break;
  }
  // The numeric keypad in application mode types what is printed on it.
  if (sym >= TERMKEY_SYM_KP0 && sym <= TERMKEY_SYM_KP9)
    return character(static_cast<char>('0' + sym - TERMKEY_SYM_KP0));
  constexpr std::string_view keypad_symbols = "+-*/,.=";
  if (sym >= TERMKEY_SYM_KPPLUS && sym <= TERMKEY_SYM_KPEQUALS)
    return character(keypad_symbols[sym - TERMKEY_SYM_KPPLUS]);
  return {};
}

}  // namespace

ShiftedFunctionKeys shifted_function_keys(std::string_view term) {
  const bool linux_console = term == "linux" || term.substr(0, 6) == "linux-";
  return linux_console ? ShiftedFunctionKeys::f11_to_f20 : ShiftedFunctionKeys::f13_to_f22;
}

Key KeyDecoder::function_key_text(int number, int modifiers) const {
  // Terminals without modifier reports number the shifted and Alt'ed
  // function keys on: F13-F22 are Shift-F1..F10 (the Linux console: F11-F20),
  // F49-F58 Alt-F1..F10.
  const int first_shifted = shifted_ == ShiftedFunctionKeys::f11_to_f20 ? 11 : 13;
  if (number >= first_shifted && number < first_shifted + 10)
    return extended_key(scan::shift_f1 + number - first_shifted);
  if (number >= 49 && number <= 58) return extended_key(scan::alt_f1 + number - 49);
  if (number < 1 || number > 10) return {};
  if (modifiers & alt) return extended_key(scan::alt_f1 + number - 1);
  if (modifiers & shift) return extended_key(scan::shift_f1 + number - 1);
  return function_key(number);
}

// rxvt marks Ctrl on its ESC [ n ~ keys by ending them in '^' instead:
// Ctrl-Home is ESC [ 7 ^ and Ctrl-End ESC [ 8 ^, whatever the terminal's
// description says. libtermkey leaves these to us.
Key KeyDecoder::unknown_sequence(const TermKeyKey& key) const {
  if (keys_ == nullptr) return {};
  long args[4];
  std::size_t count = 4;
  unsigned long command = 0;
  if (termkey_interpret_csi(keys_, &key, args, &count, &command) != TERMKEY_RES_KEY) return {};
  if (command != '^' || count != 1) return {};
  if (args[0] == 7 || args[0] == 1) return extended_key(scan::ctrl_home);
  if (args[0] == 8 || args[0] == 4) return extended_key(scan::ctrl_end);
  return {};
}

// rxvt sends Ctrl-Right and Ctrl-Left as ESC O c and ESC O d, which
// libtermkey knows no SS3 key for: it gives Alt-O and then the letter. The
// letter comes in the same write, so it is already there to be read; any
// other key read with it is held for the caller.
std::optional<Key> KeyDecoder::ss3_pair(const TermKeyKey& key) {
  const bool alt_o = key.type == TERMKEY_TYPE_UNICODE && key.code.codepoint == 'O' && key.modifiers == alt;
  if (!alt_o || keys_ == nullptr) return std::nullopt;
  TermKeyKey next;
  if (termkey_getkey(keys_, &next) != TERMKEY_RES_KEY) return std::nullopt;
  if (next.type == TERMKEY_TYPE_UNICODE && next.modifiers == 0) {
    if (next.code.codepoint == 'c') return extended_key(scan::ctrl_right);
    if (next.code.codepoint == 'd') return extended_key(scan::ctrl_left);
  }
  held_ = decode_one(next);
  return std::nullopt;
}

std::optional<Key> KeyDecoder::take_held() {
  std::optional<Key> held = std::move(held_);
  held_.reset();
  return held;
}

Key KeyDecoder::operator()(const TermKeyKey& key) {
  if (std::optional<Key> pair = ss3_pair(key)) return *pair;
  return decode_one(key);
}

Key KeyDecoder::decode_one(const TermKeyKey& key) const {
  switch (key.type) {
    case TERMKEY_TYPE_UNICODE:
      return unicode_key(static_cast<char32_t>(key.code.codepoint), key.modifiers);
    case TERMKEY_TYPE_FUNCTION:
      return function_key_text(key.code.number, key.modifiers);
    case TERMKEY_TYPE_KEYSYM:
      return keysym_key(key.code.sym, key.modifiers);
    case TERMKEY_TYPE_UNKNOWN_CSI:
      return unknown_sequence(key);
    default:
      return {};
  }
}

}  // namespace kor9
