#pragma once
// What the copy and erase menus ask alike: the files of a kind on a drive,
// and the name of one of them.
#include <optional>
#include <string>
#include <string_view>

#include "common/console.h"
#include "main/file_kinds.h"

namespace kor9 {

// On a cleared screen, at heading_row, column 10: the kind text, "Files on
// drive " and the drive as given ("A:"); the files of the kind from the next
// row. False when there are none (after the error handler's message).
bool list_files_of_kind(Console& console, const FileKind& kind, std::string_view drive_text, int heading_row);

// At row, column 10 the question followed by the kind's extension; the name
// typed in the eight places at column 42, file-name characters only, F1 on.
// nullopt for an empty name or F1.
std::optional<std::string> ask_file_of_kind(Console& console, int row, std::string_view question,
                                            const FileKind& kind);

}  // namespace kor9
