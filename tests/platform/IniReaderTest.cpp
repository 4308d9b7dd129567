/*
 * Checks ini reading at two levels: FindValue searches text in memory, and GetString copies a
 * value from a file into the caller's buffer. SetFile has to come first, since without it
 * GetString leaves the buffer alone, while a missing file or key gives the default text. SetFile
 * also fixes the folder, so a later change of the current folder has no effect. The current folder
 * belongs to the whole process, so tests that change it go back before they end.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/IniReader.h"
#include "tests/game/SettingsTestFiles.h"
#include "tests/support/TestSupport.h"

namespace {

using settings_test::InFreshFolder;
using settings_test::WriteFile;

}  // namespace

TEST(IniText, SectionsKeysAndValues) {
  // The byte order mark must not hide the first section. A line is split at its first '=', outer
  // blanks and the line end are dropped, and then one matching pair of quotes: "Eq" gives "a=b"
  // without the carriage return, "Quoted" keeps its inner blanks and "Half" keeps its lone quote.
  const std::string ini =
      "\xEF\xBB\xBF[Main]\n"
      "Name = Value with spaces  \n"
      "Quoted=\"  padded  \"\n"
      "Single='x'\n"
      "Half=\"open\n"
      "Empty=\n"
      "NoEquals\n"
      ";Comment=1\n"
      "Twice=first\n"
      "Twice=second\n"
      "Eq=a=b\r\n"
      "  [ Other ]  \n"
      "Name=other\n"
      "[main]\n"
      "Late=1\n";
  struct Case {
    const char* section;
    const char* key;
    bool found;
    const char* value;
  };
  const Case cases[] = {
      {"Main", "Name", true, "Value with spaces"},
      {"MAIN", "name", true, "Value with spaces"},
      {"Main", "Quoted", true, "  padded  "},
      {"Main", "Single", true, "x"},
      {"Main", "Half", true, "\"open"},
      {"Main", "Empty", true, ""},
      {"Main", "NoEquals", false, ""},
      {"Main", ";Comment", false, ""},
      {"Main", "Twice", true, "first"},
      {"Main", "Eq", true, "a=b"},
      {"Other", "Name", true, "other"},
      {"Main", "Missing", false, ""},
      {"Nowhere", "Name", false, ""},
      {"Main", "Late", false, ""},  // only the first section of a name counts
  };
  for (const Case& c : cases) {
    // The preset shows that an empty value is really stored: for "Empty" this text has to become
    // an empty string.
    std::string value = "unchanged";
    EXPECT_EQ(CIniFile::FindValue(ini, c.section, c.key, value), c.found) << c.section << "/" << c.key;
    if (c.found) {
      EXPECT_EQ(value, c.value) << c.section << "/" << c.key;
    }
  }
}

TEST(IniFile, DefaultsTruncationAndUnsetFile) {
  InFreshFolder here;
  WriteFile("Test.ini", "[S]\nLong=" + std::string(300, 'v') + "\nShort=abc\n");
  CIniFile ini;
  char out[256];

  std::strcpy(out, "kept");
  ini.GetString("S", "Short", out, sizeof out, "NODATA");
  EXPECT_STREQ(out, "kept");  // no file set yet

  ini.SetFile("Test.ini");
  // The 300 characters are cut to 255, which leaves the last of the 256 bytes for the terminator.
  ini.GetString("S", "Long", out, sizeof out, "NODATA");
  EXPECT_EQ(std::string(out), std::string(255, 'v'));
  ini.GetString("S", "Short", out, sizeof out, "NODATA");
  EXPECT_STREQ(out, "abc");
  // Room for two characters and the terminator, so "abc" becomes "ab".
  char small[3];
  ini.GetString("S", "Short", small, sizeof small, "NODATA");
  EXPECT_STREQ(small, "ab");
  ini.GetString("S", "Absent", out, sizeof out, "NODATA");
  EXPECT_STREQ(out, "NODATA");

  CIniFile missing;
  missing.SetFile("Missing.ini");
  missing.GetString("S", "Short", out, sizeof out, "NODATA");
  EXPECT_STREQ(out, "NODATA");
}

TEST(IniFile, FolderIsTheOneCurrentWhenSetAndNameCaseIsIgnored) {
  InFreshFolder here;
  WriteFile("debug.ini", "[DEBUG]\nDEBUG_WINDOW=0\n");
  CIniFile ini;
  ini.SetFile("DEBUG.INI");
  testing_support::TempFolder elsewhere;
  // Leaves the folder between SetFile and the first read; a name looked up only now would find
  // nothing here.
  ASSERT_EQ(chdir(elsewhere.Path().c_str()), 0);
  char out[256];
  ini.GetString("DEBUG", "DEBUG_WINDOW", out, sizeof out, "NODATA");
  EXPECT_STREQ(out, "0");
  // Goes back before the locals are destroyed, because the folder declared last is destroyed
  // first.
  ASSERT_EQ(chdir(here.folder.Path().c_str()), 0);
}

// The current folder is a folder of the file system: a '\\' or a byte that is no UTF-8 in
// its name is no separator and no Shift-JIS.
TEST(IniFile, CurrentFolderWithAnOddNameIsTakenAsItIs) {
  testing_support::TempFolder base;
  const std::string odd = base.File("x\\y\xE9");
  ASSERT_EQ(mkdir(odd.c_str(), 0755), 0);
  WriteFile(odd + "/Debug.Ini", "[DEBUG]\nLABEL_JUMP=1\n");
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(odd.c_str()), 0);
  CIniFile ini;
  ini.SetFile("DEBUG.INI");
  char out[256];
  ini.GetString("DEBUG", "LABEL_JUMP", out, sizeof out, "NODATA");
  // Returns before the check and before the temporary folder goes away.
  ASSERT_EQ(chdir(previous), 0);
  EXPECT_STREQ(out, "1");
}
