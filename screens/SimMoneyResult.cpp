// The day's money on screen: the proceeds with their rating and record banners, and the
// payroll with the salaries, their total and the money going out.
#include <algorithm>
#include <cmath>

#include "graphics/BlendKernels.h"
#include "screens/Screen.h"

namespace {

// Runs the two money sequences of the day, each as a Show call that sets the scene and zeroes the
// counters, then Step calls repeated once per frame until they return true. The proceeds count up
// into the total beside the rating banner. The payroll fades in a panel with the blind, drops the
// salary digits, counts their total, then counts the money down. Sim.money and Sim.salaryCounter
// carry the progress between calls, and the money flag is only read here, so the displayed total
// is that flag plus or minus the counter.
constexpr uint32_t kBannerLayer = 900;
constexpr uint32_t kPanelLayer = 1000;
constexpr uint32_t kTotalDigitLayer = 1100;

// Flag values can lie anywhere in 32 bits, so sums are made in 64 bits and held at the limits:
// INT32_MAX plus 1 stays INT32_MAX.
int32_t Saturate(int64_t x) { return static_cast<int32_t>(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX)); }

// One frame of a counter towards its target in twenty steps; true when it stands there.
bool CountTowards(int32_t& counter, int32_t target, bool hurry) {
  // Integer division sets the pace: 1000 goes by 50 in twenty calls, 39 goes by 1 in 39 calls, and
  // a target below 20 is reached in one. Counted from 0, a target of zero or less is also reached
  // on the first call.
  const int32_t step = target / 20 != 0 ? target / 20 : target;
  const int64_t next = int64_t{counter} + step;
  if (next >= target || hurry) {
    counter = target;
    return true;
  }
  counter = static_cast<int32_t>(next);
  return false;
}

const char* ProceedsBanner(int32_t today) {
  if (today < 100000) return "total_plus1";
  if (today < 500000) return "total_plus2";
  if (today < 1000000) return "total_plus3";
  return "total_plus4";
}

const char* SalaryBanner(int32_t total) {
  // The total is positive for money paid out and is negated in 64 bits, since INT32_MIN has no
  // 32-bit opposite. A total of 150000 becomes -150000 and picks total_minus2.
  const int64_t loss = -int64_t{total};
  if (loss >= -99999) return "total_minus1";
  if (loss > -200000) return "total_minus2";
  if (loss > -500000) return "total_minus3";
  return "total_minus4";
}

}  // namespace

void CScreen::ReleaseStage() {
  ReleaseSprite(&Sim.ids.placeBack);
  ReleaseSprite(&Sim.ids.placeLabel);
  ReleaseSprite(&Sim.ids.reverse);
  ReleaseCardSprites();
  ReleaseRankIcons();
  ReleaseMemberSprites();
}

void CScreen::ShowProceedsRating(int32_t* flags) {
  ReleaseStage();
  Sim.money = 0;
  StartBlindOpen();
  // The rating uses slot 1, so it does not displace the blind just started in slot 0. Its first
  // frame is already set while the blind opens.
  StartSimAnime(Sim.rating, 1, ProceedsBanner(CSimVariables(flags).Normal(sim::FLAG_TODAY)), kBannerLayer, true);
}

bool CScreen::StepProceedsCounters(host::Window* window, int32_t* flags, uint8_t hurry) {
  // The banner is stepped before the result is combined, so it advances on every call, even while
  // the counter is still running.
  const bool bannerOver = StepAnime(window, Sim.rating, hurry);
  CSimVariables v(flags);
  // A negative day counts as 0 here, as CountTowards climbs only towards positive targets.
  const int32_t today = std::max(v.Normal(sim::FLAG_TODAY), 0);
  const bool counted = CountTowards(Sim.money, today, hurry != 0);
  DrawMoneyNumber(MONEY_TOTAL, Saturate(int64_t{v.Normal(sim::FLAG_MONEY)} + Sim.money));
  DrawMoneyNumber(MONEY_TODAY, Sim.money);
  MainScene.Render(window);
  return counted && bannerOver;
}

bool CScreen::ShowRecordBanner(int32_t* flags) {
  // The old banner goes even when the mark is neither 1 nor 2 and no new one follows.
  RemoveSimAnime(Sim.banner);
  const int32_t mark = CSimVariables(flags).Normal(sim::FLAG_RECORD_MARK);
  if (mark != 1 && mark != 2) return false;
  StartSimAnime(Sim.banner, 0, mark == 1 ? "best_record" : "worst_record", kBannerLayer, false);
  return true;
}

void CScreen::EndBannerAndCloseBlind() {
  RemoveSimAnime(Sim.banner);
  StartBlindClose();
}

void CScreen::EndRatingAndShowBlind(host::Window* window) {
  RemoveSimAnime(Sim.rating);
  ShowClosedBlind(window);
}

void CScreen::ShowPayrollCards(int32_t* flags) {
  ReleaseStage();
  Sim.money = 0;
  Sim.salaryCounter = 0;
  DrawPayrollCards(flags);
  DrawPayrollRanks(flags);
  StartBlindOpen();
}

bool CScreen::StepPayrollOpen(host::Window* window, int32_t* flags, uint8_t restart) {
  ReleaseSprite(&Sim.ids.salaryPanel);
  // The index is read before the blind is stepped, so the panel's opacity is in place when
  // StepSimAnime renders the next frame.
  const int32_t index = Sim.blind.index;
  const auto steps = static_cast<int32_t>(MainScene.GetAnimStepCount(Sim.blind.id));
  // Without a blind animation (none in the archive) the panel is simply there.
  if (steps == 0) {
    Sim.ids.salaryPanel = AddSimWholeSprite(kPanelLayer, SIM_TOTAL_SALARY);
  } else {
    // Opacity grows with the blind: of 10 steps, index 4 gives 5/10 of 255, cut to 127. At index 0
    // no panel is drawn yet, and from index 10 on it is fully opaque.
    const auto q = static_cast<int32_t>(std::trunc(static_cast<double>(index + 1) / steps * 255));
    if (index >= steps) {
      Sim.ids.salaryPanel = AddSimWholeSprite(kPanelLayer, SIM_TOTAL_SALARY);
    } else if (index > 0 && q >= 1) {
      Sim.ids.salaryPanel = AddSimWholeSprite(kPanelLayer, SIM_TOTAL_SALARY, static_cast<uint8_t>(std::min(q, 255)));
    }
  }
  return StepSimAnime(window, flags, restart);
}

bool CScreen::StepSalaryCounter(host::Window* window, int32_t* flags, uint8_t) {
  for (auto& cells : Sim.ids.salaryDigits) {
    for (uint32_t& id : cells) ReleaseSprite(&id);
  }
  CSimVariables v(flags);
  int slots[sim::kShownSlots];
  const int n = v.PayrollSlots(slots);
  bool dropped = true;
  for (int j = 0; j < n; ++j) {
    const RECT& card = Sim.rects[SIM_AREA_CARD + j];
    RECT area = Sim.rects[SIM_AREA_SALARY];
    // The salary area is given relative to a card, so it is shifted by the card's corner.
    area = RECT{area.left + card.left, area.top + card.top, area.right + card.left, area.bottom + card.top};
    // The draw call stands before the && so that a card still rolling does not keep the later
    // cards from being drawn.
    dropped = DrawRollingDigitStrip(kMoneyCells - 1, v.Salary(slots[j]), Sim.rects[SIM_SIZE_SALARY], area,
                                    &Sim.parts[SIM_DIGITS_SALARY].Image, Sim.ids.salaryDigits[j], 100,
                                    Sim.salaryCounter, false) &&
              dropped;
  }
  ++Sim.salaryCounter;
  MainScene.Render(window);
  return dropped;
}

int32_t CScreen::ComputeTotalSalary(host::Window*, int32_t* flags) {
  Sim.totalSalary = CSimVariables(flags).StoreTotalSalary();
  for (uint32_t& id : Sim.ids.totalSalaryDigits) ReleaseSprite(&id);
  // Until now this counter held the frame number of the digit drop. StepTotalSalaryCounter uses it
  // as an amount and must start from 0.
  Sim.salaryCounter = 0;
  return Sim.totalSalary;
}

bool CScreen::StepTotalSalaryCounter(host::Window* window, int32_t*, uint8_t hurry) {
  const bool counted = CountTowards(Sim.salaryCounter, Sim.totalSalary, hurry != 0);
  DrawDigitStrip(kTotalSalaryCells - 1, Sim.salaryCounter, Sim.rects[SIM_SIZE_TOTAL_SALARY],
                 Sim.rects[SIM_AREA_TOTAL_SALARY], &Sim.parts[SIM_DIGITS_TOTAL_SALARY].Image, Sim.ids.totalSalaryDigits,
                 kTotalDigitLayer, true);
  MainScene.Render(window);
  return counted;
}

// The banner is chosen from Sim.totalSalary, so ComputeTotalSalary has to run first.
void CScreen::ShowSalaryRating(int32_t*) {
  for (auto& cells : Sim.ids.salaryDigits) {
    for (uint32_t& id : cells) ReleaseSprite(&id);
  }
  ReleaseCardSprites();
  ReleaseRankIcons();
  StartSimAnime(Sim.rating, 1, SalaryBanner(Sim.totalSalary), kBannerLayer, true);
  Sim.money = 0;
}

bool CScreen::StepTotalAfterSalary(host::Window* window, int32_t* flags, uint8_t hurry) {
  const bool bannerOver = StepAnime(window, Sim.rating, hurry);
  // The money goes out once the banner has passed its mark.
  const auto mark = static_cast<int32_t>(MainScene.GetAnimMarkStep(Sim.rating.id));
  bool counted = Sim.money == Sim.totalSalary;
  // The index names the step to show next, so it passes a mark of 3 in the very call that shows
  // step 3. Hurry starts the count without waiting for the mark.
  if (!counted && (Sim.rating.index > mark || hurry)) counted = CountTowards(Sim.money, Sim.totalSalary, hurry != 0);
  DrawMoneyNumber(MONEY_TOTAL, Saturate(int64_t{CSimVariables(flags).Normal(sim::FLAG_MONEY)} - Sim.money));
  MainScene.Render(window);
  return bannerOver && counted;
}

void CScreen::StartSalaryBlindClose() { StartBlindClose(); }

bool CScreen::StepPayrollClose(host::Window* window, int32_t* flags, uint8_t restart) {
  const int32_t index = Sim.blind.index;
  const auto steps = static_cast<int32_t>(MainScene.GetAnimStepCount(Sim.blind.id));
  // The opposite of the fade in StepPayrollOpen: of 10 steps, index 0 gives 255 - 25 = 230 and
  // index 9 gives 0, which releases the sprites below. Without a blind animation q is 0 at once.
  const int32_t q =
      steps == 0 ? 0
                 : std::min(255, 255 - static_cast<int32_t>(std::trunc(static_cast<double>(index + 1) / steps * 255)));
  if (q >= 1 && index >= 0 && !restart && index < steps) {
    const auto opacity = static_cast<uint8_t>(q);
    MainScene.SetSpriteBlend(Sim.ids.salaryPanel, BLEND_ALPHA_OPACITY, opacity);
    for (uint32_t id : Sim.ids.totalSalaryDigits) {
      if (id != kNoSpriteId) MainScene.SetSpriteBlend(id, BLEND_ALPHA_OPACITY, opacity);
    }
  } else {
    ReleaseSprite(&Sim.ids.salaryPanel);
    for (uint32_t& id : Sim.ids.totalSalaryDigits) ReleaseSprite(&id);
  }
  return StepSimAnime(window, flags, restart);
}

void CScreen::ClearSalaryScreen(host::Window* window) {
  // Digits and panel are released before ShowClosedBlind, whose Render then shows the scene
  // without them.
  for (uint32_t& id : Sim.ids.totalSalaryDigits) ReleaseSprite(&id);
  ReleaseSprite(&Sim.ids.salaryPanel);
  RemoveSimAnime(Sim.rating);
  ShowClosedBlind(window);
}
