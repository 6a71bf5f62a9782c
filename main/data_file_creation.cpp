/*
 * Makes an empty data file whose record length comes from an existing display screen. The work has
 * two steps: choose_display_screen yields the length and leaves the screen's name in screen_name_,
 * then write_new_file passes both to create_data_file. Some failures send the user back to the
 * first step, while backing out of a question ends the whole activity.
 */
#include "main/data_file_creation.h"

#include <optional>
#include <string>

#include "common/data_file.h"
#include "main/maintenance_mode.h"
#include "platform/retry.h"

namespace kor9 {

namespace {

constexpr const char* screen_display_needed = "To Create a New Data File a Screen Display is Needed";
constexpr const char* screen_drive_prompt = "On what drive is the Screen Display File?  :";
constexpr const char* screen_name_prompt = "What is the name of the Screen Display?           .DSP";
constexpr const char* new_file_drive_prompt = "On what drive is the New Data File to go?  :";
constexpr const char* new_file_name_prompt = "What is the name of the New Data File?           .ADA";
constexpr const char* not_a_new_file = " IS NOT A NEW FILE ";

class NewDataFile {
 public:
  explicit NewDataFile(MainProgram& program)
      : program_(program), console_(program.console), screen_(program.machine.screen()) {}

  void run() {
    for (;;) {
      const std::optional<int> record_length = choose_display_screen();
      if (!record_length) return;
      // A length of 0 skips the write and goes round again, whether it stands for a failed listing
      // or open or came from record_length_for.
      if (*record_length > 0 && write_new_file(*record_length)) return;
    }
  }

 private:
  std::optional<char> ask_drive(int row, const char* question) {
    return console_.ask_drive(row, 10, question);
  }

  std::optional<std::string> ask_name(int row, const char* question) {
    const FieldOutcome name = console_.ask_file_name(row, 10, question);
    // F1 counts as going back even when a name has been typed, so the key is tested along with the
    // empty answer.
    if (name.key_number == 1 || name.value.empty()) return std::nullopt;
    return name.value;
  }

  // The record length the chosen display screen gives; 0 to start the
  // screen again, nullopt for the menu.
  std::optional<int> choose_display_screen() {
    console_.normal_colours();
    screen_.clear();
    screen_.locate(14, 10);
    screen_.print(screen_display_needed);
    console_.show_on_message_row(1, return_to_maintenance_menu);
    const Console::KeysOn f1(console_, {1});
    const std::optional<char> drive = ask_drive(16, screen_drive_prompt);
    if (!drive) return std::nullopt;
    screen_.locate(2, 10);
    screen_.print(std::string("Screen Display ") + files_on_drive + std::string{*drive, ':'});
    if (console_.file_list(*drive, ".DSP", 2) != dos::ok) return 0;
    const std::optional<std::string> name = ask_name(18, screen_name_prompt);
    if (!name) return std::nullopt;

    File file;
    const DosStatus error = retry_on({dos::disk_not_ready}, [&] {
      return program_.machine.disk().open(*drive, *name + ".dsp", OpenMode::read, file);
    });
    if (error != dos::ok) return 0;
    ScreenOnDisk found;
    const bool read_in = read_screen_bytes(file, found) == dos::ok;
    // A reference into found, so it shows what read_screen_bytes left there; it is only consulted
    // when read_in is true.
    const ReadResult<DisplayScreen>& read = found.screen;
    if (!read_in || !read) {
      // A failed read has been reported already; a damaged screen is
      // reported as the read error it is. Either way the menu follows.
      if (read_in) report_display_screen_unreadable(console_);
      return std::nullopt;
    }
    // Kept only once the screen has been read; write_new_file needs the name after the locals here
    // are gone.
    screen_name_ = *name;
    return record_length_for(*read);
  }

  // False to start again with the display screen.
  bool write_new_file(int record_length) {
    const Console::KeysOn f1(console_, {1});
    for (;;) {
      const std::optional<char> drive = ask_drive(20, new_file_drive_prompt);
      // True means there is nothing more to do, not that a file was created: run ends on it.
      if (!drive) return true;
      const std::optional<std::string> name = ask_name(22, new_file_name_prompt);
      if (!name) return true;
      switch (create_data_file(program_, *drive, *name, screen_name_, record_length)) {
        case CreateResult::created:
          return true;
        case CreateResult::write_failed:
          return false;
        case CreateResult::open_failed:
          // Leaves the switch but not the loop, so drive and name are asked again for the same
          // display screen.
          break;
        case CreateResult::exists:
          screen_.locate(23, 10);
          // For drive B and the name STOCK the line begins with B:STOCK.ADA IS NOT A NEW FILE.
          screen_.print(std::string{*drive, ':'} + *name + ".ADA" + not_a_new_file + press_any_key);
          beep_and_wait(console_);
          console_.normal_colours();
          // This takes the earlier answers off the screen, but screen_name_ and record_length
          // still hold for the next try.
          screen_.clear();
          // The list only helps choose another name: a failure showing it
          // has had its message, and the name is asked for again either way.
          ignore_failure(console_.present_data_files_list(*drive));
          break;
      }
    }
  }

  MainProgram& program_;
  Console& console_;
  Screen& screen_;
  std::string screen_name_;
};

}  // namespace

void create_new_data_file(MainProgram& program) { NewDataFile(program).run(); }

}  // namespace kor9
