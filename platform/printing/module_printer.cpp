/*
 * Hands a run's calls on to a printer that a shared library makes. start_run loads the library
 * when there is no printer yet and keeps both for later runs; send and end_run use the printer
 * unchecked, so a start_run that got past loading must come first. What the inner printer noticed
 * while starting or ending a run is passed on by told.
 */
#include "platform/printing/module_printer.h"

#include <dlfcn.h>

#include <ostream>
#include <string>
#include <utility>

#include "platform/dos_error.h"
#include "platform/file_failures.h"
#include "platform/installed_files.h"
#include "platform/notes_after_screen.h"
#include "platform/shown_text.h"

namespace kor9 {

void ModulePrinter::ModuleCloser::operator()(void* module) const { ::dlclose(module); }

std::vector<std::filesystem::path> ModulePrinter::print_module_paths() {
  std::vector<std::filesystem::path> paths;
  if (const std::filesystem::path folder = executable_folder(); !folder.empty()) {
    paths.push_back((folder / KOR9_PRINT_MODULE_FROM_PROGRAMS / print_module_file).lexically_normal());
  }
  paths.push_back(std::filesystem::path(KOR9_PRINT_MODULE_INSTALLED) / print_module_file);
  return paths;
}

ModulePrinter::ModulePrinter(ModulePrinterRequest request, ErrorSink*& errors,
                             std::vector<std::filesystem::path> module_paths)
    : Printer(errors),
      errors_(errors),
      request_(std::move(request)),
      module_paths_(std::move(module_paths)) {}

ModulePrinter::~ModulePrinter() = default;

namespace {

using LoadedModule = std::unique_ptr<void, ModulePrinter::ModuleCloser>;

// The first of paths that loads and exports symbol, with the symbol; nothing
// (and why, for each path, in reasons) when none does.
LoadedModule load_module(const std::vector<std::filesystem::path>& paths, const char* symbol, void*& found,
                         std::string& reasons) {
  for (const std::filesystem::path& path : paths) {
    // The libraries it brings stay once loaded: cairo and fontconfig keep
    // caches and handlers of their own that are not made to be unloaded.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (module == nullptr) {
      // Each reason brings its own separator, so the whole text can follow straight after the
      // trace's message.
      reasons += "; ";
      reasons += ::dlerror();
      continue;
    }
    // Held from here on, so that a library without the symbol is closed again when the loop goes
    // on to the next path.
    LoadedModule loaded(module);
    found = ::dlsym(module, symbol);
    if (found == nullptr) {
      reasons += "; " + path.string() + ": no " + symbol;
      continue;
    }
    return loaded;
  }
  return nullptr;
}

}  // namespace

std::string default_print_queue() {
  std::string reasons;
  void* found = nullptr;
  // Must stay in scope during the call below, as found points into the library.
  const LoadedModule module =
      load_module(ModulePrinter::print_module_paths(), module_default_queue, found, reasons);
  std::string queue;
  // Whatever a failed call left in queue is dropped, so that failure reads as no queue.
  if (module && !reinterpret_cast<DefaultPrintQueue>(found)(queue)) queue.clear();
  return queue;
}

DosStatus ModulePrinter::load() {
  std::string reasons;
  void* found = nullptr;
  if (LoadedModule loaded = load_module(module_paths_, module_printer_maker, found, reasons)) {
    // Set only on success: after a failed load printer_ stays null, and the next start_run tries
    // the paths again.
    printer_.reset(reinterpret_cast<MakeModulePrinter>(found)(request_, errors_));
    module_ = std::move(loaded);
    return dos::ok;
  }
  if (std::ostream* trace = trace_from_environment()) {
    *trace << "kor9: DOS error " << dos::device_unavailable.number() << ": the print module cannot be loaded"
           << shown_text(reasons) << '\n'
           << std::flush;
  }
  return dos::device_unavailable;
}

DosStatus ModulePrinter::start_run(std::string_view title) {
  if (!printer_) {
    if (const DosStatus error = load(); error != dos::ok) return error;
  }
  // The module's printer cuts label strips by the form's length too.
  printer_->form_lines_ = form_lines();
  return told(printer_->start_run(title));
}

// The argument is the finished call's result, so that call's notices are already in the list. The
// exchange empties it, and a notice is thus told once, whether the call failed or not.
DosStatus ModulePrinter::told(DosStatus error) const {
  for (const std::string& notice : std::exchange(printer_->notices_, {}))
    note_after_screen("kor9: " + notice);
  return error;
}

DosStatus ModulePrinter::send(std::string_view bytes, std::size_t& sent) {
  return printer_->send(bytes, sent);
}

DosStatus ModulePrinter::end_run() { return told(printer_->end_run()); }

}  // namespace kor9
