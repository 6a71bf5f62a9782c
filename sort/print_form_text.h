#pragma once
// A print form as the interpreter goes through it: the marker, the page
// length and the lines after the header, read from the file's bytes once.
#include <string>
#include <string_view>
#include <vector>

#include "common/formats/read_result.h"

namespace kor9 {

struct PrintFormText {
  std::string marker;  // never empty: an empty one is read as "@"
  int page_length = 66;
  std::vector<std::string> lines;
};

// Refuses a file without a header line, and one whose page length is below
// 1 (the form was changed after it was chosen), which no page arithmetic can
// use.
ReadResult<PrintFormText> read_print_form_text(std::string_view bytes);

}  // namespace kor9
