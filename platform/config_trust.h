#pragma once
// A folder's own kor9.conf may have come with its data (an archive, a shared
// drive). A printer setting there that runs a command (pipe:), writes to a
// device (device:) or to a file outside the folder (file:, pdf:) is used only
// once the user has trusted that file's content; the user's own kor9.conf is
// always trusted. A folder's kor9.conf that other users may write is not
// used at all.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/config.h"

namespace kor9 {

// Whether printer, named in a kor9.conf of folder, runs a command or reaches
// past the folder.
bool printer_reaches_out(std::string_view printer, const std::filesystem::path& folder);

// The list of trusted files: $XDG_STATE_HOME/korvane/trusted (when that
// variable is empty or unset, home/.local/state/korvane/trusted); empty when
// neither is given.
std::filesystem::path trusted_list_file(const char* xdg_state_home, const char* home);
// The same for the process's own environment.
std::filesystem::path trusted_list_file();

// Shows file's printer setting and asks whether to trust the file: yes or
// no, or nothing when nobody can be asked.
using TrustQuestion =
    std::function<std::optional<bool>(const std::filesystem::path& file, std::string_view printer)>;
// The question on standard error, answered on standard input, when that is
// a terminal.
TrustQuestion trust_question_on_terminal();

// The set-up of a program started in folder, read from file
// (config_file(folder)) as Config::load reads it, its lines to show added
// to messages. When file is the folder's own: refused whole (the defaults)
// when other users may write it; and a printer that reaches out is kept
// only when list trusts the file's content as read, or ask (empty where
// nobody is to be asked, as in a program another one started) answers yes,
// which list then records; otherwise, after a message, the printer is
// file:LPT1.PRN in the folder for this run.
Config load_config_trusting(const std::filesystem::path& folder, const std::filesystem::path& file,
                            const std::filesystem::path& list, const TrustQuestion& ask,
                            std::vector<std::string>& messages);

}  // namespace kor9
