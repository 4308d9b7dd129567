// The extras menu: the scene replay, the gallery and the way back to the title.
#include "host/Text.h"
#include "platform/frame/InputState.h"
#include "screens/Screen.h"

namespace {

// Shows a base picture with three buttons whose hover and pressed faces are laid over it. The
// build loads the parts and prepares the fade, the hit areas are then taken from the loaded hover
// faces, and the hover update swaps faces by the selected id. The names follow ExtrasMenuPart,
// with a pressed face directly after its hover face.
constexpr const char* kMenuPartNames[EXTRAS_MENU_PART_COUNT] = {"base",   "sct_reply", "clc_reply", "sct_cg",
                                                                "clc_cg", "sct_rtn",   "clc_rtn"};

struct MenuButton {
  uint32_t hitId;
  uint32_t hoverPart;  // its pressed face is the next part
};
constexpr MenuButton kMenuButtons[] = {
    {HIT_EXTRAS_REPLAY, EXTRAS_MENU_REPLAY},
    {HIT_EXTRAS_GALLERY, EXTRAS_MENU_GALLERY},
    {HIT_EXTRAS_RETURN, EXTRAS_MENU_RETURN},
};

}  // namespace

void CScreen::BuildExtrasMenu(host::Window*, uint32_t startMode, uint8_t fadeFrames) {
  BeginExtrasBuild();
  // A start mode outside the table falls back to the layout of mode 0.
  const char* group = LayoutGroup(LAYOUT_GALLERY, startMode < kStartModeCount ? startMode : 0);
  for (uint32_t i = 0; i < EXTRAS_MENU_PART_COUNT; ++i) {
    ReleaseExtrasPart(Extras.menu[i]);
    LoadSysPart(Extras.menu[i], group, kMenuPartNames[i]);
  }
  ShowExtrasPart(Extras.menu[EXTRAS_MENU_BASE], Z_EXTRAS_BASE);
  FinishExtrasBuild(fadeFrames);
}

void CScreen::RegisterExtrasMenuHits(host::Window*, CInputState* input) {
  if (!input) return;
  // The hover face's rectangle is the button's area.
  for (const MenuButton& button : kMenuButtons) input->AddHitImage(button.hitId, &Extras.menu[button.hoverPart].Image, false);
}

// Both faces of a button come down before one is put up, so a button that loses the selection
// returns to the base picture. Without input the selected id is 0, which matches no button.
void CScreen::UpdateExtrasMenuHover(host::Window* window, CInputState* input) {
  const bool pressed = DecideHeldOrReleased(input);
  const int32_t selected = input ? input->GetSelectedId() : 0;
  for (const MenuButton& button : kMenuButtons) {
    CImagePart& hover = Extras.menu[button.hoverPart];
    CImagePart& down = Extras.menu[button.hoverPart + 1];
    ReleaseSprite(&hover.SpriteId);
    ReleaseSprite(&down.SpriteId);
    if (selected == static_cast<int32_t>(button.hitId)) ShowExtrasPart(pressed ? down : hover, Z_EXTRAS_PICTURE);
  }
  MainScene.Render(window);
}

void CScreen::ReleaseExtrasMenu(host::Window*, CInputState* input) {
  ClearScenes();
  for (CImagePart& part : Extras.menu) ReleaseExtrasPart(part);
  // The pictures are released even without input; just the hit areas need it.
  if (!input) return;
  for (const MenuButton& button : kMenuButtons) input->RemoveHitArea(button.hitId);
}
