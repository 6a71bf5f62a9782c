#include "sort/print_form_text.h"

#include "common/formats/print_form_file.h"

namespace kor9 {

ReadResult<PrintFormText> read_print_form_text(std::string_view bytes) {
  const ReadResult<PrintFormHeader> header = read_print_form_header(bytes);
  if (!header) return ReadResult<PrintFormText>::refuse(header.reason);
  if (header->page_length < 1)
    return ReadResult<PrintFormText>::refuse("the page length " + std::to_string(header->page_length) +
                                             " is below 1");
  PrintFormText form;
  // The marker search needs something to look for; the form check takes an
  // empty marker as "@", and so does the printing.
  form.marker = header->marker.empty() ? std::string(kDefaultMarker) : header->marker;
  form.page_length = header->page_length;
  form.lines = print_form_body_lines(bytes);
  return ReadResult<PrintFormText>::accept(std::move(form));
}

}  // namespace kor9
