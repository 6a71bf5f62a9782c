#pragma once
// A folder's own kor9.conf may have come with its data (an archive, a shared
// drive). A printer setting there that runs a command (pipe:), writes to a
// device (device:) or to a file outside the folder (file:, pdf:, also
// through a link), and a serial port that is no terminal device under /dev,
// are used only once the user has trusted that file's content in that
// folder; the user's own kor9.conf is always trusted. A folder's kor9.conf,
// or a trusted list, that other users may write is not used at all.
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

// Whether a serial port's device could take the modem's text somewhere other
// than a serial line: it is not a terminal device under /dev (a file, a
// device of another kind, a path elsewhere).
bool serial_port_reaches_out(std::string_view device);

// The list of trusted folders: $XDG_STATE_HOME/korvane/trusted (when that
// variable is empty, unset or relative, home/.local/state/korvane/trusted);
// empty when neither is given.
std::filesystem::path trusted_list_file(const char* xdg_state_home, const char* home);
// The same for the process's own environment.
std::filesystem::path trusted_list_file();

// Shows the settings of file that reach out ("printer = pipe:lp", one
// each) and asks whether to trust the file: yes or no, or nothing when
// nobody can be asked.
using TrustQuestion = std::function<std::optional<bool>(const std::filesystem::path& file,
                                                        const std::vector<std::string>& settings)>;
// A setting's text as the question shows it: printable ASCII only (every
// other byte as \xNN), a run of more than three blanks as its count
// ("<2000 blanks>"), and a text still too long for a few lines as its
// beginning and its end with the count of the characters left out between,
// so that padding can push neither end out of sight.
std::string shown_in_question(std::string_view setting);
// The question on standard error, answered on standard input, when that is
// a terminal.
TrustQuestion trust_question_on_terminal();

// The set-up of a program started in folder, read from file
// (config_file(folder)) as Config::load reads it, its lines to show added
// to messages. When file is the folder's own: refused whole (the defaults)
// when other users may write it; and the settings that reach out are kept
// only when list trusts the file's content as read in this folder, or ask
// (empty where nobody is to be asked, as in a program another one started)
// answers yes, which list then records; otherwise, after a message, the
// printer is file:LPT1.PRN in the folder and the serial ports their
// defaults, for this run. A list that other users may write is not used
// (nor written), after a message. The printer's file may leave folder
// (Config::printer_may_leave_folder) when the user's own file names the
// printer or the folder's file is trusted; a printer file that already
// leads out of folder when it may not is told of in messages.
Config load_config_trusting(const std::filesystem::path& folder, const std::filesystem::path& file,
                            const std::filesystem::path& list, const TrustQuestion& ask,
                            std::vector<std::string>& messages);

}  // namespace kor9
