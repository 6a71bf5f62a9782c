#pragma once
// The texts of an imported file in the PC character set: files made by
// other tools come as UTF-8, or as Latin-1 (ISO 8859-1) or the PC set itself
// from older ones. Tabs and line ends belong to the file's rows, never to a
// value.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kor9 {

enum class TextEncoding { utf8, latin1, cp437 };

// "utf-8", "latin1" or "cp437" as the command line names them.
std::optional<TextEncoding> encoding_named(std::string_view name);

struct PcText {
  enum class Fault { none, not_utf8, no_pc_code, line_end, tab };
  Fault fault = Fault::none;
  std::size_t at = 0;      // the byte of the text where the fault is
  char32_t character = 0;  // the character without a PC code
  int replaced = 0;        // characters written as the replacement
};

// Appends text's bytes in the PC set to out, up to the first fault. A
// character the set has no code for (byte 0 of the PC set included, which
// shows as a blank) is replacement when one is given.
PcText append_in_pc_set(std::string& out, std::string_view text, TextEncoding encoding,
                        std::optional<char> replacement);

}  // namespace kor9
