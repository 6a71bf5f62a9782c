#include "platform/real_machine.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/config_trust.h"
#include "platform/core/module_printer.h"
#include "platform/core/small_file.h"
#include "platform/core/standard_streams.h"
#include "platform/first_start.h"
#include "platform/installed_files.h"
#include "platform/notes_after_screen.h"
#include "platform/shown_text.h"
#include "platform/system_paper.h"
#include "platform/terminal/bell_bursts.h"
#include "platform/terminal/terminal.h"

namespace kor9 {
namespace {

// The clock offset travels to the next program in the environment, tagged
// with our process id: exec keeps it, so a value left over in a shell from
// an earlier run is never mistaken for a hand-over.
constexpr const char* offset_variable = "KOR9_CLOCK_OFFSET";

// Present when another program of the system started this one: the clock
// offset it handed over.
std::optional<std::int64_t> handed_over_offset() {
  const char* value = std::getenv(offset_variable);
  std::optional<std::int64_t> offset;
  long long seconds = 0;
  long pid = 0;
  if (value != nullptr && std::sscanf(value, "%lld,%ld", &seconds, &pid) == 2 && pid == getpid())
    offset = seconds;
  unsetenv(offset_variable);
  return offset;
}

// The set-up file's problems, before the screen starts: the user reads them
// and presses Enter, and the program goes on with the defaults for those
// lines. Without a terminal on standard input there is nobody to wait for.
// The system's paper size has messages of its own, which name their source.
void show_config_messages(const std::filesystem::path& file, const std::vector<std::string>& messages,
                          const std::vector<std::string>& paper_messages) {
  if (messages.empty() && paper_messages.empty()) return;
  if (!messages.empty() && file.parent_path() != std::filesystem::current_path())
    std::fprintf(stderr, "In %s:\n", shown_text(file.string()).c_str());
  // Each message names the file and line itself.
  for (const std::string& message : messages) std::fprintf(stderr, "%s\n", message.c_str());
  for (const std::string& message : paper_messages) std::fprintf(stderr, "%s\n", message.c_str());
  if (isatty(STDIN_FILENO) == 0) return;
  std::fprintf(stderr, "Press Enter to go on with the defaults for these lines.");
  std::fflush(stderr);
  int c = 0;
  do c = std::getchar();
  while (c != '\n' && c != EOF);
}

std::int64_t host_seconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

// The coarse clock is read from the vDSO without a system call; its steps of
// a few milliseconds are fine enough for drawing, bells and key checks.
std::int64_t monotonic_ms() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Programs are started from the folder this executable is in.
std::filesystem::path program_folder() {
  const std::filesystem::path folder = executable_folder();
  return folder.empty() ? std::filesystem::current_path() : folder;
}

bool runnable(const std::filesystem::path& program) {
  std::error_code error;
  return std::filesystem::is_regular_file(program, error) && access(program.c_str(), X_OK) == 0;
}

// The program file name (no path) from the folder of this executable, or
// where it has none (the programs installed apart, or run from a build
// folder of their own), from the first folder of the PATH that holds it.
// Empty when neither has it.
std::filesystem::path find_program(const std::filesystem::path& own_folder, const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos) return {};
  if (runnable(own_folder / name)) return own_folder / name;
  const char* path = std::getenv("PATH");
  std::string_view folders = path == nullptr ? "" : path;
  while (!folders.empty()) {
    const std::size_t colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    folders.remove_prefix(colon == std::string_view::npos ? folders.size() : colon + 1);
    // An empty entry is the current folder, which is the user's data, not
    // a place for programs: it is passed over.
    if (!folder.empty() && runnable(std::filesystem::path(folder) / name))
      return std::filesystem::path(folder) / name;
  }
  return {};
}

// While it lives, the terminal gives each key as it is typed, unechoed: the
// first start's question takes its key alone.
class KeysAlone {
 public:
  KeysAlone() : set_(::tcgetattr(STDIN_FILENO, &saved_) == 0) {
    if (!set_) return;
    termios keys = saved_;
    keys.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    keys.c_cc[VMIN] = 1;
    keys.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &keys);
  }
  ~KeysAlone() {
    if (set_) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
  }
  KeysAlone(const KeysAlone&) = delete;
  KeysAlone& operator=(const KeysAlone&) = delete;

 private:
  termios saved_{};
  bool set_;
};

// Where a new user's printing goes: the print service's default queue, or
// PDF files in the documents folder, else the home folder.
PrintingPlaces printing_places() {
  const char* home = std::getenv("HOME");
  const std::filesystem::path home_folder = home != nullptr && *home == '/' ? home : "";
  std::string user_dirs;
  // A file of a few lines; more is no user-dirs.dirs.
  if (const std::filesystem::path file = user_dirs_file(std::getenv("XDG_CONFIG_HOME"), home); !file.empty())
    user_dirs = read_small_file(file, 64 * 1024);
  return {default_print_queue(),
          {documents_folder(std::getenv("XDG_DOCUMENTS_DIR"), user_dirs, home_folder), home_folder}};
}

// Where nothing is set up, the user's own set-up is made before the screen
// starts, at the place config_file already names (file). Without a terminal
// on standard input there is nobody to ask.
void set_up_first_start(const std::filesystem::path& folder, const std::filesystem::path& file) {
  if (isatty(STDIN_FILENO) == 0 || !first_start_due(folder, file)) return;
  const auto places =
      user_set_up(std::getenv("XDG_CONFIG_HOME"), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (!places) return;
  const KeysAlone keys;
  make_user_set_up(*places, installed_folder("samples"), printing_places(), standard_input(),
                   standard_output());
}

class RealMachine final : public Machine {
 public:
  RealMachine(const Config& config, std::int64_t clock_offset, PrinterMaker make_printers)
      : Machine(std::filesystem::current_path(), config, Clock(host_seconds, clock_offset)) {
    if (make_printers != nullptr)
      printer_ = make_printers(this->config(), std::filesystem::current_path(), error_slot(),
                               printer_patience, nullptr);
    screen().on_bell([this] { ring(); });
  }

  Key wait_key() override {
    draw();
    return terminal_.read_key(-1, screen());
  }

  Key poll_key() override {
    show();
    return terminal_.read_key(0, screen());
  }

  std::int64_t run_time_ms() override { return monotonic_ms(); }

  Key pause(int key_checks) override {
    draw();
    return terminal_.read_key(key_checks < 0 ? 0 : key_checks, screen());
  }

  using Machine::tone;
  void idle(int milliseconds) override {
    draw();
    std::this_thread::sleep_for(std::chrono::milliseconds(std::max(milliseconds, 0)));
  }

  void tone(int, int) override {
    if (config().sound && bursts_.tone(monotonic_ms())) terminal_.bell();
  }

  void show() override {
    if (monotonic_ms() - last_draw_ms_ >= 20) draw();
  }

  bool monochrome() const override { return terminal_.monochrome(); }

  std::filesystem::path installed_demo() const override { return installed_folder("demo"); }

  Printer& printer() override {
    if (!printer_) throw std::logic_error("this program does not print");
    return *printer_;
  }

  DosStatus run_program(std::string_view file_name) override {
    const std::filesystem::path program = find_program(program_folder(), program_file(file_name));
    if (program.empty()) return fail(dos::file_not_found);

    // The screen left is not drawn: the next program clears it first.
    terminal_.hand_over();
    const std::string offset = std::to_string(clock().offset_seconds()) + "," + std::to_string(getpid());
    setenv(offset_variable, offset.c_str(), 1);
    // The next program tells them when the terminal is given back.
    hand_notes_over();
    const std::string path = program.string();
    char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
    execv(path.c_str(), argv);
    const int exec_error = errno;
    unsetenv(offset_variable);
    take_notes_handed_over();
    terminal_.take_back();
    return fail(exec_error == ENOENT || exec_error == EACCES || exec_error == ENOTDIR ? dos::file_not_found
                                                                                      : dos::device_io_error);
  }

  // The temporaries killed programs left are looked for once the first
  // screen is out, not before it: a user waits for the screen, not for the
  // folders to be read, and none of them is ours.
  void remove_leftovers_after_first_screen() { leftovers_due_ = true; }

  [[noreturn]] void end_program() override {
    terminal_.restore();
    write_notes_after_screen();
    std::exit(EXIT_SUCCESS);
  }

 private:
  void draw() {
    terminal_.draw(screen());
    last_draw_ms_ = monotonic_ms();
    if (leftovers_due_) {
      leftovers_due_ = false;
      disk().remove_leftover_temporaries();
    }
  }

  // The character 7 printed: the speaker's short beep.
  void ring() { tone(800, 4); }

  std::unique_ptr<Printer> printer_;
  Terminal terminal_;
  BellBursts bursts_;
  std::int64_t last_draw_ms_ = 0;
  bool leftovers_due_ = false;
};

}  // namespace

int run_on_terminal(const std::function<void(Machine&)>& program, PrinterMaker make_printers) {
  const std::filesystem::path folder = std::filesystem::current_path();
  const std::filesystem::path file = config_file(folder);
  const std::optional<std::int64_t> offset = handed_over_offset();
  take_notes_handed_over();
  // A program started by another one of the system finds the set-up made.
  if (!offset) set_up_first_start(folder, file);
  std::vector<std::string> messages;
  // A program another one started asks nothing: that one has asked.
  Config config = load_config_trusting(folder, file, trusted_list_file(),
                                       offset ? TrustQuestion{} : trust_question_on_terminal(), messages);
  std::vector<std::string> paper_messages;
  if (!config.printer_page_given) config.printer_page = system_paper(paper_messages);
  // The program that handed over has shown the same lines already.
  if (!offset) show_config_messages(file, messages, paper_messages);
  try {
    RealMachine machine(config, offset.value_or(0), make_printers);
    // The program that handed over removed them as the first one started;
    // what it left itself is ours (the same process) and not left over.
    if (!offset) machine.remove_leftovers_after_first_screen();
    program(machine);
  } catch (const std::exception& failure) {
    // The machine is gone, so the terminal is back as it was.
    write_notes_after_screen();
    std::fprintf(stderr, "kor9: %s\n", shown_text(failure.what()).c_str());
    return EXIT_FAILURE;
  }
  write_notes_after_screen();
  return EXIT_SUCCESS;
}

}  // namespace kor9
