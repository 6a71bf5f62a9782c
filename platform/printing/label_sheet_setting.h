#pragma once
// Reading the set-up file's printer.labels and printer.labels.offset.
#include <optional>
#include <string_view>
#include <utility>

#include "platform/page_settings.h"

namespace kor9 {

// The sheet a printer.labels value names, written in lower case: letter-30,
// a4-21, or PAPER ACROSSxDOWN WIDTHxHEIGHT LEFTxTOP [ACROSSxDOWN] (the
// last pair the pitches, else the label's size), each measure in inches or
// with "mm" in millimetres. Nothing when the value names no sheet whose
// labels lie apart from each other on its paper. The sheet's name is left
// empty.
std::optional<LabelSheet> label_sheet(std::string_view value);

// A printer.labels.offset value, X,Y in inches (or mm), each at most an
// inch either way: right and down.
std::optional<std::pair<double, double>> label_offset(std::string_view value);

}  // namespace kor9
