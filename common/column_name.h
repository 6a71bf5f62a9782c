#pragma once
// The name other programs know the column of a data field's values by.
#include <string>

#include "common/display_screen_file.h"

namespace kor9 {

// The field's name in UTF-8, as kor9csv export heads its column.
std::string column_name(const ScreenField& field);

}  // namespace kor9
