#include "designer/form_printing.h"

#include <string_view>

#include "common/formats/print_form_file.h"
#include "common/formats/text_number.h"
#include "designer/designer_tones.h"
#include "platform/retry.h"

namespace kor9 {

namespace {

constexpr std::string_view menu_line = "F1: Print Form Editor/Creator Menu";
constexpr std::string_view pause_text = "PAUSE IN PRINTING - Press any key to continue printing ";
constexpr int pause_row = 22, pause_column = 10, pause_blanks = 60;
constexpr Tone pause_tones[] = {{622, 2}, {222, 3}};
// The printer did not open or took no setup text.
constexpr Tone printer_refused_tone{444, 7};

struct FormChoice {
  char drive = 'A';
  std::string name;  // with ".frm"
};

// Where the flow goes after a step.
enum class FormPrintingNext { questions, open_form, pause_question, ready };

void pause(Designer& designer) {
  designer.console.show_at(pause_row, pause_column, pause_text);
  designer.machine.tone(pause_tones);
  designer.console.wait_for_any_key();
  designer.console.show_at(pause_row, pause_column, std::string(pause_blanks, ' '));
}

// The drive, the list of print forms and the name; nullopt back to the menu.
std::optional<FormChoice> choose_form(Designer& designer, std::string& last_name) {
  Console& console = designer.console;
  for (;;) {
    designer.machine.screen().clear();
    console.show_at(14, 10, "Print a Print Form to LPT1 ");
    console.show_at(25, 2, menu_line);
    const Console::KeysOn f1(console, {1});
    const std::optional<char> drive = console.ask_drive(16, 10, "What drive is the Print Form Stored?   :");
    if (!drive) return std::nullopt;
    std::string heading = "Print Form Files on drive ";
    heading += *drive;
    heading += ':';
    console.show_at(1, 10, heading);
    if (console.file_list(*drive, ".FRM", 1) != dos::ok) continue;
    const FieldOutcome name =
        console.ask_file_name(18, 10, "Name of Print Form File             .FRM", last_name);
    if (name.value.empty() || name.key_number != 0) return std::nullopt;
    last_name = name.value;
    return FormChoice{*drive, name.value + ".frm"};
  }
}

class FormPrinting {
 public:
  FormPrinting(Designer& designer, const FormChoice& choice) : designer_(designer), choice_(choice) {}

  // Opening, the questions and the printing, until the flow goes back to the
  // first questions.
  void run() {
    FormPrintingNext next = FormPrintingNext::open_form;
    for (;;) {
      switch (next) {
        case FormPrintingNext::open_form:
          next = open_form();
          break;
        case FormPrintingNext::pause_question:
          next = pause_question();
          break;
        case FormPrintingNext::ready:
          next = print();
          break;
        case FormPrintingNext::questions:
          // Back to the questions whatever ending the run meets: its
          // failure has had the error handler's message.
          ignore_failure(designer_.machine.printer().close());
          return;
      }
    }
  }

 private:
  // Opens and reads the form, then asks for the line feed and the first page.
  FormPrintingNext open_form() {
    // A run left from an earlier print ends here; its failure has had its
    // message, and the form is opened either way.
    ignore_failure(designer_.machine.printer().close());
    Disk& disk = designer_.machine.disk();
    File file;
    std::string bytes;
    const DosStatus error = retry_on({dos::write_protected, dos::disk_not_ready}, [&] {
      if (const DosStatus e = disk.open(choice_.drive, choice_.name, OpenMode::read, file); e != dos::ok)
        return e;
      return file.read_all(bytes, kMaxFormBytes);
    });
    if (error != dos::ok) return FormPrintingNext::questions;
    auto form = read_print_form_for_printing(bytes);
    if (!form) return FormPrintingNext::questions;
    form_ = std::move(*form);
    Console& console = designer_.console;
    console.show_at(20, 10, "Linefeed? y/n ");
    line_feed_.clear();
    if (console.yes_no_question(20, 24, 'y') == 'y') line_feed_ += '\n';
    console.show_at(20, 30, "Begin printing at page  ");
    for (;;) {
      const FieldOutcome page = console.field_input(Field{20, 54, ".."}, "1");
      const double value = number_value(page.value);
      if (value >= 1) {
        start_line_ = (static_cast<long long>(value) - 1) * form_.settings.page_length;
        break;
      }
      designer_.machine.tone(designer_tones::refused);
    }
    return FormPrintingNext::pause_question;
  }

  // Whether to stop for a key after each printed page.
  FormPrintingNext pause_question() {
    designer_.console.show_at(21, 10, "Pause at the end of each page? y/n");
    pause_ = designer_.console.yes_no_question(21, 45, 'n') == 'y';
    return FormPrintingNext::ready;
  }

  // Waits for the printer to be ready, then prints the pages from the first one.
  FormPrintingNext print() {
    Console& console = designer_.console;
    Printer& printer = designer_.machine.printer();
    console.show_at(23, 10, "Press any key when printer is ready to print ");
    designer_.machine.screen().locate(23, 8);
    if (Console::f1_check(console.wait_for_any_key()) == 1) return FormPrintingNext::questions;
    const std::string setup = setup_text();
    if (printer.open(choice_.name, form_.settings.page_length) != dos::ok ||
        (!setup.empty() && printer.write(setup) != dos::ok)) {
      designer_.machine.tone(printer_refused_tone);
      return FormPrintingNext::pause_question;
    }
    const auto length = static_cast<long long>(form_.settings.page_length);
    long long count = 0;
    for (const std::string& line : form_.lines) {
      if (!obeyed(designer_.machine.poll_key_now_and_then())) return FormPrintingNext::questions;
      if (count >= start_line_) {
        output_.assign(line);
        output_ += line_feed_;
        output_ += '\r';
        if (const FormPrintingNext next = send_line(); next != FormPrintingNext::ready) return next;
      }
      ++count;
      if (count % length == 0 && pause_ && count > start_line_) pause(designer_);
    }
    // A key pressed since the keyboard was last looked at is obeyed before the run ends.
    if (!obeyed(designer_.machine.poll_key_passed_over())) return FormPrintingNext::questions;
    // Feeds the paper to the top of the next page.
    output_.assign(line_feed_);
    output_ += '\r';
    for (; count % length != 0; ++count) {
      if (printer.write(output_) != dos::ok) return FormPrintingNext::ready;
    }
    // The pages are out; a failure ending the run has had its message, and
    // the questions follow either way.
    ignore_failure(printer.close());
    return FormPrintingNext::questions;
  }

  // A key pressed during the run: F1 gives the run up (false), F2 pauses it.
  bool obeyed(const Key& key) {
    if (Console::f1_check(key) == 1) return false;
    if (function_key_number(key) == 2) pause(designer_);
    return true;
  }

  // One line, sent again after a printer error until the key that answers
  // the message is F1.
  FormPrintingNext send_line() {
    for (;;) {
      const DosStatus error = designer_.machine.printer().write(output_);
      if (error == dos::ok) return FormPrintingNext::ready;
      const bool printer_trouble =
          error == dos::device_timeout || error == dos::device_fault || error == dos::out_of_paper;
      if (!printer_trouble || Console::f1_check(designer_.console.last_key) == 1)
        return FormPrintingNext::open_form;
    }
  }

  std::string setup_text() const {
    return form_.settings.lines_per_inch == 8 ? "\x1b"
                                                "0"
                                              : "";
  }

  static constexpr std::size_t kMaxFormBytes = 1 << 20;

  Designer& designer_;
  const FormChoice& choice_;
  PrintableForm form_;
  std::string line_feed_;
  long long start_line_ = 0;
  bool pause_ = false;
  std::string output_;
};

}  // namespace

void print_print_form(Designer& designer, std::string& last_name) {
  for (;;) {
    const std::optional<FormChoice> choice = choose_form(designer, last_name);
    if (!choice) return;
    FormPrinting(designer, *choice).run();
  }
}

}  // namespace kor9
