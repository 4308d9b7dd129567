#pragma once
// The command line the GTK backend of the tests starts with.
namespace gtk_test {
inline int g_argc = 1;
inline char g_arg0[] = "test_gtk";
inline char* g_argvStore[] = {g_arg0, nullptr};
inline char** g_argv = g_argvStore;
}  // namespace gtk_test
