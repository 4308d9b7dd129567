#pragma once
#include <algorithm>
#include <cstdint>

// The numbers of the restaurant simulation, all kept in the script's normal flags.
namespace sim {

constexpr int kHeroineCount = 10;
constexpr int kPlaceCount = 4;  // kitchen, regi, back, floor
constexpr int kShownSlots = 8;  // the screens show the first eight heroines of a list

enum SimPlace : int32_t {
  PLACE_KITCHEN = 0,
  PLACE_REGI = 1,
  PLACE_BACK = 2,
  PLACE_FLOOR = 3,
};

// Normal-flag numbers. Runs of ten (one per heroine) are given by their first number.
enum SimFlag : int32_t {
  FLAG_NO_CARD_CHECK = 30,
  FLAG_STAFF = 4000,
  FLAG_RANK = 4010,
  FLAG_PLACE = 4020,
  FLAG_WEEKDAY = 4030,
  FLAG_PLACE_STEP = 4031,
  FLAG_COOKING = 4032,
  FLAG_CLEANLINESS = 4033,
  FLAG_REPUTATION = 4034,
  FLAG_SHOP_RANK = 4035,
  FLAG_MONEY = 4040,
  FLAG_YESTERDAY = 4041,
  FLAG_TODAY = 4042,
  FLAG_RECORD_MARK = 4043,
  FLAG_CARD_HEROINE = 4050,
  FLAG_DELTA = 4100,  // 4100..4102: cooking, cleanliness, reputation
  FLAG_EVENT = 4110,
  FLAG_COMBO = 4111,
  FLAG_EVENT_ID = 4112,
  FLAG_DAY_CHANGE = 4200,  // 4200..4202
  FLAG_MONTH = 4300,
  FLAG_DAY = 4301,
  FLAG_STORY_WEEKDAY = 4302,
  FLAG_EDIT_PLACE = 4400,
  FLAG_MOVES_PER_DAY = 4410,
  FLAG_MOVES_LEFT = 4411,
  FLAG_SALARY = 4500,
  FLAG_ABILITY = 4510,  // ability k (1..5) of heroine i: 4510 + 10 * (k - 1) + i
  FLAG_PAYROLL = 4560,
  FLAG_EVENT_MONEY = 4570,
  FLAG_SELECTION_MODE = 4600,
  FLAG_LABEL_CALLED = 4601,
  FLAG_TOTAL_SALARY = 4602,
  FLAG_SCHEDULE_ONLY = 5000,
  FLAG_MOVES_SETTING = 5001,
  FLAG_PRESET = 5002,
  FLAG_SALARY_ENABLED = 5003,
  FLAG_PROCEEDS_ENABLED = 5004,
};

}  // namespace sim

// A view of the simulation's flags. Normal flags are reached by number; of the persistent
// flags only the two proceeds records are reachable, by name, so a normal flag 5000 can
// never be mistaken for the persistent record 5000.
class CSimVariables {
 public:
  static constexpr int32_t kFlagCount = 6000;

  CSimVariables(int32_t* normalFlags, int32_t* persistentFlags, const int32_t* labelFlags, int32_t labelCount)
      : normal_(normalFlags), persistent_(persistentFlags), labels_(labelFlags), labelCount_(labelCount) {}
  // The normal flags alone, for the screens (the records and label marks are not reached).
  explicit CSimVariables(int32_t* normalFlags) : CSimVariables(normalFlags, nullptr, nullptr, 0) {}

  // Normal flag n; every number the rules use is a constant inside the table.
  int32_t& Normal(int32_t n) { return normal_[n]; }
  int32_t Normal(int32_t n) const { return normal_[n]; }
  int32_t& Staff(int i) { return normal_[sim::FLAG_STAFF + i]; }
  int32_t& Rank(int i) { return normal_[sim::FLAG_RANK + i]; }
  int32_t& Place(int i) { return normal_[sim::FLAG_PLACE + i]; }
  int32_t& EditPlace(int i) { return normal_[sim::FLAG_EDIT_PLACE + i]; }
  int32_t& Salary(int i) { return normal_[sim::FLAG_SALARY + i]; }
  int32_t& Payroll(int i) { return normal_[sim::FLAG_PAYROLL + i]; }
  // Ability k = 1..5 of heroine i.
  int32_t& Ability(int i, int k) { return normal_[sim::FLAG_ABILITY + 10 * (k - 1) + i]; }
  bool OnStaff(int i) { return Staff(i) != 0; }
  bool AtPlace(int i, int32_t place) { return OnStaff(i) && Place(i) == place; }
  // The card heroine, or -1 when the flag holds no heroine.
  int CardHeroine() const {
    int32_t c = normal_[sim::FLAG_CARD_HEROINE];
    return c >= 0 && c < sim::kHeroineCount ? static_cast<int>(c) : -1;
  }

  // The heroines the screens show, in ascending order: the first eight on the staff, or
  // the first eight marked to be paid. Returns how many there are.
  int StaffSlots(int (&out)[sim::kShownSlots]) {
    return Slots(out, [this](int i) { return OnStaff(i); });
  }
  int PayrollSlots(int (&out)[sim::kShownSlots]) {
    return Slots(out, [this](int i) { return Payroll(i) != 0; });
  }
  // The day's total salary (the first eight marked heroines), stored in 4602.
  int32_t StoreTotalSalary() {
    int slots[sim::kShownSlots];
    const int n = PayrollSlots(slots);
    int64_t total = 0;
    for (int j = 0; j < n; ++j) total += Salary(slots[j]);
    normal_[sim::FLAG_TOTAL_SALARY] = static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
    return normal_[sim::FLAG_TOTAL_SALARY];
  }

  int32_t& BestProceedsRecord() { return persistent_[5000]; }
  int32_t& WorstProceedsRecord() { return persistent_[5001]; }

  // The label's call mark; a label outside the table counts as called (never jumped to).
  bool LabelCalled(int32_t label) const { return !labels_ || label < 0 || label >= labelCount_ || labels_[label] != 0; }

 private:
  template <typename Test>
  int Slots(int (&out)[sim::kShownSlots], Test test) {
    int n = 0;
    for (int i = 0; i < sim::kHeroineCount && n < sim::kShownSlots; ++i) {
      if (test(i)) out[n++] = i;
    }
    return n;
  }

  int32_t* normal_;
  int32_t* persistent_;
  const int32_t* labels_;
  int32_t labelCount_;
};
