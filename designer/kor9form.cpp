/*
 * Builds one Designer on the machine and hands it to the menus.
 */
#include "designer/kor9form.h"

#include "designer/designer.h"
#include "designer/menus.h"

namespace kor9 {

void run_kor9form(Machine& machine) {
  Designer designer(machine);
  run_designer_menus(designer);
}

}  // namespace kor9
