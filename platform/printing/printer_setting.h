#pragma once
// Reading a printer setting of the set-up file, apart from the printers
// themselves: the set-up file's reader (and whatever reads only it) needs
// none of them.
#include <optional>
#include <string_view>

namespace kor9::printer_kinds {

// What follows prefix in setting, when setting is prefix and a non-empty rest.
std::optional<std::string_view> after(std::string_view setting, std::string_view prefix);

}  // namespace kor9::printer_kinds
