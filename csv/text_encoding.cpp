/*
 * Turns text in one of three encodings into bytes of the PC set, character by character. Each
 * character is decoded, refused if it is a tab or line end, then looked up, and replaced if it has
 * no code. The first fault ends the work, and what was written before it stays in out.
 */
#include "csv/text_encoding.h"

#include <cstdint>
#include <tuple>

#include "platform/cp437.h"

namespace kor9 {

std::optional<TextEncoding> encoding_named(std::string_view name) {
  if (name == "utf-8") return TextEncoding::utf8;
  if (name == "latin1") return TextEncoding::latin1;
  if (name == "cp437") return TextEncoding::cp437;
  return std::nullopt;
}

PcText append_in_pc_set(std::string& out, std::string_view text, TextEncoding encoding,
                        std::optional<char> replacement) {
  PcText result;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // Printable ASCII is the same byte in every encoding and in the PC set.
    if (byte >= 32 && byte < 127) {
      out += static_cast<char>(byte);
      ++i;
      continue;
    }
    // A Latin-1 byte equals its Unicode code point: byte E9 is U+00E9.
    char32_t character = byte;
    std::size_t length = 1;
    if (encoding == TextEncoding::utf8) {
      std::tie(character, length) = utf8_code_point(text, i);
      // A length of 0 marks a malformed sequence; going on would never advance i.
      if (length == 0) return {PcText::Fault::not_utf8, i, 0, result.replaced};
    }
    if (character == '\n' || character == '\r')
      return {PcText::Fault::line_end, i, character, result.replaced};
    if (character == '\t') return {PcText::Fault::tab, i, character, result.replaced};
    const std::optional<std::uint8_t> pc =
        encoding == TextEncoding::cp437 ? (byte == 0 ? std::nullopt : std::optional<std::uint8_t>(byte))
                                        : cp437_byte(character);
    if (pc) {
      out += static_cast<char>(*pc);
    } else if (replacement) {
      out += *replacement;
      ++result.replaced;
    } else {
      return {PcText::Fault::no_pc_code, i, character, result.replaced};
    }
    i += length;
  }
  return result;
}

}  // namespace kor9
