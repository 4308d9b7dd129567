// Text of the message window and the text area: typewriter pace and completion, what a
// frame redraws, the text area's tint, and one golden frame.
#include <gtest/gtest.h>

#include "host/Text.h"
#include "tests/support/Goldens.h"
#include "tests/screens/ScreenFixture.h"

namespace screen_test {
namespace {

class TypewriterTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    screen.RebuildBaseScreen(&input, 0);
    screen.SelectWindowBase("", 0);
    screen.MainScene.Render(nullptr);
  }
  // Frames until the typewriter reports the text complete; -1 when it never does.
  int TypeOut(const std::string& text, uint8_t speed, int limit = 500) {
    for (int frame = 1; frame <= limit; ++frame) {
      if (screen.DrawMessageTypewriter(nullptr, text.c_str(), speed, 0)) return frame;
    }
    return -1;
  }
  std::vector<uint32_t> WholeTextDrawn(const std::string& text) {
    CScreen& s = screen;
    s.DrawMessage(nullptr, text.c_str(), 0);
    return Block(s.TextImage, TextRect(0));
  }
};

TEST_F(TypewriterTest, OneCharacterEverySpeedPlusOneFrames) {
  const std::string text = SJ("あいうえおかきくけこさしすせそ");
  struct Case {
    uint8_t speed;
    int frames;
    int chars;
  } cases[] = {{0, 1, 1}, {0, 5, 5}, {2, 1, 1}, {2, 3, 1}, {2, 4, 2}, {2, 9, 3}, {2, 10, 4}};
  for (const Case& c : cases) {
    screen.SelectWindowBase("", 0);
    for (int f = 0; f < c.frames; ++f) screen.DrawMessageTypewriter(nullptr, text.c_str(), c.speed, 0);
    EXPECT_EQ(screen.TypewriterChars, c.chars) << int{c.speed} << " " << c.frames;
  }
}

TEST_F(TypewriterTest, CompletesOnTheFrameOfTheLastCharacter) {
  // A last character of one byte used to be reported one frame early and never drawn.
  const char* texts[] = {"ABC", "あいA", "あいう", "Aあ", "A", "あ\nいｶ"};
  for (const char* utf8 : texts) {
    SCOPED_TRACE(utf8);
    const std::string text = host::Utf8ToSjis(utf8);
    const std::vector<uint32_t> whole = WholeTextDrawn(text);
    screen.SelectWindowBase("", 0);
    EXPECT_EQ(TypeOut(text, 0), host::CountChars(reinterpret_cast<const uint8_t*>(text.c_str())));
    EXPECT_EQ(Block(screen.TextImage, TextRect(0)), whole);
  }
}

TEST_F(TypewriterTest, FullBoxCompletes) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += SJ("文");
  const int frames = TypeOut(text, 0);
  ASSERT_GT(frames, 0);
  EXPECT_LT(frames, 200);
}

TEST_F(TypewriterTest, AFrameRedrawsOnlyTheTextRectangle) {
  const std::string text = SJ("ミナは窓の外を見た。");
  screen.DrawMessageTypewriter(nullptr, text.c_str(), 0, 0);
  // Paint a marker over the whole virtual screen: what the next frames redraw shows through it.
  virtualScreen.ClearOpaque(0x00FF00);
  for (int f = 0; f < 3; ++f) screen.DrawMessageTypewriter(nullptr, text.c_str(), 0, 0);
  const RECT r = TextRect(0);
  // The scene redraws in bands of four rows, so the last band may pass the bottom by three.
  const RECT bands{r.left, r.top, r.right, r.top + (RectHeight(r) + 3) / 4 * 4};
  size_t outside = 0, inside = 0;
  for (int32_t y = 0; y < 600; ++y) {
    for (int32_t x = 0; x < 800; ++x) {
      const bool changed = Pixel(virtualScreen, x, y) != 0xFF00FF00u;
      if (PointInRect(r, x, y)) {
        inside += changed;
      } else if (!PointInRect(bands, x, y)) {
        outside += changed;
      }
    }
  }
  EXPECT_EQ(outside, 0u);
  EXPECT_EQ(inside, static_cast<size_t>(RectWidth(r) * RectHeight(r)));
}

TEST_F(TypewriterTest, MessageWindowFrameMatchesGolden) {
  screen.SetTextShadow(true);
  screen.ShowNamePlate(SJ("ミナ").c_str(), 0);
  screen.SelectFont(0);
  screen.SelectWindowBase(SJ("ミナ").c_str(), 0);
  ASSERT_GT(TypeOut(SJ("おはよう。今日は早いね、サキ。"), 1), 0);
  screen.StepClickWaitIcon(0);
  screen.MainScene.Render(nullptr);
  const RECT area{0, 380, 800, 600};
  const std::vector<uint32_t> pixels = Block(virtualScreen, area);
  // The parts where the fixture placed them: base 1 all over the window, the name plate at
  // (10, 385)-(220, 445), the click-wait icon's first frame at (640, 582)-(656, 598).
  const struct {
    int x, y;
    uint32_t colour;
  } placed[] = {{400, 590, kBase1},  {0, 380, kBase1},       {799, 599, kBase1},      {10, 385, kNameFrame},
                {219, 444, kNameFrame}, {9, 390, kBase1},     {220, 444, kBase1},      {219, 445, kBase1},
                {640, 582, IconColour(1)}, {655, 597, IconColour(1)}, {639, 590, kBase1}, {656, 597, kBase1}};
  for (const auto& p : placed) EXPECT_EQ(Pixel(virtualScreen, p.x, p.y), p.colour) << p.x << "," << p.y;
  // White text with its black shadow, only in the text and name places (and the shadow's
  // two pixels beyond them).
  size_t white = 0, black = 0;
  for (int32_t y = 380; y < 600; ++y) {
    for (int32_t x = 0; x < 800; ++x) {
      const uint32_t p = Pixel(virtualScreen, x, y);
      if (p != 0xFFFFFFFFu && p != 0xFF000000u) continue;
      (p == 0xFFFFFFFFu ? white : black) += 1;
      const RECT text = TextRect(0), name = NameRect(0);
      const bool inText = x >= text.left && x < text.right + 2 && y >= text.top && y < text.bottom + 2;
      const bool inName = x >= name.left && x < name.right + 2 && y >= name.top && y < name.bottom + 2;
      EXPECT_TRUE(inText || inName) << x << "," << y;
    }
  }
  EXPECT_GT(white, 0u);
  EXPECT_GT(black, 0u);
  testing_support::ExpectMatchesGolden("message_window.png", pixels.data(), 800, 220);
}

// ---- Text area ----

class TextAreaTest : public TypewriterTest {
 protected:
  void SetUp() override {
    TypewriterTest::SetUp();
    screen.SetTextArea(nullptr, 100, 100, 700, 500, 0xC0102030u, &input);
  }
  const RECT area{100, 100, 700, 500};
  int TypeArea(const std::string& text, uint8_t speed) {
    for (int frame = 1; frame <= 500; ++frame) {
      if (screen.DrawTextAreaTypewriter(nullptr, text.c_str(), speed)) return frame;
    }
    return -1;
  }
};

TEST_F(TextAreaTest, TintFadesInOverTheWholeScreen) {
  EXPECT_FALSE(screen.HasTextArea());
  EXPECT_EQ(screen.MessageWindowUp, 0);
  screen.BeginTextAreaFade(nullptr, 3);
  const uint32_t alphas[] = {0, 64, 128, 192};
  for (int call = 0; call < 4; ++call) {
    EXPECT_EQ(screen.StepTextAreaFade(nullptr), call == 3);
    const SpriteRec* tint = MainSprite(screen.TextAreaFillSpriteId);
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->colour, alphas[call] << 24 | 0x102030u);
    EXPECT_EQ(tint->layer, 800u);
    EXPECT_EQ(tint->dest, (RECT{0, 0, 800, 600}));
  }
  EXPECT_TRUE(screen.HasTextArea());
  // A fade of no frames takes one.
  screen.BeginTextAreaFade(nullptr, 0);
  EXPECT_FALSE(screen.StepTextAreaFade(nullptr));
  EXPECT_TRUE(screen.StepTextAreaFade(nullptr));
  screen.CreateTextAreaSprite("");
  EXPECT_EQ(MainSprite(screen.TextSpriteId)->layer, 900u);
  EXPECT_EQ(MainSprite(screen.TextSpriteId)->dest, area);
  screen.EndTextArea();
  EXPECT_FALSE(screen.HasTextArea());
  EXPECT_EQ(screen.MessageWindowUp, 1);
}

TEST_F(TextAreaTest, LinesOfAPageContinueAndANewPageStartsAgain) {
  screen.CreateTextAreaSprite("");
  const std::string first = SJ("一行目A");
  const std::string page = first + "\n" + SJ("二行目B");
  EXPECT_EQ(TypeArea(first, 0), 4);
  EXPECT_EQ(screen.TypewriterChars, 4);
  // The second line types only its own characters.
  EXPECT_EQ(TypeArea(page, 0), 4);
  EXPECT_EQ(screen.TypewriterChars, 8);
  const std::vector<uint32_t> typed = Block(screen.TextImage, area);
  screen.DrawTextAreaMessage(nullptr, page.c_str());
  EXPECT_EQ(screen.TypewriterChars, 8);
  EXPECT_EQ(Block(screen.TextImage, area), typed);

  screen.ClearTextAreaText();
  for (uint32_t p : Block(screen.TextImage, area)) ASSERT_EQ(p, 0u);
  screen.DrawTextAreaTypewriter(nullptr, page.c_str(), 3);
  EXPECT_EQ(screen.TypewriterChars, 1);
  for (int f = 0; f < 3; ++f) screen.DrawTextAreaTypewriter(nullptr, page.c_str(), 3);
  EXPECT_EQ(screen.TypewriterChars, 1);
  screen.DrawTextAreaTypewriter(nullptr, page.c_str(), 3);
  EXPECT_EQ(screen.TypewriterChars, 2);
}

}  // namespace
}  // namespace screen_test
