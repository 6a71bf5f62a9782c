#pragma once
// Keys as the programs see them: the DOS key text. An ordinary key is one
// character; an extended key is the character 0 followed by its scan code.
#include <string>
#include <string_view>

namespace kor9 {

using Key = std::string;

namespace scan {
inline constexpr int f1 = 59;        // F1..F10 are 59..68
inline constexpr int shift_f1 = 84;  // Shift-F1..F10 are 84..93
inline constexpr int alt_f1 = 104;   // Alt-F1..F10 are 104..113
inline constexpr int alt_1 = 120;    // Alt-1..Alt-0, Alt-minus, Alt-equals are 120..131
inline constexpr int alt_equals = 131;
inline constexpr int shift_tab = 15;
inline constexpr int alt_r = 19;
inline constexpr int alt_t = 20;
inline constexpr int alt_u = 22;
inline constexpr int alt_s = 31;
inline constexpr int alt_d = 32;
inline constexpr int alt_l = 38;
inline constexpr int alt_z = 44;
inline constexpr int alt_m = 50;
inline constexpr int home = 71;
inline constexpr int up = 72;
inline constexpr int page_up = 73;
inline constexpr int left = 75;
inline constexpr int right = 77;
inline constexpr int end = 79;
inline constexpr int down = 80;
inline constexpr int page_down = 81;
inline constexpr int insert = 82;
inline constexpr int del = 83;
inline constexpr int ctrl_left = 115;
inline constexpr int ctrl_right = 116;
inline constexpr int ctrl_end = 117;
inline constexpr int ctrl_home = 119;
}  // namespace scan

inline constexpr char enter_key = 13;
inline constexpr char backspace_key = 8;
inline constexpr char tab_key = 9;
inline constexpr char esc_key = 27;

// The text of an extended key.
inline Key extended_key(int scan_code) { return Key{'\0', static_cast<char>(scan_code)}; }
// The text of function key n (1..10).
inline Key function_key(int n) { return extended_key(scan::f1 + n - 1); }

inline bool is_extended(std::string_view key) { return key.size() == 2 && key[0] == '\0'; }
// The scan code of an extended key, -1 for an ordinary key.
inline int scan_code(std::string_view key) {
  return is_extended(key) ? static_cast<unsigned char>(key[1]) : -1;
}
// 1..10 for F1..F10, 0 otherwise.
inline int function_key_number(std::string_view key) {
  const int s = scan_code(key);
  return (s >= scan::f1 && s < scan::f1 + 10) ? s - scan::f1 + 1 : 0;
}

}  // namespace kor9
