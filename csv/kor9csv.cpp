/*
 * Runs the kor9csv command from its arguments to its exit status. The command line is parsed and
 * its files counted before a Tool is made, so a wrong one is refused before the drives are set up.
 * Tool then turns file arguments into places on drives, and export_from_disk() or import_to_disk()
 * does the work on its disk. Problems go to the error stream, which leaves standard output to the
 * help, the version and the exported records.
 */
#include "csv/kor9csv.h"

#include <cctype>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

#include "common/formats/host_drives.h"
#include "common/formats/text.h"
#include "csv/csv_files.h"
#include "csv/kor9csv_options.h"
#include "csv/text_encoding.h"
#include "platform/clock.h"
#include "platform/command_line.h"
#include "platform/config.h"
#include "platform/cp437.h"
#include "platform/disk.h"
#include "platform/dos_error.h"
#include "platform/shown_text.h"

namespace kor9 {

namespace {

namespace fs = std::filesystem;

// The options listed are those take_value() and take_flag() accept in the options parser; one
// added there must be added here by hand.
constexpr const char* usage_text =
    "Usage: kor9csv export [--tsv] [--skip-blank] DATAFILE\n"
    "       kor9csv import [--tsv | --delimiter=C] [--encoding=E] [--ignore-unknown]\n"
    "                      [--allow-missing] [--join-lines=TEXT] [--substitute]\n"
    "                      [--replace=CHAR] SCREEN CSVFILE NEWDATAFILE\n"
    "       kor9csv -h | --help | --version\n"
    "Writes the records of a data file as CSV (RFC 4180, UTF-8) to standard output,\n"
    "or makes a new data file from a display screen and a CSV whose first line\n"
    "names the screen's fields. DATAFILE and NEWDATAFILE are a drive and name as\n"
    "the programs take them (A:CONTACTS) or the path of the .ADA file; SCREEN is\n"
    "A:PEOPLE or the path of the .dsp file; CSVFILE - is standard input. Drives are\n"
    "the folders kor9.conf gives.\n"
    "--tsv: tab-separated values instead.\n"
    "--skip-blank: records whose values are all blank are left out.\n"
    "--delimiter=C: values separated by the byte C (; | tab ...) instead of commas;\n"
    "  auto: by the one of , ; and tab that splits the first line into the most\n"
    "  field names.\n"
    "--encoding=utf-8|cp1252|latin1|iso-8859-15|cp437: the CSV's characters (utf-8\n"
    "  when not given).\n"
    "--ignore-unknown: columns that name no field are skipped.\n"
    "--allow-missing: fields the CSV has no column for are left blank.\n"
    "--join-lines=TEXT: a line break inside a value is written as TEXT.\n"
    "--substitute: a character the PC character set has no code for is written as\n"
    "  the nearest one (a curly quote as \", an accented capital the set lacks as its\n"
    "  letter), else as ? (or CHAR).\n"
    "--replace=CHAR: CHAR is written for a character the PC set has no code for.\n"
    "Exit status: 0 done, 1 a file missing, damaged or refused, 2 a wrong command\n"
    "line. See man kor9csv.\n";

// The drives of kor9.conf, and for a file given by its path, its folder as
// one more drive.
class Tool {
 public:
  // This comes before a place is looked up, so both export and import start with it.
  Tool() { drives_.disk().remove_leftover_temporaries(); }

  const std::vector<std::string>& config_messages() const { return drives_.config_messages(); }
  Disk& disk() { return drives_.disk(); }

  // "A:NAME", "A:NAME.EXT" or a path; extension ".ADA" or ".DSP".
  std::optional<Place> place(const std::string& argument, std::string_view extension, std::string& problem) {
    // A drive letter is A to J in either case, and a slash anywhere makes the argument a path:
    // b:notes is on drive B, while K:NOTES and A:dir/notes are paths. The casts are needed because
    // std::toupper is undefined for negative char values.
    const bool on_drive = argument.size() >= 2 && argument[1] == ':' &&
                          argument.find('/') == std::string::npos &&
                          std::toupper(static_cast<unsigned char>(argument[0])) >= 'A' &&
                          std::toupper(static_cast<unsigned char>(argument[0])) <= 'J';
    const fs::path path(argument);
    std::string name = on_drive ? argument.substr(2) : path.filename().string();
    Place result;
    result.shown = shown_text(argument);
    // The first point starts the extension, so A.B.ADA has the extension .B.ADA and is refused.
    // The comparison is made in capitals, which lets people.dsp pass for .DSP; the extension given
    // by the caller must therefore be in capitals, with its point.
    const std::size_t point = name.find('.');
    result.stem = name.substr(0, point);
    if (point == std::string::npos) {
      name += extension;
    } else if (in_capitals(std::string_view(name).substr(point)) != extension) {
      problem = shown_text(argument) + ": the file's extension is not " + std::string(extension);
      return std::nullopt;
    }
    // By now the name holds at least the extension, so back() has a character to read.
    if (!Disk::valid_name(name) || name.back() == '.') {
      problem = shown_text(argument) + ": " + dos_problem(dos::bad_file_name) + " (1 to 8 characters and " +
                std::string(extension) + ")";
      return std::nullopt;
    }
    result.name = name;
    if (on_drive) {
      result.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(argument[0])));
      return result;
    }
    // A file given by its path is reached through a drive as well: drive_for() sets the letter
    // that stands for its folder. A failure is told as all ten drives, A to J, having folders
    // already.
    if (drives_.drive_for(path.parent_path(), result.drive) != dos::ok) {
      problem = shown_text(argument) +
                ": kor9.conf gives all ten drives a folder, so no drive is left for this one";
      return std::nullopt;
    }
    return result;
  }

 private:
  HostDrives drives_;
};

std::optional<std::string> read_text(const std::string& path, std::istream& in) {
  std::string text;
  if (path == "-") {
    std::ostringstream all;
    all << in.rdbuf();
    // The state of in is tested, not that of all: inserting from an empty stream sets the fail bit
    // on all, yet empty standard input is a valid, empty text here.
    if (in.bad()) return std::nullopt;
    return std::move(all).str();
  }
  // A file is read in one piece: an import's CSV may be megabytes.
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return std::nullopt;
  // The file was opened at its end, so this position is its size.
  const std::streamoff size = file.tellg();
  // tellg() gives -1 on failure, which the cast below would turn into a huge size.
  if (size < 0) return std::nullopt;
  text.resize(static_cast<std::size_t>(size));
  file.seekg(0);
  // Reading fewer bytes than the size sets the fail bit, so a file cut short meanwhile gives
  // nothing, not part of its text.
  if (!file.read(text.data(), size)) return std::nullopt;
  return text;
}

std::string today() {
  const Clock clock([] { return static_cast<std::int64_t>(std::time(nullptr)); });
  return date_text(clock.now());
}

// source is a copy, so the text and name can be filled in without touching the parsed command.
int run_import(Tool& tool, const Place& screen, const std::string& csv_path, const Place& data,
               ImportSource source, std::istream& in, std::ostream& err) {
  const std::optional<std::string> text = read_text(csv_path, in);
  if (!text) {
    err << "kor9csv: " << shown_text(csv_path) << ": cannot be read\n";
    return csv_status::data_error;
  }
  const std::string source_name = csv_path == "-" ? "standard input" : csv_path;
  // source holds views of text and source_name, so both must live until import_to_disk() returns.
  source.text = *text;
  source.name = source_name;
  return import_to_disk(tool.disk(), screen, source, data, today(), err);
}

// Returns the status so that a caller can write the message and leave in one statement. The
// constant needs its csv_status prefix, since the bare name is this function.
int usage_error(std::ostream& err, const std::string& message) {
  err << "kor9csv: " << message << " (try kor9csv --help)\n";
  return csv_status::usage_error;
}

}  // namespace

int run_kor9csv(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                std::ostream& err) {
  // Help and version count when they stand alone; with a further argument, --help is refused as an
  // unknown command.
  if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
    out << usage_text;
    return csv_status::ok;
  }
  if (arguments.size() == 1 && arguments[0] == "--version") {
    out << "kor9csv (Korvane) " << system_version() << "\n";
    return csv_status::ok;
  }
  if (arguments.empty()) return usage_error(err, "export or import?");
  const std::string& command = arguments[0];
  if (command != "export" && command != "import")
    return usage_error(err, "unknown command '" + shown_text(command) + "'");

  std::string problem;
  const std::optional<Kor9csvCommand> parsed = parse_kor9csv_command(arguments, problem);
  if (!parsed) return usage_error(err, problem);
  const std::vector<std::string>& names = parsed->files;
  // An export takes its data file; an import takes the screen, the CSV and the new data file, in
  // that order.
  const std::size_t wanted = command == "export" ? 1 : 3;
  if (names.size() != wanted)
    return usage_error(err, command + " takes " + (wanted == 1 ? "one file" : "three files") + ", not " +
                                std::to_string(names.size()));

  Tool tool;
  // Messages about the configuration are passed on but do not end the run.
  for (const std::string& message : tool.config_messages()) err << message << "\n";
  if (command == "export") {
    const std::optional<Place> data = tool.place(names[0], ".ADA", problem);
    if (!data) return usage_error(err, problem);
    return export_from_disk(tool.disk(), *data, parsed->export_options, out, err);
  }
  // Both places are settled before the CSV is read, so a bad name ends the command with status 2
  // and leaves standard input unread.
  const std::optional<Place> screen = tool.place(names[0], ".DSP", problem);
  if (!screen) return usage_error(err, problem);
  const std::optional<Place> data = tool.place(names[2], ".ADA", problem);
  if (!data) return usage_error(err, problem);
  return run_import(tool, *screen, names[1], *data, parsed->import_source, in, err);
}

}  // namespace kor9
