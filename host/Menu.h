#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace host {

// A menu bar as data: popups of items addressed by command id. The real backend draws it;
// the game only reads and changes the enabled and checked states.
struct MenuItem {
  uint32_t id = 0;           // command id; 0 for separators and popups
  std::string text;          // UTF-8, '&' marks the mnemonic, '\t' starts the shortcut text
  bool separator = false;
  bool enabled = true;
  bool checked = false;
  std::vector<MenuItem> items;  // the items of a popup
};

class Menu {
 public:
  explicit Menu(std::vector<MenuItem> popups) : popups_(std::move(popups)) {}

  const std::vector<MenuItem>& Popups() const { return popups_; }

  // Both return false when no item has the id.
  bool SetEnabled(uint32_t id, bool enabled);
  bool SetChecked(uint32_t id, bool checked);
  // An unknown id reads as greyed and unchecked.
  bool IsEnabled(uint32_t id) const;
  bool IsChecked(uint32_t id) const;
  const MenuItem* Find(uint32_t id) const;

  // Told of every state change, so a view can follow.
  void SetObserver(std::function<void(const MenuItem&)> observer) { observer_ = std::move(observer); }

 private:
  MenuItem* FindMutable(uint32_t id);

  std::vector<MenuItem> popups_;
  std::function<void(const MenuItem&)> observer_;
};

}  // namespace host
