#pragma once
// The kinds of file the copy and erase menus offer, by the function key that
// chooses them.
#include <optional>
#include <string_view>

namespace kor9 {

struct FileKind {
  std::string_view extension;  // ".ADA"
  std::string_view kind_text;  // ends in a blank: it stands before "Files on drive "
  bool data_file;              // copied by the record length of its header
};

// F2 data files, F3 display screens, F4 print forms.
inline std::optional<FileKind> file_kind_of_key(int key_number) {
  switch (key_number) {
    case 2:
      return FileKind{".ADA", "Data ", true};
    case 3:
      return FileKind{".DSP", "Screen Display ", false};
    case 4:
      return FileKind{".FRM", "Print Form ", false};
    default:
      return std::nullopt;
  }
}

}  // namespace kor9
