#pragma once
// The fields of a display screen as the columns of a table for other
// programs (kor9csv's header row, the columns of a database table): one rule
// names them and finds them again, so that what one program writes another
// reads back.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/display_screen_file.h"

namespace kor9 {

// A field's name without the colon and blanks a screen's label ends in:
// "Phone #: " is "Phone #". Empty when nothing else is left.
std::string_view bare_field_name(std::string_view name);

// The column name of each field of screen, labels included, in the PC
// character set: the bare name, or the whole name when the bare one is
// empty or two fields' bare names are the same without regard to letter
// case. The names are therefore different from one another, exactly; and
// without regard to letter case unless two whole names differ in letter
// case alone.
std::vector<std::string> column_names(const DisplayScreen& screen);

// The fields (their indexes, in screen order) that the column name text
// names: the field whose whole name it is; else those whose bare name is
// text's bare name; else those whose bare name is the same without regard
// to letter case. None, one, or more when the name could be any of them.
// Every name column_names() gives finds its own field alone.
std::vector<std::size_t> fields_named(const DisplayScreen& screen, std::string_view text);

}  // namespace kor9
