#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/AboutDialog.h"
#include "dialogs/DebugWindow.h"
#include "dialogs/SaveListDialog.h"
#include "dialogs/SettingsDialog.h"
#include "game/Flags.h"
#include "game/ScriptFile.h"
#include "game/SettingsBlock.h"
#include "graphics/Image.h"
#include "platform/DebugLog.h"
#include "platform/FrameTimer.h"
#include "platform/MoviePlayer.h"
#include "platform/frame/AppFrame.h"
#include "platform/frame/InputState.h"
#include "platform/frame/MessageBox.h"
#include "records/SaveImage.h"
#include "records/ScriptRecords.h"
#include "screens/Screen.h"
#include "sound/SoundManager.h"

namespace host {
class Window;
}

class CGame;
struct OpcodeTables;

// A per-frame handler: true when this frame's work is done, false when it installed a
// handler that must run in the same frame.
using StateHandler = bool (CGame::*)(host::Window*);

// The six game menu items, in menu-state order.
enum GameMenuItem : uint32_t {
  MENU_SAVE = 135,
  MENU_LOAD = 137,
  MENU_SKIP = 130,
  MENU_HIDE = 131,
  MENU_TITLE = 132,
  MENU_START_OVER = 1100,
};

// The debug options, indexes into CGame::DebugOptions.
enum DebugOption : uint32_t {
  DEBUG_WINDOW = 0,
  LABEL_JUMP = 1,
  LABEL_LOG = 2,
  FLAG_LOG = 3,
  IMAGE_LOG = 4,
};

// A screen shake the script asked for: direction 0 none, 1 vertical, 2 horizontal.
struct ShakeSettingsRecord {
  uint32_t direction = 0;
  uint32_t amplitude = 0;
  int32_t counter = 0;
};

// The transition the next screen update uses: frames 0 leaves the count to the settings.
struct TransitionSettingsRecord {
  uint32_t frames = 0;
  uint32_t masked = 0;  // 1: a wipe through the named mask
  uint8_t maskParam = 0;
  uint32_t second = 0;
  std::string maskName;
};

// Enabled state of the six game menu items, in the order above.
struct MenuStateRecord {
  uint8_t enabled[6] = {};
};

// Which of the six game menu items may be enabled (1) at all; disabling always works.
struct MenuMasksRecord {
  uint8_t save = 1;
  uint8_t load = 1;
  uint8_t skip = 1;
  uint8_t hide = 1;
  uint8_t title = 1;
  uint8_t startOver = 1;
};

// Skip mode and the decide click that ended it, and the resume flag of a load.
struct SkipStateRecord {
  uint8_t skipMode = 0;      // 1 = on
  uint8_t clickPending = 0;  // a decide click ended skip mode and is still to be taken as a click
  uint8_t decideHeld = 0;    // that click's button or key is still down
  uint8_t spare = 0;
  uint8_t resume = 0;        // the typewriter is passed over once after a load
};

// The one game object: owner of every long-lived part and of all game state. Its member
// functions are defined by the subsystem each belongs to (game/, screens/, simulation/).
class CGame : public CAppFrame {
 public:
  CGame();
  ~CGame() override;

  bool Frame(host::Window* window) override;

  // ---- Game object (game/Game.cpp) ----
  bool Init(host::Window* window);
  bool InitGame(host::Window* window, uint32_t width, uint32_t height);
  void EnterFirstState();
  // The default hero names of the StartMode.
  void SetDefaultHeroNames();
  void Paint(host::Window* window);
  void ResetGameState();
  bool OnClose(host::Window* window);
  void Shutdown();

  // ---- Movie player (platform/MoviePlayer.cpp) ----
  // The first member: while it holds a movie (a non-zero duration), Paint draws nothing.
  CMoviePlayer MoviePlayer;

  // ---- State machine (game/StateMachine.cpp) ----
  void FadeThen(uint32_t frames, StateHandler next);
  void FadeColorThen(uint32_t colour, uint32_t frames, StateHandler next);
  bool StateTransition(host::Window* window);
  bool PopStateAndRedisplay(host::Window* window);
  static uint8_t FadeFrameCount(uint32_t frames);

  // ---- Menu commands and menu state (game/MenuCommands.cpp) ----
  void EnableSaveMenu(bool enable);
  void EnableLoadMenu(bool enable);
  void EnableSkipMenu(bool enable);
  void EnableHideMenu(bool enable);
  void EnableTitleMenu(bool enable);
  void EnableStartOverMenu(bool enable);
  // The six items together (each enabled only where its mask allows).
  void EnableAllGameMenus(bool enable);
  void PushMenuState();
  void PopMenuState();
  void ToggleSkip();
  void OnDecideDown();
  void OnDecideUp();
  bool CheckPadHotkeys(host::Window* window);
  void ToggleScreenMode(host::Window* window);
  void ApplyTextSettings(host::Window* window);
  void DebugJumpToLabel(uint16_t label);
  void OpenSettingsDialog(host::Window* window, uint32_t page);
  void OpenSaveListDialog(host::Window* window, bool save);
  void ShowAboutDialog(host::Window* window);
  void ToggleHideWindow(host::Window* window);
  // A new game (game/NewGame.cpp): after the question when ask and the settings want
  // it, the story from label 0 after a fade from black.
  void StartOver(host::Window* window, bool ask);

  // ---- Saves (game/SaveImage*.cpp, game/SaveSlots.cpp, game/LoadGame.cpp, game/LoadStates.cpp) ----
  // Fills every block but the thumbnail from the game as it is now; titleSjis names the
  // save in the save screens.
  void BuildSaveImage(host::Window* window, const std::string& titleSjis);
  // The thumbnail of the screen, then the image written whole (replacing the file only
  // when complete); false when the file could not be written.
  bool WriteSaveFile(host::Window* window, const std::string& path);
  // True when the slot was written; a failure is shown to the player and leaves the old
  // file and the last-slot records as they were. No save point built yet: nothing to write.
  bool SaveToSlot(host::Window* window, uint32_t slot);
  // True when the slot was loaded: the game then resumes through the load's states. A file
  // that is refused leaves the running game untouched.
  bool LoadFromSlot(host::Window* window, uint32_t slot);
  bool LoadSaveFile(host::Window* window, const std::string& path);
  // The same for an image read from a slot file; its texts are cut inside their fields.
  bool LoadSaveImage(host::Window* window, SaveImageRecord& image);
  bool StatePostLoadFade(host::Window* window);
  bool StatePostLoadWait(host::Window* window);
  bool StateResumeAfterLoad(host::Window* window);

  // The save and load screens (game/SaveLoadScreens.cpp): the openers of the message
  // window's buttons, of the title and of both config screens, their intro and loop
  // states, and the ways back.
  void OpenSaveScreen(host::Window* window);
  void OpenLoadScreen(host::Window* window);
  void OpenLoadScreenFromTitle(host::Window* window);
  void OpenSaveScreenFromConfig(host::Window* window);
  void OpenLoadScreenFromConfig(host::Window* window);
  void OpenLoadScreenFromTitleConfig(host::Window* window);
  bool StateSaveIntro(host::Window* window);
  bool StateLoadIntro(host::Window* window);
  bool StateLoadFromTitleIntro(host::Window* window);
  bool StateSaveFromConfigIntro(host::Window* window);
  bool StateLoadFromConfigIntro(host::Window* window);
  bool StateLoadFromTitleConfigIntro(host::Window* window);
  bool StateSaveScreen(host::Window* window);
  bool StateLoadScreen(host::Window* window);
  bool StateLoadFromTitleScreen(host::Window* window);
  bool StateSaveFromConfigScreen(host::Window* window);
  bool StateLoadFromConfigScreen(host::Window* window);
  bool StateLoadFromTitleConfigScreen(host::Window* window);
  bool StateSaveLoadExitToGame(host::Window* window);
  bool StateSaveLoadExitToConfig(host::Window* window);
  bool StateLoadFromTitleConfigClose(host::Window* window);
  // The last slot saved by hand in this StartMode, 0..99: the slot of the NEW mark.
  uint32_t LastSavedSlot() const;

  SaveImageRecord SaveImage{};  // the last save point's image
  std::string ChapterComment;   // Shift-JIS, set by the script

  // ---- Logo, title and start select (game/LogoStates.cpp, game/TitleStates.cpp,
  //      game/StartPointTitleStates.cpp, game/StartSelectStates.cpp, game/TitleReturns.cpp) ----
  // The first state: the six game items greyed, then the logo.
  void InstallInitialState();
  bool StateLogo(host::Window* window);
  bool StateLogoAnimation(host::Window* window);
  bool StateLogoEnd(host::Window* window);
  // The title of the StartMode is built again from its picture on.
  void BeginTitle(host::Window* window);
  bool StateShowTitlePicture(host::Window* window);
  bool StateTitleCrossFade(host::Window* window);
  bool StateTitleBgm(host::Window* window);
  bool StateShowTitleMenu(host::Window* window);
  bool StateTitleMenu(host::Window* window);
  // The title is released and the way back to it (menu item Title) opened.
  void CloseTitleScreen(host::Window* window);
  // The start-point title straight from the start select.
  void StateOpenVariant2Title(host::Window* window);
  bool StateVariant2FadeWait(host::Window* window);
  bool StateVariant2TitleBgm(host::Window* window);
  bool StateShowVariant2TitleMenu(host::Window* window);
  bool StateVariant2TitleMenu(host::Window* window);
  void BeginStartSelect(host::Window* window);
  bool StateStartSelectFade(host::Window* window);
  bool StateStartSelectFadeWait(host::Window* window);
  bool StateStartSelectBgm(host::Window* window);
  bool StateShowStartSelect(host::Window* window);
  bool StateStartSelect(host::Window* window);
  void CloseStartSelectScreen(host::Window* window);
  // The game's sounds, window and overlays go and a fade to white leads to the title or to
  // the start select; the game itself (flags, script position) stays until a start or load.
  void ReturnToTitle(host::Window* window);
  void ReturnToStartSelect(host::Window* window);
  // A scene replay from the label after a fade from black; false, with nothing changed,
  // when the script has no such label.
  bool StartAtLabel(host::Window* window, uint32_t label);
  // The screens the title opens that come with their own parts of the game: the extras
  // (EnterExtrasMenu, EnterGallery, EnterHiddenList below), the load screen of the save
  // screens (OpenLoadScreenFromTitle) and the config screen (OpenConfigFromTitle).

  static constexpr uint32_t kUnlockLevelFlag = 28;  // persistent: the start points open, 0..4
  uint32_t TitleStartPoint = 0;  // the start point chosen on the StartMode 2 title, 0..4
  int32_t CurrentTrack = 0;      // the music room's track: the title's music makes it the title's

  // ---- Movie glue (game/MovieGlue.cpp) ----
  // The game's sounds stop, the six game items grey for the movie's length, and the movie
  // plays over the whole client area; false (everything restored) when it cannot start.
  bool StartMovie(const std::string& path);
  // Asked once a frame: the end of the movie or a decide press stops it (true).
  bool IsMovieDone();
  bool StopMovie();

  // ---- Backlog (game/BacklogStates.cpp) ----
  // Over the interrupted state, its menu items kept; the states below show the pages read,
  // scroll them, replay their voices and return with the page's voice prepared again.
  void OpenBacklog(host::Window* window);
  bool StateBacklogOpen(host::Window* window);
  bool StateBacklogOpenWait(host::Window* window);
  bool StateBacklogToEnd(host::Window* window);
  bool StateBacklog(host::Window* window);
  bool StateBacklogClose(host::Window* window);
  bool StateBacklogCloseWait(host::Window* window);
  bool StateBacklogClosed(host::Window* window);
  // The keys, buttons and wheel of one frame applied to BacklogTop.
  void ScrollBacklog(int32_t decidedId);

  int32_t BacklogTop = 0;  // the record on the top row; the rows below show older ones
  // The voice prepared when the backlog opened (voice, speaker and group only).
  BacklogRecord BacklogVoiceRecord;

  // ---- Script VM (game/Vm*.cpp, game/Flags.cpp) ----
  // The instructions it runs: every subsystem's handlers, which the program hands over
  // (program/OpcodeTable.h). Without them a script ends at its first instruction.
  void SetOpcodeTables(const OpcodeTables* tables) { opcodeTables_ = tables; }
  bool LoadScript(const char* path);
  // Installs the handler of the next instruction (none at the end of the code).
  bool FetchNextOpcode();
  // The common steps of an instruction handler: whether it acts (ExecFlag := 1 after),
  // and going on with the next instruction.
  bool TakeExecFlag() {
    const bool acts = ExecFlag == 1;
    ExecFlag = 1;
    return acts;
  }
  bool ContinueScript() {
    FetchNextOpcode();
    return false;
  }
  // The box of a failing instruction; caption is the instruction's name (Shift-JIS).
  void ShowScriptError(host::Window* window, const std::string& textSjis, const std::string& captionSjis);
  // The same for stack, call-stack and branch-position errors: hidden with LABEL_JUMP.
  void ShowStackError(host::Window* window, const std::string& textSjis, const std::string& captionSjis);
  // One flag-log or label-log line, after the position line (only while that log is on).
  void WriteFlagLog(uint32_t option, const char* formatSjis, ...);
  // The range check of a flag or label number, made before the skip test: false after
  // the box "指定番号不良" (then ExecFlag := 1) when n is not below limit.
  bool CheckScriptNumber(host::Window* window, uint32_t n, uint32_t limit, const std::string& captionSjis);
  void PushCallAndJump(uint32_t label);
  // The title a save point of this kind gives its save image.
  std::string SavePointTitle(uint8_t kind) const;
  void MarkRead(uint32_t label, uint16_t entry);
  bool IsRead(uint32_t label, uint16_t entry) const;
  int32_t GetPersistentFlag(uint32_t n) const;
  void SetPersistentFlag(uint32_t n, int32_t value);
  void ResetScriptState();
  bool StateScriptYield(host::Window* window);

  bool Op_Nop(host::Window* window);
  bool Op_Push(host::Window* window);
  bool Op_POP_BACK(host::Window* window);
  bool Op_PushFlag(host::Window* window);
  bool Op_PopFlag(host::Window* window);
  bool Op_PushPerFlag(host::Window* window);
  bool Op_PopPerFlag(host::Window* window);
  bool Op_ADD(host::Window* window);
  bool Op_SUB(host::Window* window);
  bool Op_EQUAL(host::Window* window);
  bool Op_GREATER(host::Window* window);
  bool Op_LESS(host::Window* window);
  bool Op_AND(host::Window* window);
  bool Op_OR(host::Window* window);
  bool Op_NOT(host::Window* window);
  bool Op_IFTRUE(host::Window* window);
  bool Op_IFFALSE(host::Window* window);
  bool Op_GoLabel(host::Window* window);
  bool Op_CallLabel(host::Window* window);
  bool Op_Ret(host::Window* window);
  bool Op_maximum(host::Window* window);
  bool Op_minimum(host::Window* window);
  bool Op_absolute(host::Window* window);
  bool Op_PushLabelFlag(host::Window* window);
  bool Op_LabelHeader(host::Window* window);
  bool Op_SavePoint(host::Window* window);
  bool Op_Line(host::Window* window);
  bool Op_maximumindex(host::Window* window);
  bool Op_minimumindex(host::Window* window);
  bool Op_callbranch(host::Window* window);
  bool Op_gobranch(host::Window* window);
  bool Op_ErrorMessage(host::Window* window);
  bool Op_stack_dup(host::Window* window);
  bool Op_stack_swap(host::Window* window);
  bool Op_multiply(host::Window* window);
  bool Op_divide(host::Window* window);
  bool Op_Reserved(host::Window* window);
  bool Op_Reserved1(host::Window* window);
  bool Op_PassThrough(host::Window* window);
  bool Op_random(host::Window* window);

  CScriptFile Script;
  std::vector<int32_t> ValueStack;
  int32_t NormalFlags[kNormalFlagCount] = {};
  int32_t LabelFlags[kLabelCount] = {};
  std::vector<CallRecord> CallStack;
  std::vector<std::string> CallNameStack;
  ScriptPositionRecord ScriptPosition;
  // Plain instructions run since a frame last waited (a cycle of them yields the frame).
  uint32_t PlainRunLength = 0;
  double PlainRunFrameTime = 0;
  StateHandler YieldedState = nullptr;

  // ---- Settings, system data, read marks, debug options (game/SystemData*.cpp, game/DebugOptions.cpp) ----
  void SetDefaultSettings();
  bool ReadSystemData(const std::string& path);
  // False when the file could not be replaced; the old file is then kept.
  bool WriteSystemData();
  void AddSeenEvent(const std::string& key, const std::string& label);
  void AddSeenCharacter(const std::string& key, const std::string& label);
  bool IsSkipping();
  void ReadDebugIni(host::Window* window);
  // The image-log lines for a picture just shown in slot 0..2; group and name are the
  // slot's current picture.
  void LogImageResult(uint32_t slot, uint32_t result, const std::string& group, const std::string& name);
  // "label name : label : line" of the script position, before every log entry.
  void WritePositionLine(CDebugLog& log);

  SettingsBlock Settings{};
  std::vector<NamePairRecord> EventSeenList;
  std::vector<NamePairRecord> CharacterSeenList;
  DebugTextsRecord DebugTexts;
  CDebugLog FlagLog;  // "DebugFlagLog.txt": flag and label lines
  CDebugLog ImageLog;  // "DebugImageLog.txt"

  // ---- Debug window (dialogs/DebugWindow.cpp, fed from game/DebugFeeds.cpp) ----
  // The window to tell: only while the option is on.
  CDebugWindow* DebugFeed() { return DebugOptions[DEBUG_WINDOW] ? &DebugWindow : nullptr; }
  // The three picture names and the prepared voice of DebugTexts.
  void RefreshDebugNames();
  void RefreshDebugFlags();
  // Label name, label, save-point kind and entry, and line of the script position.
  void ShowDebugPosition();
  void ShowDebugMusic(const std::string& path);
  void ShowDebugVoice(const std::string& name);
  // The speaker of the voice that plays, as the sound manager names it.
  void ShowDebugPlayingVoice();
  void ClearDebugVoices(bool playingToo);
  // The date display's group and parts (null group: none shown).
  void ShowDebugDate(const std::string* group, const std::string& month, const std::string& day,
                     const std::string& weekday);
  void ClearDebugPictures();

  CDebugWindow DebugWindow;

  // ---- Virtual screen (game/Game.cpp) ----
  // Released, then made width x height for the window and filled opaque black.
  void CreateVirtualScreen(host::Window* window, uint32_t width, uint32_t height);
  CDibImage* GetVirtualScreen() { return &VirtualScreen; }

  CDibImage VirtualScreen;  // the composed screen that every repaint shows

  // ---- Debug options ----
  uint8_t DebugOptions[5] = {};

  // ---- Dialogs (dialogs/, opened by game/DialogCommands.cpp) ----
  CAboutDialog AboutDialog;
  CSettingsDialog SettingsDialog;
  CSaveListDialog SaveListDialog;

  // ---- Message box (platform/frame/MessageBox.cpp) ----
  MyMessageBox MessageBox;  // the yes/no box of confirmations and script errors

  // ---- Sound (sound/) ----
  // Music, voices, effects and system sounds, by name; released before the frame's device.
  CSoundManager SoundManager;

  // ---- Input (platform/frame/InputState.cpp, platform/DirectInput*.cpp, game/GameJoystick.cpp) ----
  // The stored pad is opened, or the settings say "NO_PAD".
  void OpenStoredJoystick(host::Window* window);

  CDirectInput* InputDevices = nullptr;  // the frame's devices, kept by InitGame
  CInputState InputState;

  // ---- Display (screens/) ----
  // All drawing: scenes, picture archives, picture slots, message window, text area.
  CScreen Screen;

  // ---- Messages (game/MessageLine.cpp, game/MessageStates.cpp) ----
  void SplitSpeaker(const std::string& line);
  void JoinMessageLine(std::string line);
  void TakeJoinMarker(std::string& line);
  // The picture group of a character: name, "・" and costume (Shift-JIS).
  bool MakeCharacterKey(std::string& out, const std::string& name, const std::string& costume) const;
  bool Op_Message(host::Window* window);
  bool Op_SetTextSize(host::Window* window);
  bool Op_WaitPage(host::Window* window);
  bool Op_SetWindowBase(host::Window* window);
  bool Op_MessageWindow(host::Window* window);

  bool StateShowNamedMessage(host::Window* window);
  bool StateTypeNamedText(host::Window* window);
  bool StateShowWholeNamedText(host::Window* window);
  bool StateBeginMessageEndWait(host::Window* window);
  bool StateMessageEndWait(host::Window* window);
  bool StateShowMessage(host::Window* window);
  bool StateOpenWindow(host::Window* window);
  bool StateWaitWindowOpen(host::Window* window);
  bool StateReshowMessage(host::Window* window);
  bool StateTypeText(host::Window* window);
  bool StateShowWholeText(host::Window* window);
  bool StateBeginPageEndWait(host::Window* window);
  bool StatePageEndWait(host::Window* window);
  bool StateHideWindow(host::Window* window);
  bool StateHiddenWindowWait(host::Window* window);
  bool StateUnhideWindow(host::Window* window);
  // The hide input at a click wait or a choice: hides the window over the current state.
  bool HandleHideKey(host::Window* window);
  // The window buttons' actions; -2 when one installed another state.
  int32_t HandleSystemButtons(host::Window* window);
  // A decide press this frame: -1 none, 0 a click on the text, 1 a press on a hit area.
  int32_t DecidePress();
  // The menu masks of saving, loading and skipping, as the window buttons take them.
  uint32_t WindowButtonFlags() const;
  bool PaceFrame();
  void ChooseTypingOrWhole(StateHandler typing, StateHandler whole);
  void StartVoiceOfLine();
  void FileBacklogPage(const std::string& speaker, const std::string& text, bool withSpeakerName);
  void EndPageVoice();

  uint8_t MessageMode = 0;  // 0 message window, 1 text area
  uint8_t JoinMode = 0;     // how the next text-area line joins: 0 empty line, 1 new line, 2 directly, 3 new page
  MessageBuffersRecord MessageBuffers;
  uint32_t WindowShown = 0;
  std::string ExpandedSpeaker;
  std::string ExpandedText;
  char HeroSurname[32] = {};
  char HeroGivenName[32] = {};
  ShakeSettingsRecord ShakeSettings;
  std::vector<BacklogRecord> Backlog;

  // ---- Choices, map and text area (kept by the script's instructions, saved with the game) ----
  std::vector<ChoiceRecord> Choices;
  MapMoveRecord MapMoveRec;
  std::vector<MapPointRecord> MapPoints;
  RECT TextAreaRect{};
  uint32_t TextAreaColor = 0;  // 0xAARRGGBB

  // ---- Pictures, effects, waits and sound (game/PictureOpcodes.cpp, game/EffectOpcodes.cpp,
  //      game/WaitOpcodes.cpp, game/SoundOpcodes.cpp) ----
  bool Op_ClearImage(host::Window* window);
  bool Op_ShowImage(host::Window* window);
  bool Op_ClearCharacters(host::Window* window);
  bool Op_SceneCommand(host::Window* window);
  bool Op_UpdateScreen(host::Window* window);
  bool Op_Effect(host::Window* window);
  bool Op_SetTransitionFrames(host::Window* window);
  bool Op_Shake(host::Window* window);
  bool Op_ClearWait(host::Window* window);
  bool Op_Wait(host::Window* window);
  bool Op_PlayBgm(host::Window* window);
  bool Op_StopBgm(host::Window* window);
  bool Op_PlaySe(host::Window* window);
  bool Op_PrepareVoice(host::Window* window);
  // The date eye-catch of the scene command; true when it took over the script.
  bool ShowDateEyecatch(host::Window* window, const std::vector<std::string>& args);
  // The slots of a scene command from args[first]: background group and name, character
  // name, costume and expression, event group and name; the slots not given are cleared.
  void ShowScenePictures(const std::vector<std::string>& args, size_t first);

  TransitionSettingsRecord TransitionSettings;
  int32_t WaitTime = 0;  // milliseconds; a negative time waits none
  uint8_t PictureWaitSkip = 0;  // the picture change and the eye-catch run skipped

  // ---- Transition and picture-change states (game/TransitionStates.cpp) ----
  bool StateStartTransition(host::Window* window);
  bool StateWaitTransition(host::Window* window);
  bool StateWaitMaskedTransition(host::Window* window);
  // The change of all pictures under the animation args[0]; false (nothing done) without
  // arguments, else true with its wait installed.
  bool ChangePictures(host::Window* window, const std::vector<std::string>& args);
  bool StateWaitPictures(host::Window* window);
  // Both transition waits: pace while the step runs, else resume the script after it.
  bool EndTransitionWait(bool done);

  // ---- Extras: menu, gallery and viewer, music room, scene replay, hidden list
  //      (game/ExtrasStates.cpp, game/GalleryStates.cpp, game/CgViewerStates.cpp,
  //      game/MusicRoomStates.cpp, game/ReplayStates.cpp) ----
  // Each opener installs its screen's open state; the title and the extras call them.
  void EnterExtrasMenu(host::Window* window);
  bool StateOpenExtrasMenu(host::Window* window);
  bool StateExtrasMenuIntro(host::Window* window);
  bool StateExtrasMenu(host::Window* window);
  // The gallery from the extras menu (music panel), and with the track list from the
  // start-point title; both open at the first page.
  void EnterGalleryFromExtras(host::Window* window);
  bool StateOpenGallery(host::Window* window);
  bool StateGalleryIntro(host::Window* window);
  bool StateGallery(host::Window* window);
  void EnterGallery(host::Window* window);
  bool StateOpenGalleryWithTracks(host::Window* window);
  bool StateGalleryWithTracksIntro(host::Window* window);
  bool StateGalleryWithTracks(host::Window* window);
  // The viewer of GalleryEntry's seen pictures; back to the gallery when it has none.
  void StartCgViewer(host::Window* window);
  void StartCgViewerWithTracks(host::Window* window);
  bool StateCgViewerIntro(host::Window* window);
  bool StateCgViewer(host::Window* window);
  bool StateCgViewerWithTracksIntro(host::Window* window);
  bool StateCgViewerWithTracks(host::Window* window);
  void OpenMusicRoom(host::Window* window);
  bool StateOpenMusicRoom(host::Window* window);
  bool StateMusicRoomOpening(host::Window* window);
  bool StateMusicRoom(host::Window* window);
  void CloseMusicRoom(host::Window* window);
  bool StateBeginCloseMusicRoom(host::Window* window);
  bool StateMusicRoomClosing(host::Window* window);
  bool StateFinishMusicRoom(host::Window* window);
  // Track k's music, unless it is the current track; CurrentTrack follows what plays.
  void SelectTrack(host::Window* window, uint32_t track);
  void EnterReplayList(host::Window* window);
  bool StateOpenReplayList(host::Window* window);
  bool StateReplayListIntro(host::Window* window);
  bool StateReplayList(host::Window* window);
  void EnterHiddenList(host::Window* window);
  bool StateOpenHiddenList(host::Window* window);
  bool StateHiddenListIntro(host::Window* window);
  bool StateHiddenList(host::Window* window);

  uint32_t GalleryPage = 0;        // the gallery's page
  uint32_t GalleryEntry = 0;       // the entry the viewer shows
  uint32_t ViewerNextVariant = 0;  // the variant the viewer looks at next

  // ---- Map screen (game/MapStates.cpp) ----
  bool StateMapScreenStart(host::Window* window);
  bool StateMapScreenIntro(host::Window* window);
  bool StateMapScreen(host::Window* window);
  bool StateMapScreenExit(host::Window* window);
  bool StateMapScreenEnd(host::Window* window);
  // ---- Choices, system commands and game commands (game/ChoiceOpcodes.cpp, game/ChoiceStates.cpp,
  //      game/ChoiceScreenStates.cpp, game/SystemCommand.cpp, game/GameCommands.cpp) ----
  bool Op_ClearChoices(host::Window* window);
  bool Op_AddChoice(host::Window* window);
  bool Op_ShowChoices(host::Window* window);
  bool Op_AltChoices(host::Window* window);
  bool Op_SystemCommand(host::Window* window);
  bool Op_ClearMapData(host::Window* window);
  bool Op_MapDataSet(host::Window* window);
  bool Op_MapMove(host::Window* window);
  bool Op_DateOverlay(host::Window* window);
  bool Op_GameEnd(host::Window* window);
  // The window choices of two or three entries.
  bool StateOpenChoices(host::Window* window);
  bool StateShowChoices(host::Window* window);
  bool StateChoiceSelect(host::Window* window);
  bool StateCloseChoices(host::Window* window);
  // The choice screen of up to ten entries.
  bool StateChoiceScreenStart(host::Window* window);
  bool StateChoiceScreenIntro(host::Window* window);
  bool StateChoiceScreen(host::Window* window);
  bool StateChoiceScreenEnd(host::Window* window);
  // The decided entry's value on the value stack and the choice's menus and hit areas
  // gone; false (nothing done) for an id without an enabled entry among the first count.
  bool TakeChoice(host::Window* window, int32_t id, uint32_t count);
  // The end of a choice's frame: a decided entry (then closing is installed), the window's
  // buttons, the hide key, the pace.
  bool EndChoiceFrame(host::Window* window, StateHandler closing);
  // Up and Down over the choice screen's enabled entries; the cursor stays without one.
  void MoveChoiceScreenCursor();
  // The menu items a choice allows while it waits: all but Skip.
  void EnableChoiceMenus(bool enable);

  // ---- Waits, shake, movie, ending and the return to the title (game/WaitStates.cpp,
  //      game/MovieStates.cpp, game/EndingStates.cpp) ----
  bool StateWait(host::Window* window);
  bool StateDateEyecatchWait(host::Window* window);
  bool StateShake(host::Window* window);
  // A shake the script asked for starts once the line's text is out: true with its
  // state installed.
  bool StartPendingShake();
  // The movie over the whole window, its state installed; false when it cannot start.
  bool PlayMovie(host::Window* window, const std::string& file);
  bool StateWaitMovie(host::Window* window);
  // The ending's slides with music number bgm (1..32; another plays none).
  void BeginEnding(int32_t bgm);
  bool StateEnding(host::Window* window);
  bool StateEndingSlides(host::Window* window);
  bool StateEndingFinished(host::Window* window);

  int32_t EndingBgm = -1;  // < 0 keeps the music that plays
  const char* const* EndingPictures = nullptr;  // animation names, then a null entry
  uint32_t EndingSlide = 0;

  // ---- Config screen (game/ConfigStates.cpp, game/ConfigControls.cpp) ----
  // The settings page over the game (the message window's config button) or over the
  // title; both leave the state, hit-area and menu-state stacks as they found them.
  void OpenConfigInGame(host::Window* window);
  void OpenConfigFromTitle(host::Window* window);
  bool StateConfigInGameIntro(host::Window* window);
  bool StateConfigFromTitleIntro(host::Window* window);
  bool StateConfigInGame(host::Window* window);
  bool StateConfigFromTitle(host::Window* window);
  bool StateConfigInGameExit(host::Window* window);
  bool StateConfigInGameClose(host::Window* window);
  // Back from a save or load screen opened on the config screen (which rebuilt the page).
  bool StateReopenConfigInGame(host::Window* window);
  bool StateReopenConfigFromTitle(host::Window* window);

  // The control the decide press being held began on; 0 while decide is up.
  uint32_t ConfigGripId = 0;

  // ---- Simulation (simulation/) ----
  // The instruction "シミュレーション": its first argument picks one of twenty sub-commands.
  bool Op_Simulation(host::Window* window);
  // The day's rules, on the simulation's flags.
  void PrepareSimDay();
  void ResetSimDay();
  void SimulatePlace();
  // Applies the place's result; an event scene is called like a script call.
  void ApplyPlaceResult();
  void ComputeDayProceeds();
  void AddProceedsToTotal();
  void ComputeSalaries();
  void PaySalaries();
  class CSimVariables SimVariables();

  // ---- Simulation screens and their state chains (simulation/) ----
  // The sub-commands' screen work (simulation/SimOpenClose.cpp).
  void OpenSimulation(host::Window* window);
  void ReopenSimulation(host::Window* window);
  void CloseSimulationAndReset(host::Window* window);
  // The three picture slots cleared to black under the simulation screen.
  void ClearSimPictures();
  bool StateSimFadeThenResume(host::Window* window);
  bool StateSimResultScreen(host::Window* window);
  bool StateSimClose(host::Window* window);
  bool StateSimCloseFade(host::Window* window);
  bool StateSimCloseResetFade(host::Window* window);
  bool StateSimEnd(host::Window* window);
  // The frame wait and what every stepping state shares (simulation/SimChainSteps.cpp).
  bool ArmFrameWait(uint32_t frames, StateHandler next);
  bool StateFrameWait(host::Window* window);
  struct SimHurryRecord {
    bool hurry = false;     // a click, Space held or skipping: steps complete at once
    bool skipping = false;
  };
  // Read once at the start of a stepping state; a hurry cuts the system sound.
  SimHurryRecord ReadSimHurry(bool withSpace = true);
  // How a running step ends its frame: an animation runs unpaced under hurry, a counter or
  // fade only while skipping.
  bool EndAnimeFrame(const SimHurryRecord& h);
  bool EndCounterFrame(const SimHurryRecord& h);
  // The system sound after stopping the one playing.
  void PlaySimSound(const char* nameSjis);
  // The pending transition frames cleared, and with them a pending resume.
  void ClearPendingTransition();
  // Save, load, back to title and start over while a choice is awaited; all five of the
  // close commands (hide window too) off.
  void EnableSimChoiceMenus();
  void DisableSimMenus();
  void PlaySimMusic(host::Window* window, const char* path);
  // Place chain (simulation/SimPlaceChain.cpp).
  bool StateSimPlaceShow(host::Window* window);
  bool StatePlaceBlindOpen(host::Window* window);
  bool StatePlaceMembersShow(host::Window* window);
  bool StatePlaceMembersSound(host::Window* window);
  bool StatePlaceMembersMove(host::Window* window);
  bool StatePlaceEventStart(host::Window* window);
  bool StatePlaceEventSound(host::Window* window);
  bool StatePlaceEventAnime(host::Window* window);
  bool StatePlaceComboStart(host::Window* window);
  bool StatePlaceComboSound(host::Window* window);
  bool StatePlaceComboAnime(host::Window* window);
  bool StatePlaceResultStart(host::Window* window);
  bool StatePlaceResultCount(host::Window* window);
  bool StatePlaceResultClear(host::Window* window);
  bool StatePlaceBlindCloseStart(host::Window* window);
  bool StatePlaceBlindClose(host::Window* window);
  // Proceeds and salary chains (simulation/SimMoneyChains.cpp).
  bool StateSimProceedsShow(host::Window* window);
  bool StateProceedsBlindOpen(host::Window* window);
  bool StateProceedsCountStart(host::Window* window);
  bool StateProceedsCount(host::Window* window);
  bool StateProceedsRecord(host::Window* window);
  bool StateProceedsRecordAnime(host::Window* window);
  bool StateProceedsBlindCloseStart(host::Window* window);
  bool StateProceedsBlindClose(host::Window* window);
  bool StateProceedsEnd(host::Window* window);
  bool StateSimSalaryShow(host::Window* window);
  bool StateSalaryBlindOpen(host::Window* window);
  bool StateSalaryCountStart(host::Window* window);
  bool StateSalaryCount(host::Window* window);
  bool StateSalaryTotalStart(host::Window* window);
  bool StateSalaryTotalCount(host::Window* window);
  bool StateSalaryRating(host::Window* window);
  bool StateSalaryPay(host::Window* window);
  bool StateSalaryBlindCloseStart(host::Window* window);
  bool StateSalaryBlindClose(host::Window* window);
  bool StateSalaryEnd(host::Window* window);
  // Card screen (simulation/SimCardStates.cpp).
  void StartCharSelect(host::Window* window, const char* anime);
  bool StateCardSelectOpen(host::Window* window);
  bool StateCardSelect(host::Window* window);
  bool StateCardToChoice(host::Window* window);
  bool StateCardConfirm(host::Window* window);
  bool StateCardBack(host::Window* window);
  bool StateSimSelectClose(host::Window* window);
  // Schedule screen and its popups (simulation/SimScheduleStates.cpp, simulation/SimPopupStates.cpp).
  void StartSchedule(host::Window* window, const char* anime);
  bool StateScheduleOpen(host::Window* window);
  bool StateScheduleSelect(host::Window* window);
  bool StateCardToPlaceSelect(host::Window* window);
  bool StatePlaceSelect(host::Window* window);
  bool StatePlaceSelectClose(host::Window* window);
  bool StateOkPopupOpen(host::Window* window);
  bool StateOkPopup(host::Window* window);
  bool StateCancelPopupOpen(host::Window* window);
  bool StateCancelPopup(host::Window* window);
  bool StateEmptyPopupOpen(host::Window* window);
  bool StateEmptyPopup(host::Window* window);
  bool StatePopupClose(host::Window* window);
  // The popups' shared steps: the cursor, and the three ways out.
  enum PopupAction { POPUP_STAY, POPUP_COMMIT, POPUP_DISCARD, POPUP_DISCARD_CONFIRMED, POPUP_RETURN };
  bool RunPopup(host::Window* window, PopupAction onOk, PopupAction onCancel);
  int32_t MovePopupCursor(int32_t s);
  void CommitScheduleAndClose(host::Window* window);
  void DiscardScheduleAndReturn(host::Window* window, bool cancelPopupOk);
  void ReturnFromPopup(host::Window* window);
  // The hover sound for a selection that is not the last one hovered.
  void PlaySimHoverSound(int32_t s);

  StateHandler SimWaitNext = nullptr;
  uint32_t SimWaitLimit = 0;
  int32_t SimWaitCounter = 0;
  int32_t SimLastHoveredId = -1;

  // ---- State ----
  StateHandler CurrentState = nullptr;
  std::vector<StateHandler> StateReturnStack;

  // ---- Members (declaration order of the game object) ----
  CFrameTimer FrameTimer;
  uint32_t StartMode = 0;
  uint32_t SavePage = 0;       // page 0..9 of the save and load screens
  uint32_t StartOverMark = 0;  // written by a start over, saved with the game
  uint32_t StartPoint = 0;     // chosen on the title of StartMode 2 (0..4)
  uint32_t SecondStartValue = 0;
  uint8_t ReplayMode = 0;      // 1 while a scene replay runs
  uint8_t ExecFlag = 1;
  SkipStateRecord SkipState;
  std::vector<MenuStateRecord> MenuStateStack;
  MenuMasksRecord MenuMasks;

 private:
  void EnableGameMenuItem(uint8_t mask, uint32_t id, bool enable);
  // The extras screens: the released decide's selected id (0 without one), the released
  // cancel, and the common opening of a screen (hit areas and saved sets cleared, the six
  // game items off).
  int32_t ExtrasDecide();
  bool ExtrasCancel();
  void PrepareExtrasScreen();
  // The gallery of either form (withTracks: the start-point title's): built with its
  // fade and its intro installed; the intro's step; the close; the way back; the loop.
  void OpenGalleryScreen(host::Window* window, uint8_t fadeFrames, bool withTracks);
  bool StepGalleryIntro(host::Window* window, bool withTracks);
  void CloseGalleryScreen(host::Window* window, bool withTracks);
  void LeaveGallery(host::Window* window, bool withTracks);
  bool RunGallery(host::Window* window, bool withTracks);
  // The viewer of either form: the next seen picture, or the gallery again.
  void ShowNextPictureOrGallery(host::Window* window, bool first, bool withTracks);
  bool StepViewerIntro(host::Window* window, bool withTracks);
  bool RunViewer(host::Window* window, bool withTracks);
  // Title screens: the released decide's selected id (0 without a release), the hide input
  // held, the cross-fade, the music of the title and of the start select, the menu items while a title
  // waits, the game's music, effect and voice stopped with their names, and the common
  // steps of leaving a game for the title or the start select.
  int32_t TitleDecide();
  bool TitleFast();
  // One frame of a title screen's cross-fade; next follows it in the same frame.
  bool TitleFadeStep(host::Window* window, StateHandler next);
  void PlayTitleMusic(host::Window* window);
  void SetTitleMenuItems();
  void StopTitleSounds();
  void LeaveGameFor(StateHandler next);
  // A new game's menu items: the title item alone (game/NewGame.cpp).
  void EnableNewGameMenuItems();
  // The common steps of the save and load screens' ways in.
  void OpenSaveLoadScreen(host::Window* window, bool save, StateHandler intro, bool returnsToGame);
  bool SaveLoadIntro(host::Window* window, StateHandler loop);
  bool SaveLoadLoop(host::Window* window, bool save, StateHandler intro, void (CGame::*leave)(host::Window*));
  // A row decided on: true when it saved or loaded.
  bool SaveFromScreen(host::Window* window, uint32_t slot);
  bool LoadFromScreen(host::Window* window, uint32_t slot);
  void LeaveSaveLoadToGame(host::Window* window);
  void LeaveLoadToTitle(host::Window* window);
  void LeaveSaveLoadToConfig(host::Window* window);
  void LeaveLoadToTitleConfig(host::Window* window);
  // Config screen (game/ConfigStates.cpp, game/ConfigControls.cpp).
  enum class ConfigAction { Stay, EndFrame, Left };
  void OpenConfig(host::Window* window, bool inGame);
  bool ConfigIntro(host::Window* window, bool inGame);
  bool ConfigLoop(host::Window* window, bool inGame);
  ConfigAction DecideConfigControl(host::Window* window, uint32_t id, bool inGame);
  ConfigAction DecideConfigButton(host::Window* window, uint32_t id, bool inGame);
  // The level of the gripped bar from the pointer's place along it.
  void DragConfigVolume();
  // What the opener pushed taken off again, then the title.
  void LeaveConfigForTitle(host::Window* window);

  const OpcodeTables* opcodeTables_ = nullptr;
};
