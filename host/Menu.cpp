/*
 * Finds menu items by command id in a tree of popups and reads or changes their states. The
 * setters share one lookup with the queries and call the observer only when a value really
 * changes, so setting the same state twice notifies once at most.
 */
#include "host/Menu.h"

namespace host {
namespace {

template <typename Item>
Item* FindIn(std::vector<Item>& items, uint32_t id) {
  for (auto& item : items) {
    // Separators and items with children never match, as they carry no command. The search goes
    // depth first, so the first of two equal ids wins.
    if (!item.separator && item.items.empty() && item.id == id) return &item;
    if (Item* found = FindIn(item.items, id)) return found;
  }
  return nullptr;
}

}  // namespace

MenuItem* Menu::FindMutable(uint32_t id) { return FindIn(popups_, id); }

const MenuItem* Menu::Find(uint32_t id) const { return const_cast<Menu*>(this)->FindMutable(id); }

bool Menu::SetEnabled(uint32_t id, bool enabled) {
  MenuItem* item = FindMutable(id);
  if (!item) return false;
  if (item->enabled != enabled) {
    item->enabled = enabled;
    if (observer_) observer_(*item);
  }
  return true;
}

bool Menu::SetChecked(uint32_t id, bool checked) {
  MenuItem* item = FindMutable(id);
  if (!item) return false;
  if (item->checked != checked) {
    item->checked = checked;
    if (observer_) observer_(*item);
  }
  return true;
}

bool Menu::IsEnabled(uint32_t id) const {
  const MenuItem* item = Find(id);
  return item && item->enabled;
}

bool Menu::IsChecked(uint32_t id) const {
  const MenuItem* item = Find(id);
  return item && item->checked;
}

}  // namespace host
