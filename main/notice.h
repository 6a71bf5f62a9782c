#pragma once
// The program's one-line notice, shown on the main menu and the closing
// screen.
namespace kor9 {

inline constexpr const char* one_line_notice = "Korvane (KOR9) - free software under the MIT licence";

}  // namespace kor9
