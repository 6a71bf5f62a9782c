#pragma once
// Texts that a message quotes from a file, a setting or an argument: a
// terminal must show them, never obey them.
#include <string>
#include <string_view>

namespace kor9 {

enum class Shown {
  // Printable characters of any script pass.
  utf8,
  // Only printable ASCII passes: for a text the user is to judge before
  // letting it run, where a character that looks like another or turns the
  // direction of the line around could make it read as something else.
  ascii,
};

// The text as it may go to a terminal or a log: well-formed UTF-8 of
// printable characters passes unchanged; control characters (C0, DEL and the
// C1 range U+0080-U+009F, which some terminals obey as they do ESC [) and
// bytes that are no UTF-8 are shown as \xNN, a backslash as \\. With
// Shown::ascii every byte past ASCII is shown as \xNN too.
std::string shown_text(std::string_view text, Shown shown = Shown::utf8);

}  // namespace kor9
