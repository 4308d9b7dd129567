/*
 * Tracks how large the game's growing containers get over a soak and tells which went past a set
 * limit. Sample reads the sizes from the game object and hands them to Note, which keeps the
 * latest and the highest value in figures_. Overruns and Print read that table afterwards. The
 * enum and the constructor's list are tied by position alone, so both must keep the same order.
 */
#include "tools/soak/SoakFigures.h"

#include <cinttypes>

#include "game/Game.h"

namespace soak {
namespace {

// The order Sample reports them in.
enum : size_t {
  kStateReturnStack,
  kMenuStateStack,
  kSavedHitAreaSets,
  kHitAreas,
  kCallStack,
  kValueStack,
  kBacklog,
  kChoices,
  kMapPoints,
  kEventSeen,
  kCharacterSeen,
  kPictureSprites,
  kMainSprites,
  kOverlaySprites,
  kAnims,
  kPictureDirty,
  kMainDirty,
  kOverlayDirty,
  kFigureCount
};

}  // namespace

CFigures::CFigures(uint64_t backlogLimit) {
  // The stacks that overlays push: each overlay pushes once and none opens over itself
  // more than a few deep. The script's stacks hold what a save can keep. The sprite lists
  // hold what the busiest screen shows (the config and save screens, the simulation).
  figures_ = {
      {"state return stack", 8},
      {"menu-state stack", 8},
      {"saved hit-area sets", 8},
      {"hit areas", 512},
      {"call stack", kSavedCallCount},
      {"value stack", kSavedValueStackSize},
      {"backlog", backlogLimit},
      {"choices", kSavedChoiceCount},
      {"map points", kSavedMapPointCount},
      {"event seen list", 4096},
      {"character seen list", 4096},
      {"picture scene sprites", 64},
      {"main scene sprites", 1024},
      {"overlay scene sprites", 1024},
      {"animations (all scenes)", 64},
      {"picture scene dirty rects", 4096},
      {"main scene dirty rects", 4096},
      {"overlay scene dirty rects", 4096},
  };
}

void CFigures::Note(size_t index, uint64_t value) {
  Figure& f = figures_[index];
  f.last = value;
  // The peak never falls back: sizes 40, 600, 30 leave last at 30 and peak at 600.
  if (value > f.peak) f.peak = value;
}

void CFigures::Sample(CGame& game) {
  // Fails the build when the enum gains or loses a value. It does not look at the constructor's
  // list, which has to change with it.
  static_assert(kFigureCount == 18, "one figure per entry of the table");
  Note(kStateReturnStack, game.StateReturnStack.size());
  Note(kMenuStateStack, game.MenuStateStack.size());
  Note(kSavedHitAreaSets, game.InputState.GetSavedSetCount());
  Note(kHitAreas, game.InputState.GetHitAreas().size());
  Note(kCallStack, game.CallStack.size());
  Note(kValueStack, game.ValueStack.size());
  Note(kBacklog, game.Backlog.size());
  Note(kChoices, game.Choices.size());
  Note(kMapPoints, game.MapPoints.size());
  Note(kEventSeen, game.EventSeenList.size());
  Note(kCharacterSeen, game.CharacterSeenList.size());
  CScreen& screen = game.Screen;
  Note(kPictureSprites, screen.PictureScene.GetSprites().size());
  Note(kMainSprites, screen.MainScene.GetSprites().size());
  Note(kOverlaySprites, screen.OverlayScene.GetSprites().size());
  // One figure covers the three scenes together, so 30, 20 and 20 animations make 70 and pass the
  // limit of 64 though no scene does alone.
  Note(kAnims, screen.PictureScene.GetAnims().size() + screen.MainScene.GetAnims().size() +
                   screen.OverlayScene.GetAnims().size());
  Note(kPictureDirty, screen.PictureScene.GetDirty().Count());
  Note(kMainDirty, screen.MainScene.GetDirty().Count());
  Note(kOverlayDirty, screen.OverlayScene.GetDirty().Count());
}

std::vector<std::string> CFigures::Overruns() const {
  std::vector<std::string> out;
  for (const Figure& f : figures_) {
    // Judged by the peak, so a size that has since shrunk is still reported. Reaching the limit
    // exactly is allowed: 512 hit areas hold, 513 do not.
    if (f.peak > f.limit) out.push_back(f.name + " reached " + std::to_string(f.peak) + ", over " + std::to_string(f.limit));
  }
  return out;
}

void CFigures::Print(std::FILE* out) const {
  std::fprintf(out, "%-28s %10s %10s %10s\n", "size of", "peak", "last", "limit");
  for (const Figure& f : figures_) {
    std::fprintf(out, "%-28s %10" PRIu64 " %10" PRIu64 " %10" PRIu64 "\n", f.name.c_str(), f.peak, f.last, f.limit);
  }
}

}  // namespace soak
