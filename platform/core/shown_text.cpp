/*
 * Makes text fit to show in a message: control characters, bytes that are not UTF-8 and, unless
 * UTF-8 is asked for, everything beyond ASCII become \x escapes.
 */
#include "platform/shown_text.h"

#include <cstdio>

#include "platform/cp437.h"

namespace kor9 {
namespace {

void append_escaped(std::string& out, std::string_view bytes) {
  for (const char c : bytes) {
    char hex[5];
    // Four characters and the closing zero fill hex: byte 27 becomes \x1b.
    std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
    out += hex;
  }
}

bool is_control(char32_t code_point) {
  return code_point < 0x20 || (code_point >= 0x7f && code_point < 0xa0);
}

bool passes(char32_t code_point, Shown shown) {
  return !is_control(code_point) && (shown == Shown::utf8 || code_point < 0x80);
}

}  // namespace

std::string shown_text(std::string_view text, Shown shown) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const auto [code_point, length] = utf8_code_point(text, at);
    if (length == 0) {
      // One byte is escaped and decoding resumes at the next, so a broken sequence cannot swallow
      // the good characters after it.
      append_escaped(out, text.substr(at, 1));
      ++at;
      continue;
    }
    const std::string_view character = text.substr(at, length);
    if (!passes(code_point, shown))
      append_escaped(out, character);
    else if (code_point == U'\\')
      out += "\\\\";
    else
      out += character;
    at += length;
  }
  return out;
}

}  // namespace kor9
