// Names of the game's state handlers for the player's trace.
#include <string>
#include <utility>
#include <vector>

#include "game/Game.h"
#include "program/OpcodeTable.h"
#include "tools/player/HeadlessPlayer.h"

namespace player {
namespace {

// Takes the pointer and its text from the same word, so a traced name cannot drift from the member
// it stands for: a renamed handler stops this table compiling until its entry is renamed too. It
// is undefined again after the table.
#define STATE(name) {&CGame::name, #name}

// Pairs each known handler with its trace name. It is a plain list searched from the front because
// pointers to members can be compared for equality but have no ordering to sort by or key a map
// with. The order of entries therefore counts: where a handler appears twice, the earlier name is
// the one reported.
const std::vector<std::pair<StateHandler, std::string>>& StateTable() {
  // The lambda runs once, on the first call, and later calls reuse the finished table. Building it
  // on demand also means it does not depend on the order in which static objects of other source
  // files are set up.
  static const std::vector<std::pair<StateHandler, std::string>> table = [] {
    // The states that are not opcodes are listed by hand. A new CGame state needs a line here to
    // be named in the trace; without it nothing fails to build, and the state is reported as "?".
    std::vector<std::pair<StateHandler, std::string>> t = {
        STATE(StateTransition),
        STATE(StateLogo),
        STATE(StateLogoAnimation),
        STATE(StateLogoEnd),
        STATE(StateShowTitlePicture),
        STATE(StateTitleCrossFade),
        STATE(StateTitleBgm),
        STATE(StateShowTitleMenu),
        STATE(StateTitleMenu),
        STATE(StateVariant2FadeWait),
        STATE(StateVariant2TitleBgm),
        STATE(StateShowVariant2TitleMenu),
        STATE(StateVariant2TitleMenu),
        STATE(StateStartSelectFade),
        STATE(StateStartSelectFadeWait),
        STATE(StateStartSelectBgm),
        STATE(StateShowStartSelect),
        STATE(StateStartSelect),
        STATE(StateStartTransition),
        STATE(StateWaitTransition),
        STATE(StateWaitMaskedTransition),
        STATE(StateWaitPictures),
        STATE(StateScriptYield),
        STATE(PopStateAndRedisplay),
        STATE(StateShowNamedMessage),
        STATE(StateTypeNamedText),
        STATE(StateShowWholeNamedText),
        STATE(StateBeginMessageEndWait),
        STATE(StateMessageEndWait),
        STATE(StateShowMessage),
        STATE(StateOpenWindow),
        STATE(StateWaitWindowOpen),
        STATE(StateReshowMessage),
        STATE(StateTypeText),
        STATE(StateShowWholeText),
        STATE(StateBeginPageEndWait),
        STATE(StatePageEndWait),
        STATE(StateHideWindow),
        STATE(StateHiddenWindowWait),
        STATE(StateUnhideWindow),
        STATE(StateOpenChoices),
        STATE(StateShowChoices),
        STATE(StateChoiceSelect),
        STATE(StateCloseChoices),
        STATE(StateWait),
        STATE(StateShake),
        STATE(StateWaitMovie),
        STATE(StateChoiceScreenStart),
        STATE(StateChoiceScreenIntro),
        STATE(StateChoiceScreen),
        STATE(StateChoiceScreenEnd),
        STATE(StateDateEyecatchWait),
        STATE(StateEnding),
        STATE(StateEndingSlides),
        STATE(StateEndingFinished),
        STATE(StateBacklogOpen),
        STATE(StateBacklogOpenWait),
        STATE(StateBacklogToEnd),
        STATE(StateBacklog),
        STATE(StateBacklogClose),
        STATE(StateBacklogCloseWait),
        STATE(StateBacklogClosed),
        STATE(StateSimFadeThenResume),
        STATE(StateSimResultScreen),
        STATE(StateSimClose),
        STATE(StateSimCloseFade),
        STATE(StateSimCloseResetFade),
        STATE(StateSimEnd),
        STATE(StateFrameWait),
        STATE(StateSimPlaceShow),
        STATE(StatePlaceBlindOpen),
        STATE(StatePlaceMembersShow),
        STATE(StatePlaceMembersSound),
        STATE(StatePlaceMembersMove),
        STATE(StatePlaceEventStart),
        STATE(StatePlaceEventSound),
        STATE(StatePlaceEventAnime),
        STATE(StatePlaceComboStart),
        STATE(StatePlaceComboSound),
        STATE(StatePlaceComboAnime),
        STATE(StatePlaceResultStart),
        STATE(StatePlaceResultCount),
        STATE(StatePlaceResultClear),
        STATE(StatePlaceBlindCloseStart),
        STATE(StatePlaceBlindClose),
        STATE(StateSimProceedsShow),
        STATE(StateProceedsBlindOpen),
        STATE(StateProceedsCountStart),
        STATE(StateProceedsCount),
        STATE(StateProceedsRecord),
        STATE(StateProceedsRecordAnime),
        STATE(StateProceedsBlindCloseStart),
        STATE(StateProceedsBlindClose),
        STATE(StateProceedsEnd),
        STATE(StateSimSalaryShow),
        STATE(StateSalaryBlindOpen),
        STATE(StateSalaryCountStart),
        STATE(StateSalaryCount),
        STATE(StateSalaryTotalStart),
        STATE(StateSalaryTotalCount),
        STATE(StateSalaryRating),
        STATE(StateSalaryPay),
        STATE(StateSalaryBlindCloseStart),
        STATE(StateSalaryBlindClose),
        STATE(StateSalaryEnd),
        STATE(StateCardSelectOpen),
        STATE(StateCardSelect),
        STATE(StateCardToChoice),
        STATE(StateCardConfirm),
        STATE(StateCardBack),
        STATE(StateSimSelectClose),
        STATE(StateScheduleOpen),
        STATE(StateScheduleSelect),
        STATE(StateCardToPlaceSelect),
        STATE(StatePlaceSelect),
        STATE(StatePlaceSelectClose),
        STATE(StateOkPopupOpen),
        STATE(StateOkPopup),
        STATE(StateCancelPopupOpen),
        STATE(StateCancelPopup),
        STATE(StateEmptyPopupOpen),
        STATE(StateEmptyPopup),
        STATE(StatePopupClose),
        STATE(StateOpenExtrasMenu),
        STATE(StateExtrasMenuIntro),
        STATE(StateExtrasMenu),
        STATE(StateOpenGallery),
        STATE(StateGalleryIntro),
        STATE(StateGallery),
        STATE(StateOpenGalleryWithTracks),
        STATE(StateGalleryWithTracksIntro),
        STATE(StateGalleryWithTracks),
        STATE(StateCgViewerIntro),
        STATE(StateCgViewer),
        STATE(StateCgViewerWithTracksIntro),
        STATE(StateCgViewerWithTracks),
        STATE(StateOpenMusicRoom),
        STATE(StateMusicRoomOpening),
        STATE(StateMusicRoom),
        STATE(StateBeginCloseMusicRoom),
        STATE(StateMusicRoomClosing),
        STATE(StateFinishMusicRoom),
        STATE(StateOpenReplayList),
        STATE(StateReplayListIntro),
        STATE(StateReplayList),
        STATE(StateOpenHiddenList),
        STATE(StateHiddenListIntro),
        STATE(StateHiddenList),
        STATE(StateMapScreenStart),
        STATE(StateMapScreenIntro),
        STATE(StateMapScreen),
        STATE(StateMapScreenExit),
        STATE(StateMapScreenEnd),
        STATE(StateConfigInGameIntro),
        STATE(StateConfigFromTitleIntro),
        STATE(StateConfigInGame),
        STATE(StateConfigFromTitle),
        STATE(StateConfigInGameExit),
        STATE(StateConfigInGameClose),
        STATE(StateReopenConfigInGame),
        STATE(StateReopenConfigFromTitle),
    };
    // Opcode handlers can be the current state as well, so they are added from the opcode tables
    // themselves and a new opcode needs no entry here. Slots without a handler are skipped before
    // their spec is read. A mnemonic "Message" becomes "Op_Message"; the prefix tells an opcode
    // from a state in the trace.
    for (const OpcodeEntry& e : kOpcodeTables.oneByte) {
      if (e.handler) t.emplace_back(e.handler, std::string("Op_") + e.spec->mnemonic);
    }
    // The second table follows the first, so a handler used in both keeps the name from the first.
    // Likewise, opcodes sharing one handler all show the mnemonic of the earliest entry, so the
    // name identifies the handler and not necessarily the exact opcode that ran.
    for (const OpcodeEntry& e : kOpcodeTables.second) {
      if (e.handler) t.emplace_back(e.handler, std::string("Op_") + e.spec->mnemonic);
    }
    return t;
  }();
  // The reference stays valid after the return because the table is static, and being const it
  // cannot be changed by a caller.
  return table;
}

#undef STATE

}  // namespace

// Only reads the game, so it can be called between frames without affecting the run; the
// playthrough recorder uses it that way to say where it got stuck. The result is a copy,
// independent of the table.
std::string StateName(const CGame& game) {
  // Handled before the search, so that no state at all stays distinct from a state the table
  // lacks.
  if (!game.CurrentState) return "none";
  for (const auto& [handler, name] : StateTable()) {
    if (handler == game.CurrentState) return name;
  }
  // Reached only after the whole table has been compared. An unlisted handler is not treated as an
  // error: the caller still gets a printable name, but two different unlisted states look alike.
  return "?";
}

}  // namespace player
