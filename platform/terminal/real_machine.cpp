#include "platform/real_machine.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/terminal/bell_bursts.h"
#include "platform/terminal/terminal.h"

namespace kor9 {
namespace {

// The clock offset travels to the next program in the environment, tagged
// with our process id: exec keeps it, so a value left over in a shell from
// an earlier run is never mistaken for a hand-over.
constexpr const char* offset_variable = "KOR9_CLOCK_OFFSET";

std::int64_t handed_over_offset() {
  const char* value = std::getenv(offset_variable);
  std::int64_t offset = 0;
  long long seconds = 0;
  long pid = 0;
  if (value != nullptr && std::sscanf(value, "%lld,%ld", &seconds, &pid) == 2 && pid == getpid())
    offset = seconds;
  unsetenv(offset_variable);
  return offset;
}

std::int64_t host_seconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

std::int64_t monotonic_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Programs are started from the folder this executable is in.
std::filesystem::path program_folder() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::filesystem::current_path();
  return self.parent_path();
}

class RealMachine final : public Machine {
 public:
  RealMachine(const Config& config, std::int64_t clock_offset)
      : Machine(std::filesystem::current_path(), config, Clock(host_seconds, clock_offset)),
        programs_(program_folder()) {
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

  Key pause(int key_checks) override {
    draw();
    return terminal_.read_key(key_checks < 0 ? 0 : key_checks, screen());
  }

  void tone(int, int ticks) override {
    if (config().sound && bursts_.tone(monotonic_ms(), ticks)) terminal_.bell();
  }

  void show() override {
    if (monotonic_ms() - last_draw_ms_ >= 20) draw();
  }

  bool monochrome() const override { return terminal_.monochrome(); }

  int run_program(std::string_view file_name) override {
    const std::string name = program_file(file_name);
    const std::filesystem::path program = programs_ / name;
    std::error_code error;
    if (name.empty() || name.find('/') != std::string::npos ||
        !std::filesystem::is_regular_file(program, error) || access(program.c_str(), X_OK) != 0)
      return fail(dos::file_not_found);

    draw();
    terminal_.hand_over();
    const std::string offset = std::to_string(clock().offset_seconds()) + "," + std::to_string(getpid());
    setenv(offset_variable, offset.c_str(), 1);
    const std::string path = program.string();
    char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
    execv(path.c_str(), argv);
    const int exec_error = errno;
    unsetenv(offset_variable);
    terminal_.take_back();
    return fail(exec_error == ENOENT || exec_error == EACCES || exec_error == ENOTDIR ? dos::file_not_found
                                                                                      : dos::device_io_error);
  }

  [[noreturn]] void end_program() override {
    terminal_.restore();
    std::exit(EXIT_SUCCESS);
  }

 private:
  void draw() {
    terminal_.draw(screen());
    last_draw_ms_ = monotonic_ms();
  }

  // The character 7 printed: the speaker's short beep.
  void ring() { tone(800, 4); }

  std::filesystem::path programs_;
  Terminal terminal_;
  BellBursts bursts_;
  std::int64_t last_draw_ms_ = 0;
};

}  // namespace

int run_on_terminal(const std::function<void(Machine&)>& program) {
  std::vector<std::string> messages;
  const Config config = Config::load("kor9.conf", messages);
  // Each message names the file and line itself.
  for (const std::string& message : messages) std::fprintf(stderr, "%s\n", message.c_str());
  const std::int64_t offset = handed_over_offset();
  try {
    RealMachine machine(config, offset);
    program(machine);
  } catch (const std::exception& failure) {
    // The machine is gone, so the terminal is back as it was.
    std::fprintf(stderr, "kor9: %s\n", failure.what());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}

}  // namespace kor9
