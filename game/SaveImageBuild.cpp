// The save image of a save point: every block of the game's state, copied into the fixed
// record that a save writes as it is.
#include <algorithm>
#include <cstring>
#include <string>

#include "game/Game.h"
#include "host/Text.h"
#include "records/FixedText.h"

namespace {

static_assert(kSavedFlagCount == kNormalFlagCount && kSavedLabelFlagCount == kLabelCount,
              "the image holds the flags whole");

// The first entries of a list, as many as the block holds; the rest of the block zero, so
// that the same state always gives the same bytes.
template <typename T, size_t N>
uint32_t StoreCounted(const std::vector<T>& from, T (&to)[N]) {
  const size_t n = std::min(from.size(), N);
  std::copy_n(from.begin(), n, to);
  std::fill(to + n, to + N, T{});
  return static_cast<uint32_t>(n);
}

}  // namespace

void CGame::BuildSaveImage(host::Window* window, const std::string& titleSjis) {
  SaveImageRecord& image = SaveImage;
  // A list longer than its block is cut, after the box that names it.
  auto warnWhenCut = [&](size_t size, size_t capacity, const char* captionUtf8) {
    if (size <= capacity) return;
    InputState.ShowMouseCursor();
    MessageBox.Show(window, kMessageBoxTemplate, &InputState, SJ("固定サイズオーバー"),
                    host::Utf8ToSjis(captionUtf8));
  };

  CopyFixedText(image.tag, kSaveTag);
  CopyFixedText(image.productTag, kSaveProductTag);
  CopyFixedText(image.version, kSaveVersionText);
  CopyFixedText(image.title, titleSjis);
  CopyFixedText(image.chapterComment, ChapterComment);
  image.position = ScriptPosition;
  CopyFixedText(image.position.labelName, FixedText(ScriptPosition.labelName));  // nothing of older names behind it
  image.startMode = StartMode;
  image.savePage = SavePage;
  image.startOverMark = StartOverMark;
  image.windowShown = WindowShown;

  warnWhenCut(ValueStack.size(), kSavedValueStackSize, "スタックデータ");
  image.valueStackCount = StoreCounted(ValueStack, image.valueStack);
  std::memcpy(image.normalFlags, NormalFlags, sizeof image.normalFlags);
  std::memcpy(image.labelFlags, LabelFlags, sizeof image.labelFlags);
  image.startModeAgain = StartMode;
  image.startPoint = StartPoint;
  image.secondStartValue = SecondStartValue;
  image.messageMode = MessageMode;
  image.joinMode = JoinMode;
  std::memset(image.padding0, 0, sizeof image.padding0);
  image.textAreaRect[0] = TextAreaRect.left;
  image.textAreaRect[1] = TextAreaRect.top;
  image.textAreaRect[2] = TextAreaRect.right;
  image.textAreaRect[3] = TextAreaRect.bottom;
  image.textAreaColour = TextAreaColor;
  image.messageBuffers = MessageBuffers;

  warnWhenCut(Choices.size(), kSavedChoiceCount, "選択肢データ");
  image.choiceCount = StoreCounted(Choices, image.choices);
  image.mapPointCount = StoreCounted(MapPoints, image.mapPoints);  // cut without a box
  image.mapMove = MapMoveRec;
  warnWhenCut(CallStack.size(), kSavedCallCount, "コールデータ");
  image.callCount = StoreCounted(CallStack, image.calls);

  Screen.ExportDisplayState(&image.pictures[0], &image.pictures[1], &image.pictures[2], image.dateOverlayNames[0]);
  std::string name;
  SoundManager.GetBGMName(name);
  CopyFixedText(image.bgmName, name);
  SoundManager.GetVoiceName(name);
  CopyFixedText(image.voiceName, name);
  SoundManager.GetSpeakerName(name);
  CopyFixedText(image.speakerName, name);
  CopyFixedText(image.heroSurname, FixedText(HeroSurname));
  CopyFixedText(image.heroGivenName, FixedText(HeroGivenName));
}
