#pragma once
// The texts of an imported file in the PC character set: files made by
// other tools come as UTF-8, as Windows' cp1252, as Latin-1 (ISO 8859-1) or
// its euro form ISO 8859-15, or as the PC set itself from older ones. Tabs
// and line ends belong to the file's rows, not to a value: they are refused,
// or written as the caller asks.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kor9 {

enum class TextEncoding { utf8, cp1252, latin1, iso8859_15, cp437 };

// "utf-8", "cp1252", "latin1", "iso-8859-15" or "cp437" as the command line
// names them.
std::optional<TextEncoding> encoding_named(std::string_view name);

// What a value's characters become in the PC set.
struct PcConversion {
  TextEncoding encoding = TextEncoding::utf8;
  // A character without a PC code (a tab included) is written as its
  // nearest one (cp437_nearest), or as replacement, else ?, when there is
  // none.
  bool substitute = false;
  // Written for a character without a PC code (with substitute, for one
  // with nothing near).
  std::optional<char> replacement{};
  // PC text written for each line break (CR LF, LF or CR) inside a value.
  std::optional<std::string> join_lines{};
};

// What was written for the characters without a PC code, and how often.
struct Substitutions {
  std::map<char32_t, int> characters;
  int line_breaks = 0;  // joined with the join_lines text
};

struct PcText {
  enum class Fault { none, not_text, no_pc_code, line_end, tab };
  Fault fault = Fault::none;
  std::size_t at = 0;      // the byte of the text where the fault is
  char32_t character = 0;  // the character without a PC code
};

// Appends text's bytes in the PC set to out, up to the first fault: bytes
// that are no text of the encoding, or a character that conversion leaves
// without a PC code (byte 0 of the PC set included, which shows as a blank).
// Each character written otherwise is counted in substituted.
PcText append_in_pc_set(std::string& out, std::string_view text, const PcConversion& conversion,
                        Substitutions& substituted);

// What conversion writes for a character the PC set has no code for;
// nothing when it refuses the character.
std::optional<std::string_view> written_for(char32_t character, const PcConversion& conversion);

// The text in UTF-8, to be quoted in a message: bytes that are no text of
// the encoding stay as they are.
std::string in_utf8(std::string_view text, TextEncoding encoding);

}  // namespace kor9
