#include "csv/text_encoding.h"

#include <array>
#include <cstdint>
#include <tuple>

#include "platform/cp437.h"

namespace kor9 {

namespace {

// cp1252's bytes 0x80-0x9F, where Latin-1 has its control characters; the
// five bytes Windows leaves undefined stay those controls, as web browsers
// read them. The tables are our own, not iconv's: they read the same in a
// program linked whole and in one linked with the shared C library, whose
// converters are loaded from the system at run time.
constexpr std::array<char32_t, 32> cp1252_80_to_9f{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The character of a byte of the one-byte encodings but the PC set.
char32_t decoded(unsigned char byte, TextEncoding encoding) {
  if (encoding == TextEncoding::cp1252 && byte >= 0x80 && byte < 0xA0) return cp1252_80_to_9f[byte - 0x80];
  if (encoding != TextEncoding::iso8859_15) return byte;
  // ISO 8859-15 is Latin-1 with eight characters exchanged, the euro sign
  // first.
  switch (byte) {
    case 0xA4:
      return 0x20AC;
    case 0xA6:
      return 0x0160;
    case 0xA8:
      return 0x0161;
    case 0xB4:
      return 0x017D;
    case 0xB8:
      return 0x017E;
    case 0xBC:
      return 0x0152;
    case 0xBD:
      return 0x0153;
    case 0xBE:
      return 0x0178;
    default:
      return byte;
  }
}

}  // namespace

std::optional<TextEncoding> encoding_named(std::string_view name) {
  if (name == "utf-8") return TextEncoding::utf8;
  if (name == "cp1252") return TextEncoding::cp1252;
  if (name == "latin1") return TextEncoding::latin1;
  if (name == "iso-8859-15") return TextEncoding::iso8859_15;
  if (name == "cp437") return TextEncoding::cp437;
  return std::nullopt;
}

std::optional<std::string_view> written_for(char32_t character, const PcConversion& conversion) {
  if (conversion.substitute) {
    if (const std::string_view nearest = cp437_nearest(character); !nearest.empty()) return nearest;
  }
  if (conversion.replacement) return std::string_view(&*conversion.replacement, 1);
  if (conversion.substitute) return "?";
  return std::nullopt;
}

PcText append_in_pc_set(std::string& out, std::string_view text, const PcConversion& conversion,
                        Substitutions& substituted) {
  const TextEncoding encoding = conversion.encoding;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // Printable ASCII is the same byte in every encoding and in the PC set.
    if (byte >= 32 && byte < 127) {
      out += static_cast<char>(byte);
      ++i;
      continue;
    }
    char32_t character = byte;
    std::size_t length = 1;
    if (encoding == TextEncoding::utf8) {
      std::tie(character, length) = utf8_code_point(text, i);
      if (length == 0) return {PcText::Fault::not_text, i, 0};
    } else if (encoding != TextEncoding::cp437) {
      character = decoded(byte, encoding);
    }
    if (character == '\n' || character == '\r') {
      if (!conversion.join_lines) return {PcText::Fault::line_end, i, character};
      out += *conversion.join_lines;
      ++substituted.line_breaks;
      if (character == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++length;  // CR LF is one
      i += length;
      continue;
    }
    // The PC set's own bytes are its characters, but for the blank its byte
    // 0 shows and the tab that separates values elsewhere.
    const bool own_byte = encoding == TextEncoding::cp437 && byte != 0 && byte != '\t';
    const std::optional<std::uint8_t> pc =
        own_byte ? std::optional<std::uint8_t>(byte)
                 : (encoding == TextEncoding::cp437 ? std::nullopt : cp437_byte(character));
    if (pc) {
      out += static_cast<char>(*pc);
    } else if (const std::optional<std::string_view> written = written_for(character, conversion)) {
      out += *written;
      ++substituted.characters[character];
    } else {
      return {character == '\t' ? PcText::Fault::tab : PcText::Fault::no_pc_code, i, character};
    }
    i += length;
  }
  return {};
}

std::string in_utf8(std::string_view text, TextEncoding encoding) {
  std::string out;
  if (encoding == TextEncoding::utf8) {
    out = text;
  } else if (encoding == TextEncoding::cp437) {
    append_cp437_as_utf8(out, text);
  } else {
    for (const char c : text) append_utf8(out, decoded(static_cast<unsigned char>(c), encoding));
  }
  return out;
}

}  // namespace kor9
