#include "demo/demo_section.h"

#include <filesystem>
#include <functional>

#include "common/formats/print_form_file.h"
#include "common/formats/text.h"
#include "platform/file.h"

namespace kor9 {

namespace {

// A section's files are small; anything larger than this is no demonstration
// file and is not read into memory.
constexpr std::size_t largest_demo_file = std::size_t{1} << 20;

// Where a section's files are read: the folder started in, or the
// installed demonstration's folder (when not empty).
struct SectionFolder {
  Machine& machine;
  std::filesystem::path installed;

  DosStatus open(const std::string& name, File& file) const {
    Disk& disk = machine.disk();
    return installed.empty() ? disk.open_started_in(name, OpenMode::read, file)
                             : disk.open_in_folder(installed, name, OpenMode::read, file);
  }
};

// A section is the folder's own when the folder holds its display list;
// elsewhere, the installed one is played, so that the demonstration plays
// wherever it is started. With neither, the folder's own missing file is
// what the error screen tells.
SectionFolder section_folder(Machine& machine, int section) {
  if (machine.disk().started_in_holds(display_list_name(section))) return {machine, {}};
  return {machine, machine.installed_demo()};
}

DosStatus read_own(const SectionFolder& folder, const std::string& name, std::string& bytes) {
  File file;
  if (const DosStatus error = folder.open(name, file); error != dos::ok) return error;
  if (const DosStatus error = file.read_all(bytes, largest_demo_file); error != dos::ok) return error;
  // A file with no first line has not even the header the reading starts with.
  return read_print_form_header(bytes) ? dos::ok : kDamagedFile;
}

DosStatus read_lines(const SectionFolder& folder, const std::string& name, std::vector<std::string>& lines) {
  std::string bytes;
  if (const DosStatus error = read_own(folder, name, bytes); error != dos::ok) return error;
  lines = demo_file_lines(bytes);
  return dos::ok;
}

std::vector<std::string> names_of(std::vector<std::string> lines) {
  for (std::string& line : lines) line = without_trailing_blanks(line);
  return lines;
}

}  // namespace

std::string display_list_name(int section) { return "display" + std::to_string(section) + ".frm"; }
std::string print_form_list_name(int section) { return "printfr" + std::to_string(section) + ".frm"; }
std::string script_name(int section) { return "COMMAND" + std::to_string(section) + ".FRM"; }

std::vector<std::string> demo_file_lines(std::string_view bytes) { return print_form_body_lines(bytes); }

DemoError load_section(Machine& machine, int section, DemoSection& loaded) {
  loaded = DemoSection{};
  const SectionFolder folder = section_folder(machine, section);
  std::vector<std::string> screen_names;
  std::vector<std::string> form_names;
  if (const DosStatus e = read_lines(folder, display_list_name(section), screen_names); e != dos::ok)
    return {e, DemoPlace::display_list};
  if (screen_names.size() > kMaxDemoScreens) return {kBeyondLimits, DemoPlace::display_list};
  if (const DosStatus e = read_lines(folder, print_form_list_name(section), form_names); e != dos::ok)
    return {e, DemoPlace::print_form_list};
  if (form_names.size() > kMaxDemoForms) return {kBeyondLimits, DemoPlace::print_form_list};
  if (const DosStatus e = read_lines(folder, script_name(section), loaded.script); e != dos::ok)
    return {e, DemoPlace::script};
  if (loaded.script.size() > kMaxScriptLines) return {kBeyondLimits, DemoPlace::script};

  std::size_t fields = 0;
  for (const std::string& name : names_of(screen_names)) {
    std::string bytes;
    if (const DosStatus e = read_own(folder, name + ".DSP", bytes); e != dos::ok)
      return {e, DemoPlace::display_screen};
    const ReadResult<DisplayScreen> screen = read_display_screen(bytes);
    if (!screen) return {kDamagedFile, DemoPlace::display_screen};
    fields += screen->fields.size();
    if (fields > kMaxDemoFields) return {kBeyondLimits, DemoPlace::display_screen};
    loaded.screens.push_back(screen->fields);
  }
  std::size_t form_lines = 0;
  for (const std::string& name : names_of(form_names)) {
    std::vector<std::string> lines;
    if (const DosStatus e = read_lines(folder, name + ".frm", lines); e != dos::ok)
      return {e, DemoPlace::print_form};
    form_lines += lines.size();
    if (form_lines > kMaxDemoFormLines) return {kBeyondLimits, DemoPlace::print_form};
    loaded.forms.push_back(std::move(lines));
  }
  return {};
}

// Counts contents only, without the overhead of the strings and vectors. A field counts its name
// and three ints, so a name of 5 characters makes 17 bytes where an int has 4.
std::size_t section_bytes(const DemoSection& section) {
  std::size_t bytes = 0;
  for (const std::string& line : section.script) bytes += line.size();
  for (const auto& screen : section.screens) {
    for (const ScreenField& field : screen) bytes += field.name.size() + 3 * sizeof(int);
  }
  for (const auto& form : section.forms) {
    for (const std::string& line : form) bytes += line.size();
  }
  return bytes;
}

}  // namespace kor9
