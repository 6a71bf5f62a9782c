#include "designer/form_saving.h"

#include <optional>
#include <string>

#include "common/error_handler.h"
#include "common/formats/text.h"
#include "platform/disk.h"

namespace kor9 {

namespace {

constexpr std::string_view back_to_menu = "F1: Print Form Editor/Creator Menu";
constexpr std::string_view reserved_name_message =
    "TUTOR is a reserved filename.  Save under a different filename.";

// The save's name question; the name typed stays offered for the next time.
FieldOutcome ask_name(Designer& designer, FormSession& session) {
  Console& console = designer.console;
  FieldOutcome answer;
  if (session.mode == EditMode::print_form) {
    answer = console.ask_file_name(8, 10, "Name of Print Form File             .FRM", session.file_name);
  } else {
    console.show_at(8, 10, "Name of File to Save as ");
    answer = console.field_input(Field{8, 36, std::string(12, '.')}, session.file_name);
  }
  session.file_name = answer.value;
  return answer;
}

bool cancel_print_form(Designer& designer) {
  designer.console.show_at(14, 10, "Cancel Print Form? y/n ");
  return designer.console.yes_no_question(14, 35) == 'y';
}

}  // namespace

bool reserved_form_name(std::string_view name, EditMode mode) {
  const std::string name_in_capitals = in_capitals(name);
  return name_in_capitals == "TUTOR" || (mode == EditMode::other_file && name_in_capitals == "TUTOR.FRM");
}

AfterSaving save_print_form(Designer& designer, FormSession& session) {
  Console& console = designer.console;
  Disk& disk = designer.machine.disk();
  const Console::KeysOn f1(console, {1});
  for (;;) {
    console.normal_colours();
    designer.machine.screen().clear();
    console.show_at(25, 1, back_to_menu);
    for (;;) {
      const FieldOutcome name = ask_name(designer, session);
      if (name.key_number == 1) return AfterSaving::menu;
      if (name.value.empty()) {
        if (cancel_print_form(designer)) return AfterSaving::create;
        break;
      }
      if (reserved_form_name(name.value, session.mode)) {
        console.show_at(9, 10, reserved_name_message);
        console.input_refusal_beep();
        continue;
      }
      // Another file's name is typed whole: it must still be a file of the
      // drive's own folder, never a path or a device.
      if (session.mode == EditMode::other_file && !Disk::valid_name(name.value)) {
        console.input_refusal_beep();
        continue;
      }
      const std::optional<char> drive = console.ask_drive(12, 10, "What drive to store the Print Form?   :");
      if (!drive) continue;
      const std::optional<std::string> bytes = form_file_bytes(session.text, session.mode);
      if (!bytes) return AfterSaving::create;
      const std::string file_name = session.mode == EditMode::print_form ? name.value + ".frm" : name.value;
      if (disk.check_writable(*drive, file_name) != dos::ok) continue;
      // A form saved under a file's name replaces it; a name that was free
      // is given only while it is, so another program's file made
      // meanwhile stays.
      const NameTaken if_taken = disk.exists(*drive, file_name) ? NameTaken::replace : NameTaken::keep;
      // The old file is replaced whole, so a write that fails half way
      // leaves it as it was.
      if (disk.replace(*drive, file_name, *bytes, if_taken) != dos::ok) break;
      return AfterSaving::menu;
    }
  }
}

}  // namespace kor9
