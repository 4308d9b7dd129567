#pragma once
#include <cstdint>

#include "dialogs/SettingsPage.h"

class CInputState;
struct SettingsBlock;

// The page "追加データ", shown when the title's additional data is installed: whether the
// pictures come from the normal or the additional costume data (persistent flag 31).
class CSettingsPageExtraData : public CSettingsPage {
 public:
  intptr_t Create(host::Dialog* parent, uint16_t templateId, int32_t x, int32_t y, int32_t w,
                  int32_t h, CInputState* input, SettingsBlock* settings);

 private:
  void OnInitDialog(host::Dialog* dialog) override;
  void OnDestroy(host::Dialog* dialog) override;

  SettingsBlock* settings_ = nullptr;
};

constexpr uint16_t kSettingsPageExtraDataTemplate = 141;
// The persistent flag of the costume choice.
constexpr int kExtraCostumeFlag = 31;
