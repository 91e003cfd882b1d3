// The two menu bars as tables: popups with their items, ids, separators and hints.
#pragma once

#include <string_view>
#include <vector>

namespace kq {

// One entry of a popup: a command (id > 0) or a separator (id 0, empty text).
struct MenuItem {
  std::string_view text;  // with '&' accelerators, as the menu shows them
  int id;
};

struct MenuPopup {
  std::string_view text;
  int id;  // 0 when the popup has no hint of its own
  std::vector<MenuItem> items;
};

// The simple menu (shown at start) and the advanced menu.
const std::vector<MenuPopup>& SimpleMenu();
const std::vector<MenuPopup>& AdvancedMenu();

}  // namespace kq
