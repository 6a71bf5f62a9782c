#pragma once
// The sample data folder, made the way a user would make it: the display
// screen laid out in the screen creator, the data file created and its
// records keyed in on the record form, all on the scripted machine with the
// clock at 12-22-2026. The generator writes these files into samples/; a test
// checks that the committed ones are what a fresh run gives.
#include <stdexcept>
#include <string>
#include <vector>

#include "common/formats/print_form_file.h"
#include "common/formats/settings_file.h"
#include "designer/designer.h"
#include "designer/screen_creator.h"
#include "main/add_records.h"
#include "main/data_file_creation.h"
#include "main/main_program.h"
#include "platform/scripted_machine.h"

namespace kor9::samples {

struct SampleFile {
  std::string path;  // relative to the samples folder
  std::string bytes;
};

struct SampleField {
  const char* name;
  int row, column, width;
};

// The CONTACTS screen: a heading label and seven fields, one of them a
// telephone field ("#*" in its name).
inline constexpr SampleField contact_fields[] = {
    {"SAMPLE CONTACTS", 1, 32, 0}, {"Name: ", 4, 5, 30},  {"Company: ", 6, 5, 30},   {"Street: ", 8, 5, 30},
    {"City: ", 10, 5, 20},         {"Zip: ", 10, 40, 10}, {"Phone #*: ", 12, 5, 16}, {"Notes: ", 14, 5, 50},
};

// Invented people at invented places; a value per field after the label.
inline const std::vector<std::vector<std::string>> contact_records = {
    {"Ada Brightwater", "Brightwater Bakery", "12 Mill Lane", "Fernhollow", "40112", "555-0147",
     "Orders rye bread on Fridays"},
    {"Boris Quillfeather", "Quill & Ink Stationers", "3 Harbour Row", "Saltmere", "40218", "555-0193",
     "Wants the spring catalogue"},
    {"Celia Marchbanks", "Marchbanks Garden Supply", "88 Orchard Road", "Fernhollow", "40113", "555-0121",
     "Pays by cheque"},
    {"Dmitri Oakhurst", "Oakhurst Joinery", "7 Timber Yard", "Stonebridge", "40301", "555-0166",
     "Call before noon"},
    {"Elena Vantongeren", "Lighthouse Books", "1 Beacon Street", "Saltmere", "40219", "555-0108",
     "Book club every second Tuesday"},
    {"Farid Ellingsworth", "Ellingsworth Bicycles", "45 Cog Street", "Stonebridge", "40302", "555-0175",
     "Service due in March"},
    {"Greta Hollowmere", "Hollowmere Farm Shop", "Hollowmere Farm", "Little Wyck", "40455", "555-0132",
     "Eggs and honey"},
    {"Hugo Penhaligon", "Penhaligon Clocks", "19 Bell Court", "Fernhollow", "40114", "555-0159",
     "Collects the repaired clock in May"},
    {"Ines Thornbury", "Thornbury Veterinary", "60 Meadow Way", "Little Wyck", "40456", "555-0184",
     "Two cats, one parrot"},
    {"Jonas Whitlock", "Whitlock Printing", "27 Press Lane", "Saltmere", "40220", "555-0112",
     "Prints our letterheads"},
    {"Katya Summerfield", "Summerfield Music", "5 Chord Street", "Stonebridge", "40303", "555-0140",
     "Piano tuning twice a year"},
    {"Leopold Ashcombe", "Ashcombe Tea Rooms", "2 Market Square", "Fernhollow", "40115", "555-0198",
     "Scones on Sundays"},
};

// A letter to each contact: the names between two @ are the fields.
inline const std::vector<std::string> letter_lines = {
    "@Name@",
    "@Company@",
    "@Street@",
    "@City@ @Zip@",
    "",
    "Dear @Name@,",
    "",
    "thank you for trying Korvane. This letter was printed from the sample",
    "data file CONTACTS: each name between two markers is a field of the",
    "record being printed, and the print form LETTER holds the rest.",
    "",
    "Yours sincerely,",
    "",
    "The Korvane sample desk",
};

// The address on a label: the names between two @ are the fields.
inline const std::vector<std::string> label_lines = {"@Name@", "@Company@", "@Street@", "@City@ @Zip@"};

// A label form for one-across continuous labels, a page of the form a label
// of length lines (at 6 lines per inch: 6 for 1 inch, 9 for 1.5 inches) and
// width columns: the address after indent on each line, below lines_above
// blank lines.
inline std::string label_form(int length, int width, int lines_above, const std::string& indent) {
  PrintFormSettings settings;
  settings.page_length = length;
  settings.page_width = width;
  std::vector<std::string> slots(static_cast<std::size_t>(1 + lines_above));
  for (const std::string& line : label_lines) slots.push_back(indent + line);
  return *write_print_form(settings, slots, EditMode::print_form);
}

inline constexpr const char* setup_file =
    "# The sample folder's drives: A and B are the folders beside this file,\n"
    "# C is this folder, where the programs' own files (color.dat) live.\n"
    "drive.A = A\n"
    "drive.B = B\n"
    "drive.C = .\n"
    "current = C\n"
    "diskettes = 2\n"
    "printer = file:LPT1.PRN\n"
    "sound = bell\n";

inline constexpr const char* drive_b_note =
    "Drive B of the samples: an empty diskette to copy files to.\r\n\x1a";

// Lays the screen out in the creator: for each field, to column 1 of its row
// (Enter), down to the row, right to the column, the name, Enter, the width.
inline void key_in_screen(ScriptedMachine& machine) {
  int row = 1;
  for (const SampleField& field : contact_fields) {
    machine.enter();
    machine.press(field.row - row, extended_key(scan::down));
    machine.press(field.column - 1, extended_key(scan::right));
    machine.type(field.name).enter().type(std::to_string(field.width)).enter();
    row = field.row;
  }
  machine.function(1).type("y").enter().type("CONTACTS").enter().type("a").enter();
}

inline void key_in_records(ScriptedMachine& machine) {
  // The new data file from the screen, both on drive A.
  machine.type("a").enter().type("CONTACTS").enter().type("a").enter().type("CONTACTS").enter();
  // Then the records.
  machine.type("a").enter().type("CONTACTS").enter();
  for (const std::vector<std::string>& record : contact_records) {
    for (const std::string& value : record) machine.type(value).enter();
    machine.type("n").enter();
  }
  machine.function(1).type("y").enter();
}

inline std::vector<SampleFile> make_sample_files() {
  ScriptedMachine machine(Config{}, DateTime{2026, 12, 22, 10, 0, 0});
  {
    Designer designer(machine);
    key_in_screen(machine);
    create_display_screen(designer);
  }
  {
    MainProgram program(machine);
    key_in_records(machine);
    create_new_data_file(program);
    add_records(program);
  }
  // Every key used up: the screens went the way the scripts expect.
  if (machine.keys_left() != 0) throw std::runtime_error("the sample key scripts went astray");
  std::vector<std::string> slots{""};
  slots.insert(slots.end(), letter_lines.begin(), letter_lines.end());
  SettingsFile settings;
  settings.colour = 3;
  settings.modem_predial = "ATDT ";
  settings.modem_postdial = "ATH  ";
  settings.modem_setup = "com1:300,n,8,1,cs,ds,cd5000";
  return {
      {"kor9.conf", setup_file},
      {"color.dat", settings_file_text(settings)},
      {"A/CONTACTS.dsp", machine.file('A', "CONTACTS.dsp")},
      {"A/CONTACTS.ADA", machine.file('A', "CONTACTS.ADA")},
      {"A/LETTER.frm", *write_print_form(PrintFormSettings{}, slots, EditMode::print_form)},
      // Labels for the sheets printer.labels knows: letter-30's 1 x 2.625
      // inch labels, a4-21's 1.5 x 2.5 inch ones.
      {"A/LABEL30.frm", label_form(6, 26, 1, " ")},
      {"A/LABEL21.frm", label_form(9, 25, 2, " ")},
      {"B/README.TXT", drive_b_note},
  };
}

}  // namespace kor9::samples
