/*
 * Checks how a script line becomes the speaker and text of the message buffers, and how a
 * character's picture key is made. SplitSpeaker starts a message afresh, while JoinMessageLine
 * adds to the present page according to JoinMode, which the marker of the line before has set.
 * Both keep the text within the buffer's 1023 bytes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/Game.h"
#include "host/Text.h"
#include "tests/support/TestSupport.h"

namespace {

// The host is declared first, so it exists before the game is made and outlives it.
struct Lines {
  testing_support::HeadlessHost hostEnv;
  std::unique_ptr<CGame> game = std::make_unique<CGame>();
  std::string Speaker() const { return host::SjisToUtf8(game->MessageBuffers.speaker); }
  std::string Text() const { return host::SjisToUtf8(game->MessageBuffers.text); }
};

}  // namespace

TEST(MessageLine, SpeakerSplit) {
  // The closing 」 is dropped only as the last character, so one further in stays in the text, and
  // a line without it still splits.
  const struct {
    const char* line;
    const char* speaker;
    const char* text;
  } cases[] = {
      {"ミナ「おはよう」", "ミナ", "おはよう"},
      {"ミナ「『」』は」だよ」", "ミナ", "『」』は」だよ」"},  // the first 」 is not the last character
      {"ミナ「まだ続く", "ミナ", "まだ続く"},
      {"ユウ「誰？」", "", "ユウ「誰？」"},  // not a registered name: the whole line is text
      {"朝が来た。", "", "朝が来た。"},
      {"$「やあ」", "$", "やあ"},          // the hero's placeholders
      {"・@・「うん」", "・@・", "うん"},
      {"ミナ「」", "ミナ", ""},
  };
  for (const auto& c : cases) {
    Lines l;
    // Any value but 0, to show that the split puts the cursor back.
    l.game->MessageBuffers.textCursor = 9;
    l.game->SplitSpeaker(host::Utf8ToSjis(c.line));
    EXPECT_EQ(l.Speaker(), c.speaker) << c.line;
    EXPECT_EQ(l.Text(), c.text) << c.line;
    EXPECT_EQ(l.game->MessageBuffers.textCursor, 0u) << c.line;
  }
}

TEST(MessageLine, TextAreaLinesJoinByTheirMarkers) {
  Lines l;
  l.game->JoinMode = 3;
  l.game->JoinMessageLine(host::Utf8ToSjis("一行目#1"));
  EXPECT_EQ(l.Text(), "一行目");
  EXPECT_EQ(l.game->JoinMode, 1);
  l.game->MessageBuffers.textCursor = 3;
  l.game->JoinMessageLine(host::Utf8ToSjis("二行目#2"));
  EXPECT_EQ(l.Text(), "一行目\n二行目");
  EXPECT_EQ(l.game->MessageBuffers.textCursor, 3u) << "typing goes on after the first line";
  l.game->JoinMessageLine(host::Utf8ToSjis("三"));
  EXPECT_EQ(l.Text(), "一行目\n二行目三");
  EXPECT_EQ(l.game->JoinMode, 3) << "a line without a marker starts a new page after it";
  l.game->JoinMessageLine(host::Utf8ToSjis("#0新しい頁"));
  EXPECT_EQ(l.Text(), "新しい頁");
  EXPECT_EQ(l.game->MessageBuffers.textCursor, 0u);
  // The line before carried #0, so this one is set off by an empty line; #1 gave a line break and
  // #2 nothing between.
  l.game->JoinMessageLine("x");
  EXPECT_EQ(l.Text(), "新しい頁\n\nx");
  EXPECT_EQ(l.Speaker(), "");
}

TEST(MessageLine, LongTextsAreCutAtACharacterBoundary) {
  Lines l;
  // 600 double-byte characters: 1200 bytes, more than the 1023 the buffer holds.
  std::string line;
  for (int i = 0; i < 600; ++i) line += host::Utf8ToSjis("あ");
  // The single byte in front makes the cut come out even: 1 + 511 * 2 = 1023, a full buffer.
  line = std::string("x") + line;
  l.game->SplitSpeaker(line);
  EXPECT_EQ(std::string(l.game->MessageBuffers.text).size(), 1023u);
  l.game->JoinMode = 1;
  l.game->JoinMessageLine(line);  // joined text would pass the limit
  const std::string joined = l.game->MessageBuffers.text;
  EXPECT_LE(joined.size(), 1023u);
  // Half a character would not survive the way to UTF-8 and back.
  EXPECT_EQ(host::Utf8ToSjis(host::SjisToUtf8(joined)), joined) << "no half character at the end";
}

TEST(MessageLine, CharacterKey) {
  Lines l;
  std::string key;
  EXPECT_FALSE(l.game->MakeCharacterKey(key, "", host::Utf8ToSjis("制服")));
  EXPECT_FALSE(l.game->MakeCharacterKey(key, host::Utf8ToSjis("ミナ"), ""));
  ASSERT_TRUE(l.game->MakeCharacterKey(key, host::Utf8ToSjis("ミナ"), host::Utf8ToSjis("制服")));
  EXPECT_EQ(host::SjisToUtf8(key), "ミナ・制服");
  // This costume has variants: flag 21 at 0 appends １, at 1 appends ２.
  ASSERT_TRUE(l.game->MakeCharacterKey(key, host::Utf8ToSjis("ミナ"), host::Utf8ToSjis("Ｃ２制服")));
  EXPECT_EQ(host::SjisToUtf8(key), "ミナ・Ｃ２制服１");
  l.game->NormalFlags[21] = 1;
  ASSERT_TRUE(l.game->MakeCharacterKey(key, host::Utf8ToSjis("ミナ"), host::Utf8ToSjis("Ｃ２制服")));
  EXPECT_EQ(host::SjisToUtf8(key), "ミナ・Ｃ２制服２");
}
