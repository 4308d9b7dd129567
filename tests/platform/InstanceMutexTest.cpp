/*
 * Checks that an instance lock, keyed by name and folder, shuts out a second process. The parent
 * holds or releases the lock, then SecondStartGets forks a child that tries to create its own and
 * reports the outcome through its exit status.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/InstanceMutex.h"
#include "tests/support/TestSupport.h"

namespace {

// Whether another process, starting now, gets the lock `name` in `folder`.
bool SecondStartGets(const std::string& name, const std::string& folder) {
  const pid_t child = fork();
  if (child == 0) {
    CInstanceMutex second;
    // Exit status 1 means granted. _exit ends the child without running the exit handlers and
    // static destructors it copied from the parent.
    _exit(second.Create(name, folder) ? 1 : 0);
  }
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status)) << "the second start ended abnormally";
  // A child killed by a signal counts as refused, besides failing the check above.
  return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

}  // namespace

TEST(InstanceMutex, ASecondStartIsRefusedOnlyWhileTheFirstHoldsTheName) {
  testing_support::TempFolder folder;
  testing_support::TempFolder otherFolder;
  const struct {
    const char* what;
    bool firstHolds;
    const char* name;
    const std::string* where;
    bool granted;
  } cases[] = {
      {"same name while held", true, "WndClass", &folder.Path(), false},
      {"another name while held", true, "Other", &folder.Path(), true},
      {"another folder while held", true, "WndClass", &otherFolder.Path(), true},
      {"same name after the release", false, "WndClass", &folder.Path(), true},
  };
  for (const auto& c : cases) {
    CInstanceMutex first;
    ASSERT_TRUE(first.Create("WndClass", folder.Path())) << c.what;
    // Without this early release, the lock lasts until the row's object goes out of scope, which
    // frees the name for the next row.
    if (!c.firstHolds) first.Release();
    EXPECT_EQ(SecondStartGets(c.name, *c.where), c.granted) << c.what;
  }
}

TEST(InstanceMutex, CreateAgainKeepsTheLockAndTheEndOfTheObjectGivesItBack) {
  testing_support::TempFolder folder;
  {
    CInstanceMutex first;
    ASSERT_TRUE(first.Create("WndClass", folder.Path()));
    EXPECT_TRUE(first.Create("WndClass", folder.Path())) << "its own lock is given up first";
    EXPECT_FALSE(SecondStartGets("WndClass", folder.Path()));
  }
  EXPECT_TRUE(SecondStartGets("WndClass", folder.Path()));
}
