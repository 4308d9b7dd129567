/*
 * Builds the main menu and its keyboard shortcuts in code, each looked up by resource id. Only the
 * command number ties the two: 118 is both the settings item and Alt+C. The shortcut shown after a
 * tab is separate text, so change it together with the table.
 */
#include "resources/MenuResources.h"

#include "host/Messages.h"

namespace {

host::MenuItem Item(uint32_t id, const char* text) {
  host::MenuItem item;
  item.id = id;
  item.text = text;
  return item;
}

host::MenuItem Separator() {
  host::MenuItem item;
  item.separator = true;
  return item;
}

host::MenuItem Popup(const char* text, std::vector<host::MenuItem> items) {
  host::MenuItem popup;
  popup.text = text;
  popup.items = std::move(items);
  return popup;
}

}  // namespace

// Each call builds a new menu that the caller owns; an unknown id gives null.
std::unique_ptr<host::Menu> LoadMenuResource(uint16_t id) {
  if (id != kMainMenuId) return nullptr;
  return std::make_unique<host::Menu>(std::vector<host::MenuItem>{
      Popup("ファイル(&F)",
            {Item(135, "セーブ(&S)\tAlt + S"), Item(137, "ロード(&L)\tAlt + L"), Separator(),
             Item(118, "設定(&C)\tAlt + C"), Separator(), Item(130, "メッセージスキップ(&A)\tAlt + A"),
             Separator(), Item(131, "ウインドウを隠す(&H)\tAlt + H"), Item(119, "スクリーン切り替え(&F)\tF4"),
             Separator(), Item(132, "タイトルへ戻る(&T)\tAlt + T"), Item(1100, "最初からはじめる(&N)\tAlt + N"),
             Separator(), Item(103, "終了(&X)\tAlt + X")}),
      Popup("ヘルプ(&H)", {Item(116, "バージョン情報(&A)")}),
  });
}

bool LoadAcceleratorResource(uint16_t id, host::AcceleratorTable& table) {
  // An unknown id leaves the caller's table untouched.
  if (id != kMainAcceleratorsId) return false;
  using host::kModAlt;
  using host::kModShift;
  // Replaces the table's whole contents. Command 119 has two keys, F4 and Shift+Return, though its
  // menu text names only F4.
  table = {
      {kModAlt, 'C', 118}, {kModAlt, 'H', 131}, {kModAlt, 'X', 103},       {kModAlt, 'N', 1100},
      {kModAlt, 'T', 132}, {kModAlt, 'A', 130}, {0, host::VK_F4, 119},     {kModShift, host::VK_RETURN, 119},
      {kModAlt, 'S', 135}, {kModAlt, 'L', 137},
  };
  return true;
}
