#include "designer/print_form_editor.h"

#include <cmath>
#include <optional>
#include <string>

#include "common/error_handler.h"
#include "common/formats/text_number.h"
#include "designer/form_editing_screen.h"
#include "designer/form_saving.h"
#include "designer/form_session.h"
#include "platform/disk.h"
#include "platform/file.h"
#include "platform/retry.h"

namespace kor9 {

namespace {

constexpr std::string_view back_to_menu = "F1: Print Form Editor/Creator Menu";
// More than any file the slots can hold (1401 lines of 79 characters and
// their line ends); a longer file fills the last slot whatever follows.
constexpr std::size_t kLargestEditedFile = 1 << 20;

void clear_screen(Designer& designer) {
  designer.console.normal_colours();
  designer.machine.screen().clear();
}

// A whole number asked in field, starting from value; nullopt for F1. A
// number outside low to high is refused with a tone and asked again.
std::optional<int> ask_number(Designer& designer, const Field& field, int value, int low, int high) {
  for (;;) {
    const FieldOutcome answer = designer.console.field_input(field, std::to_string(value));
    if (answer.key_number == 1) return std::nullopt;
    const double number = std::round(number_value(answer.value));
    if (number >= low && number <= high) return static_cast<int>(number);
    designer.console.refusal_beep();
  }
}

std::optional<int> ask_lines_per_inch(Designer& designer) {
  for (;;) {
    const FieldOutcome answer = designer.console.field_input(Field{14, 51, "."}, "6");
    if (answer.key_number == 1) return std::nullopt;
    if (answer.value == "6" || answer.value == "8") return answer.value[0] - '0';
    designer.console.refusal_beep();
  }
}

// The marker must be there and must read back from the header as typed.
std::optional<std::string> ask_marker(Designer& designer) {
  for (;;) {
    const FieldOutcome answer =
        designer.console.field_input(Field{17, 39, "..."}, std::string(kDefaultMarker));
    if (answer.key_number == 1) return std::nullopt;
    if (marker_reads_back(answer.value)) return answer.value;
    designer.console.input_refusal_beep();
  }
}

// The page settings dialogue; nullopt when F1 leads back to the menu.
std::optional<PrintFormSettings> ask_page_settings(Designer& designer) {
  Console& console = designer.console;
  clear_screen(designer);
  console.show_at(1, 20, designer_title);
  console.show_at(4, 20, "Create New Print Form ");
  console.show_at(25, 2, back_to_menu);
  console.show_at(8, 20, "Enter page width ");
  console.show_at(11, 20, "Enter page length");
  console.show_at(14, 20, "Enter lines per inch - 6 or 8  ");
  console.show_at(17, 20, "Data field marker ");
  const Console::KeysOn f1(console, {1});
  PrintFormSettings settings;
  for (;;) {
    const std::optional<int> width = ask_number(designer, Field{8, 38, ".."}, settings.page_width, 4, 79);
    if (!width) return std::nullopt;
    settings.page_width = *width;
    const std::optional<int> length = ask_number(designer, Field{11, 39, ".."}, settings.page_length, 2, 99);
    if (!length) return std::nullopt;
    settings.page_length = *length;
    const std::optional<int> lines_per_inch = ask_lines_per_inch(designer);
    if (!lines_per_inch) return std::nullopt;
    settings.lines_per_inch = *lines_per_inch;
    const std::optional<std::string> marker = ask_marker(designer);
    if (!marker) return std::nullopt;
    settings.marker = *marker;
    console.show_at(22, 18, "Is everything correct? y/n ");
    if (console.yes_no_question(22, 45) == 'y') return settings;
  }
}

// The file's name as typed, nullopt for an empty answer or F1. Another
// file's name must be a file name of the drive (8.3), nothing else.
std::optional<std::string> ask_file_to_edit(Designer& designer, EditMode mode) {
  Console& console = designer.console;
  for (;;) {
    FieldOutcome answer;
    if (mode == EditMode::print_form) {
      answer = console.ask_file_name(18, 10, "What Print Form to Edit?            .FRM");
    } else {
      console.show_at(18, 10, "What File to Edit?              ");
      answer = console.field_input_empty(Field{18, 30, std::string(12, '.')});
    }
    if (answer.value.empty() || answer.key_number == 1) return std::nullopt;
    if (mode == EditMode::print_form || Disk::valid_name(answer.value)) return answer.value;
    console.input_refusal_beep();
  }
}

// Reads the file into the session's text; false when it could not be read
// or was refused (Open starts again). The user is told when lines had to go
// into the last slot.
bool read_form_file(Designer& designer, char drive, const std::string& file_name, FormSession& session) {
  File file;
  if (retry_on({dos::disk_not_ready}, [&] {
        return designer.machine.disk().open(drive, file_name, OpenMode::read, file);
      }) != dos::ok)
    return false;
  std::string bytes;
  if (file.read_all(bytes, kLargestEditedFile) != dos::ok) return false;
  file.close();
  ReadResult<LoadedText> loaded = load_form_text(bytes, session.mode);
  if (!loaded) return false;
  session.text = std::move(loaded.value->text);
  if (loaded->lines_lost) designer.machine.report_failure(dos::out_of_memory);
  return true;
}

// Opens a file for editing; false when the user went back to the menu.
bool open_form(Designer& designer, FormSession& session) {
  Console& console = designer.console;
  for (;;) {
    clear_screen(designer);
    console.show_at(25, 2, back_to_menu);
    std::optional<char> drive;
    bool any_file = false;
    {
      // F10 ends the drive's answer for any file of the drive.
      const Console::KeysOn keys(console, {1, 10});
      drive = console.ask_drive(16, 10, "What drive is the Print Form to be edited?    :", 10);
      any_file = function_key_number(console.last_key) == 10;
    }
    if (!drive) return false;
    session.mode = any_file ? EditMode::other_file : EditMode::print_form;
    console.show_at(1, 5, std::string("Print Form Files on drive ") + *drive + ":");
    const Console::KeysOn f1(console, {1});
    if (console.file_list(*drive, any_file ? "*" : ".FRM", 1) != dos::ok) continue;
    const std::optional<std::string> name = ask_file_to_edit(designer, session.mode);
    if (!name) return false;
    session.file_name = *name;
    const std::string file_name = session.mode == EditMode::print_form ? *name + ".frm" : *name;
    if (read_form_file(designer, *drive, file_name, session)) return true;
  }
}

// Edits the session's text and saves it; true when saving leads on to a new
// form.
bool edit_and_save(Designer& designer, FormSession& session) {
  edit_form_text(designer, session);
  return save_print_form(designer, session) == AfterSaving::create;
}

// Create: new forms until one is saved or the user goes back to the menu.
void create_forms(Designer& designer, FormSession& session) {
  do {
    const std::optional<PrintFormSettings> settings = ask_page_settings(designer);
    if (!settings) return;
    session.mode = EditMode::print_form;
    session.file_name.clear();
    session.text = FormText::empty(*settings);
  } while (edit_and_save(designer, session));
}

}  // namespace

void create_print_form(Designer& designer) {
  FormSession session;
  create_forms(designer, session);
}

void edit_previous_print_form(Designer& designer) {
  FormSession session;
  if (!open_form(designer, session)) return;
  if (edit_and_save(designer, session)) create_forms(designer, session);
}

}  // namespace kor9
