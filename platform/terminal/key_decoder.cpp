#include "platform/terminal/key_decoder.h"

#include <array>
#include <string>
#include <utility>

#include "platform/cp437.h"

// ncurses last: its macros (clear, erase, move...) would clash with names above.
#include <curses.h>

namespace kor9 {
namespace {

using key_modifier::alt;
using key_modifier::ctrl;
using key_modifier::shift;

// ncurses gives a sequence bound here back as this code plus the sequence's
// place among them: well above the codes it gives the keys of a terminal's
// description, and within the 16 bits its tables hold.
constexpr int first_code = 0x2000;

// PC scan codes of the letter keys a..z, as Alt with a letter reports them.
constexpr std::array<int, 26> letter_scan{30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                          49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

Key character(char c) { return Key(1, c); }

// A key before its modifiers: a function key by its number, or an extended
// key and what Ctrl makes of it.
struct BaseKey {
  int function = 0;
  int scan = 0;
  int ctrl_scan = 0;
};

constexpr BaseKey fkey(int number) { return {number, 0, 0}; }
constexpr BaseKey ext(int scan_code, int ctrl_scan = 0) { return {0, scan_code, ctrl_scan}; }

// The final letters of ESC [ x, ESC O x and xterm's ESC [ 1 ; m x.
constexpr std::pair<char, BaseKey> final_letters[] = {
    {'A', ext(scan::up)},
    {'B', ext(scan::down)},
    {'C', ext(scan::right, scan::ctrl_right)},
    {'D', ext(scan::left, scan::ctrl_left)},
    {'H', ext(scan::home, scan::ctrl_home)},
    {'F', ext(scan::end, scan::ctrl_end)},
    {'P', fkey(1)},
    {'Q', fkey(2)},
    {'R', fkey(3)},
    {'S', fkey(4)},
};

// The numbers of ESC [ n ~ (vt220, rxvt, screen, the Linux console) and of
// xterm's ESC [ n ; m ~: the editing keys, then F1..F20 in their order.
constexpr std::pair<int, BaseKey> tilde_editing_keys[] = {
    {1, ext(scan::home, scan::ctrl_home)},
    {2, ext(scan::insert)},
    {3, ext(scan::del)},
    {4, ext(scan::end, scan::ctrl_end)},
    {5, ext(scan::page_up)},
    {6, ext(scan::page_down)},
    {7, ext(scan::home, scan::ctrl_home)},
    {8, ext(scan::end, scan::ctrl_end)},
};
constexpr int tilde_function_keys[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21,
                                       23, 24, 25, 26, 28, 29, 31, 32, 33, 34};

// Sequences of one terminal family, as they are.
const std::pair<const char*, Key> family_sequences[] = {
    {"\x1b[Z", extended_key(scan::shift_tab)},
    {"\x1bOM", character(enter_key)},
    // rxvt marks Ctrl by ending ESC [ n ~ in '^', and sends its Ctrl-arrows
    // as ESC O and a small letter.
    {"\x1b[1^", extended_key(scan::ctrl_home)},
    {"\x1b[7^", extended_key(scan::ctrl_home)},
    {"\x1b[4^", extended_key(scan::ctrl_end)},
    {"\x1b[8^", extended_key(scan::ctrl_end)},
    {"\x1bOc", extended_key(scan::ctrl_right)},
    {"\x1bOd", extended_key(scan::ctrl_left)},
};

// The keys of a terminal's description that the PC keyboard has.
const std::pair<const char*, Key> described_keys[] = {
    {"kcuu1", extended_key(scan::up)},
    {"kcud1", extended_key(scan::down)},
    {"kcub1", extended_key(scan::left)},
    {"kcuf1", extended_key(scan::right)},
    {"khome", extended_key(scan::home)},
    {"kfnd", extended_key(scan::home)},  // Find: ESC [ 1 ~, Home on rxvt
    {"kend", extended_key(scan::end)},
    {"kslt", extended_key(scan::end)},  // Select: ESC [ 4 ~, End there
    {"kpp", extended_key(scan::page_up)},
    {"knp", extended_key(scan::page_down)},
    {"kich1", extended_key(scan::insert)},
    {"kdch1", extended_key(scan::del)},
    {"kcbt", extended_key(scan::shift_tab)},
    {"kLFT5", extended_key(scan::ctrl_left)},
    {"kRIT5", extended_key(scan::ctrl_right)},
    {"kHOM5", extended_key(scan::ctrl_home)},
    {"kEND5", extended_key(scan::ctrl_end)},
    {"kent", character(enter_key)},
    {"kbs", character(backspace_key)},
    // The corners and the middle of the numeric keypad type their digits.
    {"ka1", character('7')},
    {"ka3", character('9')},
    {"kb2", character('5')},
    {"kc1", character('1')},
    {"kc3", character('3')},
};

// The numeric keypad in application mode (ESC O j ... ESC O y, ESC O X)
// types what is printed on it.
constexpr std::string_view keypad_finals = "jklmnopqrstuvwxyX";
constexpr std::string_view keypad_characters = "*+,-./0123456789=";

Key with_modifiers(BaseKey key, int modifiers, ShiftedFunctionKeys shifted) {
  if (key.function != 0) return function_key_text(key.function, modifiers, shifted);
  return extended_key((modifiers & ctrl) && key.ctrl_scan != 0 ? key.ctrl_scan : key.scan);
}

// Alt with a character, as a key typed just after Esc or sent with the ESC
// prefix of Alt. Alt-comma and Alt-period (the keys marked < and >) stand in
// for Ctrl-Left and Ctrl-Right, which the Linux console sends as plain
// arrows; no screen uses them otherwise.
Key alt_character(unsigned char c) {
  if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  if (c >= 'a' && c <= 'z') return extended_key(letter_scan[c - 'a']);
  if (c >= '1' && c <= '9') return extended_key(scan::alt_1 + (c - '1'));
  switch (c) {
    case '0':
      return extended_key(scan::alt_1 + 9);
    case '-':
      return extended_key(scan::alt_1 + 10);
    case '=':
      return extended_key(scan::alt_equals);
    case ',':
      return extended_key(scan::ctrl_left);
    case '.':
      return extended_key(scan::ctrl_right);
    default:
      return {};
  }
}

Key with_alt(const Key& key) {
  if (const int number = function_key_number(key)) return extended_key(scan::alt_f1 + number - 1);
  // Other extended keys, and Enter, Tab, Backspace and the like, are
  // themselves with Alt.
  if (key.size() != 1 || static_cast<unsigned char>(key[0]) < ' ') return key;
  return alt_character(static_cast<unsigned char>(key[0]));
}

Key typed_character(wint_t c) {
  if (c == 127) return character(backspace_key);
  if (c > 0 && c < ' ') return character(static_cast<char>(c));
  const auto byte = cp437_byte(static_cast<char32_t>(c));
  return byte ? character(static_cast<char>(*byte)) : Key{};
}

}  // namespace

ShiftedFunctionKeys shifted_function_keys(std::string_view term) {
  const bool linux_console = term == "linux" || term.substr(0, 6) == "linux-";
  return linux_console ? ShiftedFunctionKeys::f11_to_f20 : ShiftedFunctionKeys::f13_to_f22;
}

Key function_key_text(int number, int modifiers, ShiftedFunctionKeys shifted) {
  // Terminals without modifier reports number the shifted and Alt'ed
  // function keys on: F13-F22 are Shift-F1..F10 (the Linux console: F11-F20),
  // F49-F58 Alt-F1..F10.
  const int first_shifted = shifted == ShiftedFunctionKeys::f11_to_f20 ? 11 : 13;
  if (number >= first_shifted && number < first_shifted + 10)
    return extended_key(scan::shift_f1 + number - first_shifted);
  if (number >= 49 && number <= 58) return extended_key(scan::alt_f1 + number - 49);
  if (number < 1 || number > 10) return {};
  if (modifiers & alt) return extended_key(scan::alt_f1 + number - 1);
  if (modifiers & shift) return extended_key(scan::shift_f1 + number - 1);
  return function_key(number);
}

void KeyDecoder::bind(const char* sequence, Key key) {
  // A sequence bound again takes its new key: the description's keys, bound
  // last, win over the common ones.
  define_key(sequence, first_code + static_cast<int>(bound_.size()));
  bound_.push_back(std::move(key));
}

void KeyDecoder::bind_described(const char* name, Key key) {
  const char* sequence = tigetstr(name);
  if (sequence != nullptr && sequence != reinterpret_cast<const char*>(-1)) bind(sequence, std::move(key));
}

KeyDecoder::KeyDecoder(ShiftedFunctionKeys shifted, int esc_wait_ms) {
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  set_escdelay(esc_wait_ms);
  for (const auto& [letter, key] : final_letters) {
    bind((std::string("\x1b[") + letter).c_str(), with_modifiers(key, 0, shifted));
    bind((std::string("\x1bO") + letter).c_str(), with_modifiers(key, 0, shifted));
    for (int m = 1; m < 8; ++m)
      bind(("\x1b[1;" + std::to_string(m + 1) + letter).c_str(), with_modifiers(key, m, shifted));
  }
  const auto bind_tilde = [&](int number, BaseKey key) {
    const std::string csi = "\x1b[" + std::to_string(number);
    bind((csi + "~").c_str(), with_modifiers(key, 0, shifted));
    for (int m = 1; m < 8; ++m)
      bind((csi + ";" + std::to_string(m + 1) + "~").c_str(), with_modifiers(key, m, shifted));
  };
  for (const auto& [number, key] : tilde_editing_keys) bind_tilde(number, key);
  for (int i = 0; i < 20; ++i) bind_tilde(tilde_function_keys[i], fkey(i + 1));
  for (std::size_t i = 0; i < keypad_finals.size(); ++i)
    bind((std::string("\x1bO") + keypad_finals[i]).c_str(), character(keypad_characters[i]));
  for (const auto& [sequence, key] : family_sequences) bind(sequence, key);
  for (int number = 1; number <= 5; ++number)  // the Linux console's F1-F5: ESC [ [ A..E
    bind((std::string("\x1b[[") + static_cast<char>('A' + number - 1)).c_str(), function_key(number));

  for (const auto& [name, key] : described_keys) bind_described(name, key);
  for (int number = 1; number <= 63; ++number)
    bind_described(("kf" + std::to_string(number)).c_str(), function_key_text(number, 0, shifted));
}

std::optional<Key> KeyDecoder::read_one() {
  wint_t c = 0;
  const int status = wget_wch(stdscr, &c);
  if (status == ERR) return std::nullopt;
  if (status != KEY_CODE_YES) return typed_character(c);
  const long index = static_cast<long>(c) - first_code;
  if (index < 0 || index >= static_cast<long>(bound_.size())) return Key{};
  return bound_[static_cast<std::size_t>(index)];
}

// An ESC [ sequence of no key bound here: its parameters and final byte go
// with it, so that none of them is typed.
Key KeyDecoder::drop_sequence() {
  while (std::optional<Key> key = read_one()) {
    const unsigned char c = key->size() == 1 ? static_cast<unsigned char>((*key)[0]) : 0;
    if (c >= 0x40 && c <= 0x7e) break;
    if (c < 0x20 || c > 0x3f) {
      held_ = std::move(key);
      break;
    }
  }
  return {};
}

std::optional<Key> KeyDecoder::next() {
  if (held_) return std::exchange(held_, std::nullopt);
  std::optional<Key> key = read_one();
  if (key != Key(1, esc_key)) return key;
  // ncurses gives the ESC alone either when nothing came after it in the
  // wait, or when what came is no sequence it knows: then it is there.
  std::optional<Key> after = read_one();
  if (!after) return key;
  if (after == "[") return drop_sequence();
  return with_alt(*after);
}

}  // namespace kor9
