#pragma once
// The maintenance mode: the activity under way, named in the headings.
#include <string_view>

namespace kor9 {

enum class MaintenanceMode { add, review, change };

// "ADD", "REVIEW" or "CHANGE".
constexpr std::string_view mode_word(MaintenanceMode mode) {
  switch (mode) {
    case MaintenanceMode::add:
      return "ADD";
    case MaintenanceMode::review:
      return "REVIEW";
    case MaintenanceMode::change:
      return "CHANGE";
  }
  return "";
}

// Row 25 of the maintenance screens.
inline constexpr const char* return_to_maintenance_menu = "F1: Return to Data File Maintenance Menu";

}  // namespace kor9
