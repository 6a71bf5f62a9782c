#pragma once
// Reading back what a print made, for the printer tests of every kind: a
// whole file, a command's output (pdftotext, pdfinfo), a PDF's page count.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace kor9::printed {

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The standard output of a shell command.
inline std::string output_of(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) return out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) out.append(buffer, n);
  return out;
}

// pdftotext -layout's text of a PDF file.
inline std::string pdf_text(const std::filesystem::path& pdf) {
  return output_of("pdftotext -layout -enc UTF-8 '" + pdf.string() + "' -");
}

// The page count pdfinfo gives, or -1.
inline int pdf_page_count(const std::filesystem::path& pdf) {
  const std::string info = output_of("pdfinfo '" + pdf.string() + "'");
  const auto at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

}  // namespace kor9::printed
