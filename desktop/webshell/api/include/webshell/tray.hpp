#pragma once
// Status-bar icons with a menu.

#include "webshell/image.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace webshell {

struct MenuEntry {
  enum class Kind { Item, Separator };
  Kind kind = Kind::Item;
  std::string id;
  std::string title;
  bool enabled = true;
  std::optional<std::string> accelerator;

  static MenuEntry item(std::string id, std::string title) {
    return {Kind::Item, std::move(id), std::move(title), true, std::nullopt};
  }
  static MenuEntry separator() { return {Kind::Separator, {}, {}, true, std::nullopt}; }
};

enum class TrayEvent { Click, DoubleClick, Enter, Move, Leave };

class TrayIcon {
 public:
  virtual ~TrayIcon() = default;
  virtual std::string id() const = 0;
  // Setters may be called from any thread; webshell applies them on the main
  // thread in the order they were made.
  virtual void set_tooltip(std::string tooltip) = 0;
  virtual void set_title(std::optional<std::string> title) = 0;
  virtual void set_image(Image image) = 0;
  virtual void set_template(bool is_template) = 0;
};

struct TrayConfig {
  std::string id;
  std::vector<MenuEntry> menu;
  bool menu_on_left_click = true;
  Image image;
  bool is_template = false;
  std::string tooltip;
  std::optional<std::string> title;
  // Both handlers run on the main thread.
  std::function<void(const std::string& item_id)> on_menu_item;
  std::function<void(TrayEvent)> on_icon_event;
};

}  // namespace webshell
