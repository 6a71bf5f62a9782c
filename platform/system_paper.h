#pragma once
// The paper the system names, as other programs take it: the environment
// variable PAPERSIZE, else the first line of /etc/papersize (libpaper's
// convention). Pages are made on it where the set-up file has no
// printer.page.
#include <string>
#include <string_view>
#include <vector>

#include "platform/page_settings.h"

namespace kor9 {

// The paper from papersize (the variable's value, or null) and papersize_file
// (the file's text; its lines starting with # are comments). a4 and letter
// are known, in either case; any other name is letter, with a message. No
// name at all is letter.
Paper system_paper(const char* papersize, std::string_view papersize_file,
                   std::vector<std::string>& messages);

// The same from the process's environment and /etc/papersize.
Paper system_paper(std::vector<std::string>& messages);

}  // namespace kor9
