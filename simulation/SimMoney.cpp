// The end of a simulated day: proceeds with their records, salaries and the payroll.
#include <algorithm>
#include <cmath>

#include "simulation/SimRules.h"

namespace sim {
namespace {

// The second pair applies when the staff value is 2. In the table only heroine 4 has differing
// pairs, with a base of 50000 in place of 30000.
struct SalaryRec {
  int32_t base;
  int32_t secondBase;
  double rate;
  double secondRate;
};

constexpr SalaryRec kSalaries[kHeroineCount] = {
    {30000, 30000, 10.0, 10.0},   {50000, 50000, 20.0, 20.0},   {20000, 20000, 8.0, 8.0},
    {30000, 30000, 10.0, 10.0},   {30000, 50000, 10.0, 10.0},   {50000, 50000, 20.0, 20.0},
    {20000, 20000, 8.0, 8.0},     {20000, 20000, 8.0, 8.0},     {200000, 200000, 100.0, 100.0},
    {100000, 100000, 10.0, 10.0},
};

// The money rules add up in 64 bits and store in 32-bit flags; the limits keep a large sum from
// wrapping to the other sign.
int32_t Saturate(int64_t x) { return static_cast<int32_t>(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX)); }

int64_t AbilitySum(CSimVariables& v, int i) {
  int64_t s = 0;
  for (int k = 1; k <= 5; ++k) s += v.Ability(i, k);
  return s;
}

}  // namespace

void ComputeDayProceeds(CSimVariables& v) {
  int64_t s = 0;
  for (int i = 0; i < kHeroineCount; ++i) {
    if (v.OnStaff(i)) s += AbilitySum(v, i);
  }
  const int64_t p = static_cast<int64_t>(v.Normal(FLAG_COOKING)) + v.Normal(FLAG_CLEANLINESS) +
                    v.Normal(FLAG_REPUTATION);
  int64_t x;
  // With abilities of 1000 and shop values of 2400, rank 5 gives 1100 * 100 + 2400 * 500 = 1310000
  // before the random parts. Below rank 5, abilities of 1000 and shop values of 0 give 1200 * 50 +
  // 3000 * 222 = 726000; the added 3000 lets a shop with negative values still earn.
  if (v.Normal(FLAG_SHOP_RANK) >= 5) {
    x = (s + 100) * 100 + RandomTerm(500);
    if (p > 0) x += p * 500 + RandomTerm(10000);
  } else {
    x = (s + 200) * 50 + RandomTerm(500);
    if (p + 3000 > 0) x += (p + 3000) * 222 + RandomTerm(10000);
  }
  // Cut to 0 before the event money so that a loss does not eat a bonus, and again after it
  // because the event may cost money.
  if (x < 0) x = 0;
  x += v.Normal(FLAG_EVENT_MONEY);
  if (x < 0) x = 0;
  const int32_t today = Saturate(x);
  v.Normal(FLAG_TODAY) = today;

  v.Normal(FLAG_RECORD_MARK) = 0;
  if (v.BestProceedsRecord() < today) {
    v.BestProceedsRecord() = today;
    v.Normal(FLAG_RECORD_MARK) = 1;
  }
  // Today is never negative, so an unset record of 0 cannot pass this test, and a first day is not
  // marked as the worst. If both records fall on one day, mark 2 replaces mark 1.
  if (v.WorstProceedsRecord() > today) {
    v.WorstProceedsRecord() = today;
    v.Normal(FLAG_RECORD_MARK) = 2;
  }
  // A worst record of 0 means none yet.
  if (v.WorstProceedsRecord() == 0) v.WorstProceedsRecord() = today;
}

void AddProceedsToTotal(CSimVariables& v) {
  v.Normal(FLAG_MONEY) = Saturate(static_cast<int64_t>(v.Normal(FLAG_MONEY)) + v.Normal(FLAG_TODAY));
}

// Computes a salary for every heroine, on the staff or not. Heroine 4 with staff value 2 and
// abilities of 1000 gets 50000 + 1000 * 10 = 60000.
void ComputeSalaries(CSimVariables& v) {
  for (int i = 0; i < kHeroineCount; ++i) {
    const SalaryRec& rec = kSalaries[i];
    const bool second = v.Staff(i) == 2;
    int64_t salary = second ? rec.secondBase : rec.base;
    const double q = static_cast<double>(AbilitySum(v, i)) * (second ? rec.secondRate : rec.rate);
    // A negative ability sum adds nothing, so the pay does not fall below the base.
    if (q > 0) salary += static_cast<int64_t>(std::trunc(q));
    v.Salary(i) = Saturate(salary);
  }
}

int32_t ComputeTotalSalary(CSimVariables& v) { return v.StoreTotalSalary(); }

// Subtracts the total as stored, so that must be up to date before this runs. The money may go
// below 0. Clearing the payroll leaves nobody due until ResetDay fills it again.
void PaySalaries(CSimVariables& v) {
  v.Normal(FLAG_MONEY) = Saturate(static_cast<int64_t>(v.Normal(FLAG_MONEY)) - v.Normal(FLAG_TOTAL_SALARY));
  for (int i = 0; i < kHeroineCount; ++i) v.Payroll(i) = 0;
}

}  // namespace sim
