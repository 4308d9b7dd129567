/*
 * Shows one persistent flag of the settings copy as a pair of buttons when the page opens and
 * writes the choice back when it closes.
 */
#include "dialogs/SettingsPageExtraData.h"

#include "platform/DialogControls.h"
#include "records/SettingsRecords.h"

namespace {
constexpr uint32_t kNormalCostume = 1046;
constexpr uint32_t kExtraCostume = 1047;
}  // namespace

intptr_t CSettingsPageExtraData::Create(host::Dialog* parent, uint16_t templateId, int32_t x,
                                        int32_t y, int32_t w, int32_t h, CInputState* input, SettingsBlock* settings) {
  settings_ = settings;
  return CreatePage(parent, templateId, x, y, w, h, input);
}

void CSettingsPageExtraData::OnInitDialog(host::Dialog* dialog) {
  // Any nonzero flag selects the extra costume; closing the page then stores it as 1.
  DlgSetChecked(dialog, settings_->PersistentFlags[kExtraCostumeFlag] != 0 ? kExtraCostume : kNormalCostume);
}

void CSettingsPageExtraData::OnDestroy(host::Dialog* dialog) {
  int32_t& flag = settings_->PersistentFlags[kExtraCostumeFlag];
  // With neither button checked the flag keeps its value.
  if (DlgIsChecked(dialog, kNormalCostume)) flag = 0;
  else if (DlgIsChecked(dialog, kExtraCostume)) flag = 1;
}
