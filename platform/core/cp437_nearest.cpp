// The nearest PC text for the characters other programs' files hold that the
// PC set lacks: the letters of Western and Central European alphabets, the
// typographic quotes, dashes and blanks word processors put in, ligatures.
#include <algorithm>
#include <array>
#include <string_view>

#include "platform/cp437.h"

namespace kor9 {
namespace {

struct Nearest {
  char32_t code_point;
  std::string_view text;
};

// Sorted by code point. A value of a data file is fixed width, one byte a
// character, so a character becomes one byte; only a ligature and the
// ellipsis, which stand for several letters, become those letters.
constexpr std::array<Nearest, 98> nearest_texts{{
    {0x0009, " "},  // a tab: the blank it stands for
    {0x00A6, "|"},  {0x00AD, "-"},  {0x00B3, "3"},   {0x00B4, "'"},   {0x00B8, ","},   {0x00B9, "1"},
    {0x00C0, "A"},  {0x00C1, "A"},  {0x00C2, "A"},   {0x00C3, "A"},   {0x00C8, "E"},   {0x00CA, "E"},
    {0x00CB, "E"},  {0x00CC, "I"},  {0x00CD, "I"},   {0x00CE, "I"},   {0x00CF, "I"},   {0x00D0, "D"},
    {0x00D2, "O"},  {0x00D3, "O"},  {0x00D4, "O"},   {0x00D5, "O"},   {0x00D7, "x"},   {0x00D8, "O"},
    {0x00D9, "U"},  {0x00DA, "U"},  {0x00DB, "U"},   {0x00DD, "Y"},   {0x00E3, "a"},   {0x00F0, "d"},
    {0x00F5, "o"},  {0x00F8, "o"},  {0x00FD, "y"},   {0x0132, "IJ"},  {0x0133, "ij"},  {0x0152, "OE"},
    {0x0153, "oe"}, {0x0218, "S"},  {0x0219, "s"},   {0x021A, "T"},   {0x021B, "t"},   {0x02B9, "'"},
    {0x02BA, "\""}, {0x02BC, "'"},  {0x02C6, "^"},   {0x02DC, "~"},   {0x1680, " "},   {0x2000, " "},
    {0x2001, " "},  {0x2002, " "},  {0x2003, " "},   {0x2004, " "},   {0x2005, " "},   {0x2006, " "},
    {0x2007, " "},  {0x2008, " "},  {0x2009, " "},   {0x200A, " "},   {0x2010, "-"},   {0x2011, "-"},
    {0x2012, "-"},  {0x2013, "-"},  {0x2014, "-"},   {0x2015, "-"},   {0x2018, "'"},   {0x2019, "'"},
    {0x201A, "'"},  {0x201B, "'"},  {0x201C, "\""},  {0x201D, "\""},  {0x201E, "\""},  {0x201F, "\""},
    {0x2020, "+"},  {0x2021, "+"},  {0x2026, "..."}, {0x2028, " "},   {0x2029, " "},   {0x202F, " "},
    {0x2030, "%"},  {0x2032, "'"},  {0x2033, "\""},  {0x2039, "<"},   {0x203A, ">"},   {0x2044, "/"},
    {0x205F, " "},  {0x20AC, "E"},  {0x2212, "-"},   {0x2215, "/"},   {0x2217, "*"},   {0x3000, " "},
    {0xFB00, "ff"}, {0xFB01, "fi"}, {0xFB02, "fl"},  {0xFB03, "ffi"}, {0xFB04, "ffl"}, {0xFB05, "st"},
    {0xFB06, "st"},
}};

// Latin Extended-A, U+0100 to U+017F, each as its letter without the accent
// (the ligatures among them are in the list above).
constexpr std::string_view extended_a_letters =
    "AaAaAaCcCcCcCcDd"
    "DdEeEeEeEeEeGgGg"
    "GgGgHhHhIiIiIiIi"
    "IiIiJjKkkLlLlLlL"
    "lLlNnNnNnnNnOoOo"
    "OoOoRrRrRrSsSsSs"
    "SsTtTtTtUuUuUuUu"
    "UuUuWwYyYZzZzZzs";

constexpr bool by_code_point(const Nearest& a, const Nearest& b) { return a.code_point < b.code_point; }
static_assert(std::is_sorted(nearest_texts.begin(), nearest_texts.end(), by_code_point));
static_assert(extended_a_letters.size() == 0x80);

}  // namespace

std::string_view cp437_nearest(char32_t code_point) {
  const auto it =
      std::lower_bound(nearest_texts.begin(), nearest_texts.end(), Nearest{code_point, {}}, by_code_point);
  if (it != nearest_texts.end() && it->code_point == code_point) return it->text;
  if (code_point >= 0x100 && code_point < 0x180) return extended_a_letters.substr(code_point - 0x100, 1);
  return {};
}

std::optional<std::string> utf8_to_nearest_cp437(std::string_view utf8, std::size_t* bad_at) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto [code_point, length] = utf8_code_point(utf8, i);
    if (length == 0) {
      if (bad_at != nullptr) *bad_at = i;
      return std::nullopt;
    }
    i += length;
    if (code_point == '\r' || code_point == '\n') {
      // CR LF is one line break.
      if (code_point == '\r' && i < utf8.size() && utf8[i] == '\n') ++i;
      out += ' ';
      continue;
    }
    if (const std::optional<std::uint8_t> pc = cp437_byte(code_point)) {
      out += static_cast<char>(*pc);
      continue;
    }
    const std::string_view nearest = cp437_nearest(code_point);
    out += nearest.empty() ? std::string_view("?") : nearest;
  }
  return out;
}

}  // namespace kor9
