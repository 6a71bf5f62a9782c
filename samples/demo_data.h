/*
 * Builds the demonstration's files in memory as name and content pairs. make_demo_files ties
 * everything together: the field tables become display screens, while the name lists and scripts
 * pass through demo_form_file, which gives them the print form layout. The pieces refer to each
 * other by plain text and by position, and nothing here checks that they agree. A renamed screen
 * or a reordered field therefore has to be followed by hand in the section lists, the scripts and
 * the call list.
 */
#pragma once
// Our own demonstration of Korvane for kor9demo, in samples/demo/: four
// sections of display lists, print form lists and scripts, with the display
// screens and print forms they show, all written by the formats' own writers.
// The generator writes them beside the sample data folder; a test checks the
// committed files against a fresh run.
#include <string>
#include <vector>

#include "common/formats/display_screen_file.h"
#include "common/formats/print_form_file.h"
#include "common/formats/settings_file.h"
#include "common/formats/text_lines.h"
#include "samples/sample_data.h"

namespace kor9::samples {

// The lists and scripts are laid out as print forms are; with the longest
// page no separator line falls inside any of them.
inline PrintFormSettings demo_file_settings() {
  PrintFormSettings settings;
  settings.page_length = 99;
  return settings;
}

// Slot 0 handed to the writer is a blank placeholder, so the first line of the list sits at index
// 1: {"LABEL", "LETTER"} goes in as {"", "LABEL", "LETTER"}. An empty list skips the writer and
// gives just the header line and the end-of-file mark. Throws std::runtime_error when the writer
// returns nothing or the list is too long.
inline std::string demo_form_file(const std::vector<std::string>& lines) {
  // A list of nothing is the first line alone.
  if (lines.empty()) return print_form_header_line(demo_file_settings()) + kEndOfFile;
  std::vector<std::string> slots{""};
  slots.insert(slots.end(), lines.begin(), lines.end());
  const std::optional<std::string> bytes =
      write_print_form(demo_file_settings(), slots, EditMode::print_form);
  // The longest list accepted has 97 lines: with the blank slot that makes 98, still under the
  // page length of 99 that keeps separators out. A script that grows to 98 lines stops the
  // generator here instead of being written with a page break inside it.
  if (!bytes || lines.size() >= 98) throw std::runtime_error("a demonstration file that cannot be written");
  return *bytes;
}

// Copies name, position and width from the sample data's own field table, so the demonstration
// shows the same contact screen as the samples. The DATA lines in the scripts count on the order
// of that table; a field inserted there shifts the values typed after it.
inline std::vector<ScreenField> contact_screen() {
  std::vector<ScreenField> fields;
  for (const SampleField& field : contact_fields)
    fields.push_back({field.name, field.row, field.column, field.width});
  return fields;
}

// Order matters, because the scripts address entries by number with the title as 1: "DATA
// 3,555-0166" in telemarketing_script is meant for "Phone #*: ", the third entry. Titles have
// width 0, as they take no input.
inline const std::vector<ScreenField> call_screen = {
    {"TELEPHONE CALLS", 1, 33, 0}, {"Caller: ", 4, 5, 30},   {"Phone #*: ", 6, 5, 16},
    {"Called on: ", 8, 5, 10},     {"Outcome: ", 10, 5, 40}, {"Call again: ", 12, 5, 10},
};

// Numbered the same way: after the second Display of sales_script, DATA 2 to 6 supply customer,
// item, quantity, price and due date.
inline const std::vector<ScreenField> order_screen = {
    {"ORDERS", 1, 37, 0},    {"Customer: ", 4, 5, 30}, {"Item: ", 6, 5, 30},
    {"Quantity: ", 8, 5, 6}, {"Price: ", 8, 30, 10},   {"Due: ", 10, 5, 10},
};

// The names between @ signs are those of call_screen without the colon and space, so renaming a
// field there means changing it here too.
inline const std::vector<std::string> call_list_lines = {
    "CALLS TO MAKE THIS WEEK",
    "",
    "@Caller@                       @Phone #*@",
    "   last time: @Outcome@",
};

// Section 1, F2: what Korvane is.
inline const std::vector<std::string> general_script = {
    "CLS",
    "Off",
    "Normal",
    "Locate 3,20",
    "Inverse",
    " KORVANE - YOUR RECORDS AT A TEXT TERMINAL ",
    "Normal",
    "Locate 6,5",
    "TypeOn 4",
    "Korvane keeps the records you care about: customers, orders,",
    "Locate 7,5",
    "calls, books, anything that fits on one screen.",
    "Locate 9,5",
    "You design the screen, Korvane makes the data file and the form.",
    "TypeOff",
    "Pause 3",
    "CLS",
    "Locate 2,5",
    "First the display screen: each field a name and a width.",
    "Pause 2",
    "TypeOn 3",
    "Display",
    "TypeOff",
    "Pause 2",
    "Locate 25,1",
    "Now the records are keyed in on the form:",
    "Pause 1",
    "TypeOn 4",
    "DATA 2,Ada Brightwater",
    "DATA 3,Brightwater Bakery",
    "DATA 4,12 Mill Lane",
    "DATA 5,Fernhollow",
    "DATA 6,40112",
    "DATA 7,555-0147",
    "DATA 8,Orders rye bread on Fridays",
    "TypeOff",
    "Pause 3",
    "CLS",
    "Locate 2,5",
    "And printed through a print form, a letter for every record:",
    "Locate 4,1",
    "Printform",
    "Pause 4",
    "CLS",
    "Locate 12,20",
    "Press F1 or Esc to stop the demonstration.",
    "Pause 2",
};

// Section 2, F3: selecting, sorting and printing for sales.
inline const std::vector<std::string> sales_script = {
    "CLS",
    "Off",
    "Locate 2,5",
    "Inverse",
    " SALES: WHO TO WRITE TO, IN WHAT ORDER ",
    "Normal",
    "Locate 5,5",
    "TypeOn 4",
    "The sort program picks the records you want:",
    "Locate 7,8",
    "- a select range, say Zip from 40100 to 40199,",
    "Locate 8,8",
    "- a text to search for, say \"bread\",",
    "Locate 9,8",
    "- a sort field, ascending or descending.",
    "TypeOff",
    "Pause 3",
    "CLS",
    "Display",
    "Pause 1",
    "TypeOn 2",
    "DATA 2,Boris Quillfeather",
    "DATA 3,Quill & Ink Stationers",
    "DATA 5,Saltmere",
    "DATA 6,40218",
    "TypeOff",
    "Pause 2",
    "Display",
    "TypeOn 2",
    "DATA 2,Boris Quillfeather",
    "DATA 3,Spring catalogue",
    "DATA 4,12",
    "DATA 5,4.50",
    "DATA 6,03-01-2027",
    "TypeOff",
    "Pause 3",
    "CLS",
    "Locate 2,5",
    "Labels for the chosen customers, in zip code order:",
    "Locate 4,1",
    "Printform",
    "Pause 3",
    "CLS",
    "Locate 2,5",
    "Or a letter to each of them:",
    "Locate 4,1",
    "Printform",
    "Pause 4",
};

// Section 3, F4: how the keys work.
inline const std::vector<std::string> specifics_script = {
    "CLS",
    "Off",
    "Locate 2,5",
    "Inverse",
    " THE KEYS EVERY QUESTION SHARES ",
    "Normal",
    "Locate 5,5",
    "TypeOn 3",
    "F1 goes back one level from every question.",
    "Locate 7,5",
    "Ctrl-Left, Ctrl-Right and Ctrl-End cut text; Alt-U types it again.",
    "Locate 9,5",
    "Alt-D types the date and Alt-T the time.",
    "Locate 11,5",
    "Alt-R repeats the previous record's value while you add records.",
    "Locate 13,5",
    "Shift-F1 to F10 keep a text, Alt-F1 to F10 type it back.",
    "TypeOff",
    "Pause 4",
    "CLS",
    "Display",
    "Locate 25,1",
    "Review: search a field, or the whole record with F10.",
    "Pause 2",
    "TypeOn 3",
    "DATA 5,Fernhollow",
    "TypeOff",
    "Pause 1",
    "Locate 25,1",
    "F2 goes on searching, F3 and F4 step through the records.  ",
    "Pause 2",
    "TypeOn 3",
    "DATA 2,Celia Marchbanks",
    "DATA 3,Marchbanks Garden Supply",
    "DATA 4,88 Orchard Road",
    "DATA 6,40113",
    "TypeOff",
    "Pause 4",
};

// Section 4, F5: calls from the records.
inline const std::vector<std::string> telemarketing_script = {
    "CLS",
    "Off",
    "Locate 2,5",
    "Inverse",
    " TELEMARKETING: THE NEXT CALL IS ONE KEY AWAY ",
    "Normal",
    "Locate 5,5",
    "TypeOn 4",
    "A field with #* in its name is a telephone number:",
    "Locate 6,5",
    "F6 on the record dials it through the modem.",
    "TypeOff",
    "Pause 2",
    "Display",
    "TypeOn 3",
    "DATA 2,Dmitri Oakhurst",
    "DATA 3,555-0166",
    "DATA 4,12-21-2026",
    "DATA 5,Call before noon",
    "DATA 6,01-05-2027",
    "TypeOff",
    "Pause 1",
    "Locate 25,1",
    "Dialling 555-0166 ...",
    "Dial 5550166",
    "Pause 2",
    "Sound 440,4",
    "Sound 440,4",
    "Pause 2",
    "Locate 25,1",
    "                     ",
    "CLS",
    "Locate 2,5",
    "And the list of calls for the week, from the sort program:",
    "Locate 4,1",
    "Printform",
    "Pause 4",
};

// Returns 19 files: seven fixed ones, then three for each of the four sections. The names mix
// upper and lower case, which counts on a case-sensitive file system.
inline std::vector<SampleFile> make_demo_files() {
  struct Section {
    std::vector<std::string> screens;
    std::vector<std::string> forms;
    // A reference, not a copy: it is bound to the script constants above, which outlive the table.
    const std::vector<std::string>& script;
  };
  // Screens and forms are listed in the order the script calls for them. sales_script has two
  // Display and two Printform lines, so it names CONTACTS then ORDERS, and LABEL then LETTER.
  // Adding such a line to a script calls for another name here, and each name needs its .DSP or
  // .frm file below.
  const Section sections[] = {
      {{"CONTACTS"}, {"LETTER"}, general_script},
      {{"CONTACTS", "ORDERS"}, {"LABEL", "LETTER"}, sales_script},
      {{"CONTACTS"}, {}, specifics_script},
      {{"CALLS"}, {"CALLLIST"}, telemarketing_script},
  };
  // The same blank slot 0 as in demo_form_file. The letter goes to the writer directly because it
  // is a real form with the default page settings, not a list on the longest page.
  std::vector<std::string> letter_slots{""};
  letter_slots.insert(letter_slots.end(), letter_lines.begin(), letter_lines.end());
  SettingsFile settings;
  settings.colour = 3;
  std::vector<SampleFile> files = {
      {"demo/color.dat", settings_file_text(settings)},
      {"demo/CONTACTS.DSP", write_display_screen(contact_screen())},
      {"demo/ORDERS.DSP", write_display_screen(order_screen)},
      {"demo/CALLS.DSP", write_display_screen(call_screen)},
      {"demo/LETTER.frm", *write_print_form(PrintFormSettings{}, letter_slots, EditMode::print_form)},
      // One-across continuous labels of 1 inch, a record a label.
      {"demo/LABEL.frm", label_form(6, 26, 0, "")},
      {"demo/CALLLIST.frm", demo_form_file(call_list_lines)},
  };
  // File numbers start at 1 and the table at 0: n = 3 takes sections[2], giving display3.frm,
  // printfr3.frm and COMMAND3.FRM. That section has no forms, yet its printfr3.frm is still
  // written, holding the header line alone. A fifth section needs this bound raised as well.
  for (int n = 1; n <= 4; ++n) {
    const Section& section = sections[n - 1];
    const std::string number = std::to_string(n);
    files.push_back({"demo/display" + number + ".frm", demo_form_file(section.screens)});
    files.push_back({"demo/printfr" + number + ".frm", demo_form_file(section.forms)});
    files.push_back({"demo/COMMAND" + number + ".FRM", demo_form_file(section.script)});
  }
  return files;
}

}  // namespace kor9::samples
