/*
 * Checks that a lock on a class name and folder keeps a second process out until its holder
 * releases it.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "host/InstanceLock.h"
#include "tests/support/TestSupport.h"

TEST(InstanceLock, SecondHolderIsRefusedUntilReleased) {
  testing_support::TempFolder folder;
  host::InstanceLock first;
  ASSERT_TRUE(first.TryAcquire("WndClass", folder.Path()));
  // flock is per open file: another process sees the lock held.
  pid_t child = fork();
  if (child == 0) {
    host::InstanceLock second;
    // _exit skips the exit handlers inherited from the test program; status 0 means the lock was
    // refused, as expected.
    _exit(second.TryAcquire("WndClass", folder.Path()) ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended by a signal: " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  first.Release();
  host::InstanceLock third;
  EXPECT_TRUE(third.TryAcquire("WndClass", folder.Path()));
}
