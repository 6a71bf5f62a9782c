// The least a program on the shared C++ library and ncurses does to show
// the main menu's screen: the character locale, newterm, raw keys, the
// colours, the menu's lines and one refresh, then it waits to be ended. The
// start-up benchmark measures it beside sqlite3 as the floor under the
// programs' own starts. With --loaded it shows the prompt alone once the
// libraries are loaded, nothing set up: what the dynamic loader's part is.
#include <curses.h>
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  // Its lines are made by the C++ library, as the programs' are.
  const std::vector<std::string> lines{"KOR9 - Korvane  v2.5",
                                       "Main Menu",
                                       "F1:  This Menu",
                                       "F2:  Create/Edit/Print a Print Form or Letter",
                                       "F3:  Create New Display Screen",
                                       "F4:  Data File Maintenance",
                                       "F5:  Sort/Select/Print Data",
                                       "F6:  Copy Files",
                                       "F7:  Erase Files",
                                       "F8:  Set Date/Time/Dial Prefix/Color",
                                       "F9:  END PROGRAM"};
  const std::string prompt = "Press the function key for the desired action";
  if (argc > 1 && std::strcmp(argv[1], "--loaded") == 0) {
    if (write(STDOUT_FILENO, prompt.data(), prompt.size()) < 0) return 1;
    pause();
    return 0;
  }
  std::setlocale(LC_CTYPE, "");
  if (newterm(nullptr, stdout, stdin) == nullptr) return 1;
  raw();
  noecho();
  nonl();
  if (has_colors()) {
    start_color();
    assume_default_colors(COLOR_CYAN, COLOR_BLACK);
  }
  for (std::size_t i = 0; i < lines.size(); ++i) mvaddstr(static_cast<int>(1 + 2 * i), 19, lines[i].c_str());
  mvaddstr(23, 17, prompt.c_str());
  mvaddstr(24, 5, "Korvane (KOR9) - free software under the MIT licence");
  move(23, 16);
  refresh();
  pause();
  endwin();
  return 0;
}
