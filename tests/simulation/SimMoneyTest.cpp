/*
 * Checks the money rules directly on a set of flags, without a script: the day's proceeds with
 * their best and worst records, the running total, and the salaries from computing to paying.
 * Table rows fill the flags, queue the draws a row needs, call one rule and compare the flags it
 * wrote. The salary steps build on each other, the total being taken from the marked salaries
 * before they are paid.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/Random.h"
#include "simulation/SimRules.h"
#include "tests/simulation/SimTestFlags.h"

using namespace sim;

namespace {

using Flags = sim_test::GameFlags;
using sim_test::X;

}  // namespace

TEST(SimProceeds, Table) {
  // The ability part is (sum + 200) * 50. At rank 5 the parameter part is P * 500, so P = 10 gives
  // 5000; at ranks 1 and 3 it is (P + 3000) * 222, so P = -2997 gives 666. In the first-day row,
  // 50000 + 666000 - 666000 leaves 50000.
  const struct {
    const char* name;
    int32_t shopRank, abilitySum, cooking, eventMoney, best, worst;
    std::vector<int32_t> draws;
    int32_t today, mark, bestAfter, worstAfter;
  } cases[] = {
      {"rank 5, nothing else", 5, 0, 0, 0, 99999999, 1, {X(7, 500)}, 10007, 0, 99999999, 1},
      {"rank 5 with parameters", 5, 0, 10, 0, 99999999, 1, {X(0, 500), X(3, 10000)}, 10000 + 5000 + 3, 0,
       99999999, 1},
      {"lowest parameters", 3, 0, -2997, 0, 99999999, 1, {X(1, 500), X(1, 10000)}, 10000 + 1 + 666 + 1, 0,
       99999999, 1},
      {"event money never makes it negative", 3, 0, 0, -900000, 99999999, 1, {0, 0}, 0, 2, 99999999, 0},
      {"first day sets both records", 1, 800, 0, -666000, 0, 0, {0, 0}, 50000, 1, 50000, 50000},
      {"a day at 0 becomes the worst", 1, 0, 0, -900000, 90000, 20000, {0, 0}, 0, 2, 90000, 0},
  };
  for (const auto& c : cases) {
    Flags f;
    f.v.Normal(FLAG_SHOP_RANK) = c.shopRank;
    f.v.Staff(2) = 1;
    f.v.Ability(2, 1) = c.abilitySum;
    // If she were counted, her 10000 points would raise the proceeds by 500000.
    f.v.Ability(5, 1) = 10000;  // off the staff: not counted
    f.v.Normal(FLAG_COOKING) = c.cooking;
    f.v.Normal(FLAG_EVENT_MONEY) = c.eventMoney;
    f.v.BestProceedsRecord() = c.best;
    f.v.WorstProceedsRecord() = c.worst;
    for (int32_t x : c.draws) host::QueueRandomDraws({x});
    ComputeDayProceeds(f.v);
    // An empty queue shows that the rule took at least the draws this row provides.
    EXPECT_EQ(host::PendingRandomDraws(), 0u) << c.name;
    EXPECT_EQ(f.v.Normal(FLAG_TODAY), c.today) << c.name;
    EXPECT_EQ(f.v.Normal(FLAG_RECORD_MARK), c.mark) << c.name;
    EXPECT_EQ(f.v.BestProceedsRecord(), c.bestAfter) << c.name;
    EXPECT_EQ(f.v.WorstProceedsRecord(), c.worstAfter) << c.name;
    // The normal flags of the same numbers are other things entirely.
    EXPECT_EQ(f.v.Normal(5000), 0) << c.name;
    EXPECT_EQ(f.v.Normal(5001), 0) << c.name;
  }
}

// A worst record of 0 counts as not yet set. The day earns (400 + 200) * 50 = 30000, below the
// best record, so it fills the worst record while the mark stays 0.
TEST(SimProceeds, WorstRecordOfZeroIsReplacedWithoutMark) {
  Flags f;
  f.v.Normal(FLAG_SHOP_RANK) = 1;
  f.v.Normal(FLAG_COOKING) = -3000;  // P + 3000 = 0: one draw only
  f.v.BestProceedsRecord() = 1000000;
  f.v.Ability(0, 1) = 400;
  f.v.Staff(0) = 1;
  host::QueueRandomDraws({0});
  ComputeDayProceeds(f.v);
  EXPECT_EQ(f.v.Normal(FLAG_TODAY), 30000);
  EXPECT_EQ(f.v.Normal(FLAG_RECORD_MARK), 0);
  EXPECT_EQ(f.v.WorstProceedsRecord(), 30000);
}

TEST(SimProceeds, AddToTotal) {
  Flags f;
  f.v.Normal(FLAG_MONEY) = -50;
  f.v.Normal(FLAG_TODAY) = 1000;
  AddProceedsToTotal(f.v);
  EXPECT_EQ(f.v.Normal(FLAG_MONEY), 950);
}

TEST(SimSalary, Table) {
  // The base is 30000, or 50000 for heroine 4 in form 2, plus 10 per ability point. A negative sum
  // takes nothing off, and heroine 8 gets 250000 where this formula would give 35000.
  const struct {
    int heroine;
    int32_t form, abilitySum, salary;
  } cases[] = {
      {4, 2, 100, 51000}, {4, 1, 100, 31000}, {0, 1, -100, 30000}, {8, 1, 500, 250000}, {3, 0, 10, 30100},
  };
  for (const auto& c : cases) {
    Flags f;
    f.v.Staff(c.heroine) = c.form;
    f.v.Ability(c.heroine, 3) = c.abilitySum;
    ComputeSalaries(f.v);
    EXPECT_EQ(f.v.Salary(c.heroine), c.salary) << c.heroine;
  }
}

TEST(SimSalary, TotalCoversTheFirstEightMarkedAndPayingClearsAll) {
  Flags f;
  for (int i = 0; i < 9; ++i) {
    f.v.Payroll(i) = 1;
    f.v.Salary(i) = 1000 * (i + 1);
  }
  // 1000 + 2000 + ... + 8000 = 36000; the ninth heroine's 9000 is left out although she is marked.
  EXPECT_EQ(ComputeTotalSalary(f.v), 36000);
  EXPECT_EQ(f.v.Normal(FLAG_TOTAL_SALARY), 36000);
  f.v.Normal(FLAG_MONEY) = 10000;
  PaySalaries(f.v);
  // Paying is not held back by a lack of money: 10000 - 36000 goes below zero.
  EXPECT_EQ(f.v.Normal(FLAG_MONEY), -26000);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(f.v.Payroll(i), 0);
}
