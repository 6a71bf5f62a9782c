/*
 * Converts a field's whole name, label ending included, from CP437 to UTF-8.
 */
#include "common/column_name.h"

#include "platform/cp437.h"

namespace kor9 {

std::string column_name(const ScreenField& field) {
  std::string name;
  append_cp437_as_utf8(name, field.name);
  return name;
}

}  // namespace kor9
