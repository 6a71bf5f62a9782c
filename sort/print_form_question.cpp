/*
 * Settles drive, then name, then page size, and fills chosen only when all three pass, so every
 * other way out leaves it as it was. The form is open just long enough to read its header. A
 * failed listing or open, or an empty name, leads back to the drive question.
 */
#include "sort/print_form_question.h"

#include <optional>

#include "platform/dos_error.h"
#include "platform/retry.h"
#include "sort/sort_console.h"

namespace kor9 {

namespace {

constexpr std::string_view drive_question = "On what drive is the Print Form Stored?   :    ";
constexpr std::string_view name_question = "Name of Print Form File             .FRM";
constexpr std::string_view invalid_form = ".FRM is an invalid print form! ";
// The header is the first line; a longer first line is no print form header.
constexpr std::size_t kHeaderBytes = 4096;
// The width the check takes when the header cannot be read at all.
constexpr int kUnreadWidth = 100;

// Reads the header of the open form; what cannot be read fails the check.
PrintFormHeader header_of(File& form) {
  // The fallback width of 100 lies within 4 to 255, so after a failed read the page length the
  // header starts with decides the check.
  std::string bytes;
  PrintFormHeader header;
  header.page_width = kUnreadWidth;
  if (form.read_at(0, kHeaderBytes, bytes) != dos::ok) return header;
  const ReadResult<PrintFormHeader> read = read_print_form_header(bytes);
  return read ? *read : header;
}

}  // namespace

bool acceptable_print_form(const PrintFormHeader& header) {
  return header.page_width >= 4 && header.page_width <= 255 && header.page_length >= 1 &&
         header.page_length <= 99;
}

std::string printer_setup_text(const PrintFormHeader& header) {
  // The literal is split because a hex escape takes every hex digit after it: joined, the 0 would
  // become part of the escape and not a second character.
  return header.lines_per_inch == 8 ? std::string(
                                          "\x1b"
                                          "0")
                                    : std::string();
}

SortQuestionNext print_form_question(SortProgram& program, ChosenPrintForm& chosen) {
  Console& console = program.console;
  Disk& disk = program.machine.disk();
  for (;;) {
    const std::optional<char> drive = action_drive_question(console, drive_question, 51);
    if (!drive) return SortQuestionNext::action_menu;

    console.show_at(1, 10, std::string("Print Form Files on drive ") + *drive + ":");
    // A drive with nothing to list is asked for again, since a form must already exist to be
    // chosen.
    if (console.file_list(*drive, ".FRM", 1) != dos::ok) continue;

    const FieldOutcome name = console.ask_file_name(18, 10, name_question, program.remembered_name);
    program.remembered_name = name.value;
    // Tested before F1, so F1 on an empty name returns to the drive question, not the menu.
    if (name.value.empty()) continue;
    if (name.key_number == 1) return SortQuestionNext::action_menu;

    const std::string file_name = name.value + ".frm";
    File form;
    const DosStatus error = retry_on({dos::write_protected, dos::disk_not_ready},
                                     [&] { return disk.open(*drive, file_name, OpenMode::read, form); });
    // Whatever keeps the form from opening, the user names it again.
    if (error != dos::ok) continue;

    const PrintFormHeader header = header_of(form);
    form.close();
    if (!acceptable_print_form(header)) {
      Screen& screen = program.machine.screen();
      console.normal_colours();
      screen.clear();
      console.input_refusal_beep();
      console.show_at(20, 10, name.value + std::string(invalid_form));
      console.wait_for_any_key();
      return SortQuestionNext::action_screen;
    }
    // The braces make a text of two characters: B and LABEL give "B:LABEL.frm". Parentheses would
    // read the drive letter as a count of colons.
    chosen = ChosenPrintForm{*drive, file_name, std::string{*drive, ':'} + file_name, header,
                             printer_setup_text(header)};
    return SortQuestionNext::go_on;
  }
}

}  // namespace kor9
