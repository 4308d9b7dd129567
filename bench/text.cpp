// A full message page: three lines of 30 full-width characters at the message font's 28 px,
// anti-aliased (64 levels) with the drop shadow, drawn wrapped into a text image. Drawn from
// the glyph cache, from a cold cache, and against copying the same text area with memcpy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "graphics/Image.h"
#include "graphics/TextRenderer.h"
#include "host/Text.h"

namespace {

constexpr int32_t kFontHeight = 28;
constexpr int32_t kAreaWidth = 30 * kFontHeight + 8;
constexpr int32_t kAreaHeight = 3 * kFontHeight + 2 * 10 + 8;

const std::string& PageText() {
  static const std::string text = SJ(
      "吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつ\n"
      "かぬ。何でも薄暗いじめじめした所でニャーニャー泣いていた事だ\n"
      "けは記憶している。吾輩はここで始めて人間というものを見た。し");
  return text;
}

struct Page {
  CTextRenderer renderer;
  CMemImage image;
  Page() {
    LogFont lf;
    MakeLogFont(&lf, kFontHeight, SJ("ＭＳ ゴシック").c_str(), 400);
    renderer.AddFont(lf, kFontHeight, 0);
    renderer.SetShadow(1);
    renderer.SetGlyphFormat(CTextRenderer::kFormatGray8);
    image.Create(kAreaWidth, kAreaHeight);
  }
  int32_t Draw() {
    return renderer.DrawTextWrapped(4, 4, kAreaWidth - 8, kAreaHeight - 8,
                                    reinterpret_cast<const uint8_t*>(PageText().c_str()), &image);
  }
};

void BM_MessagePageCached(benchmark::State& state) {
  Page page;
  if (host::CountChars(reinterpret_cast<const uint8_t*>(PageText().c_str())) != 90 ||
      page.Draw() != static_cast<int32_t>(PageText().size()) + 1) {
    state.SkipWithError("not a page of 90 characters");
  }
  for (auto _ : state) benchmark::DoNotOptimize(page.Draw());
  state.SetItemsProcessed(state.iterations() * 90);
}
BENCHMARK(BM_MessagePageCached)->Unit(benchmark::kMicrosecond);

void BM_MessagePageUncached(benchmark::State& state) {
  Page page;
  for (auto _ : state) {
    page.renderer.Fonts().Current()->font->DropGlyphs();
    benchmark::DoNotOptimize(page.Draw());
  }
  state.SetItemsProcessed(state.iterations() * 90);
}
BENCHMARK(BM_MessagePageUncached)->Unit(benchmark::kMicrosecond);

// The message window switches fonts (name plate, message) around every page.
void BM_MessagePageAfterFontSwitch(benchmark::State& state) {
  Page page;
  LogFont lf;
  MakeLogFont(&lf, kFontHeight, SJ("ＭＳ ゴシック").c_str(), 400);
  page.renderer.AddFont(lf, 17, 6);
  page.Draw();
  for (auto _ : state) {
    page.renderer.SetCurrentFont(6);
    page.renderer.SetCurrentFont(0);
    benchmark::DoNotOptimize(page.Draw());
  }
}
BENCHMARK(BM_MessagePageAfterFontSwitch)->Unit(benchmark::kMicrosecond);

// Reference: copying the page's pixels once.
void BM_MemcpyTextArea(benchmark::State& state) {
  std::vector<uint32_t> from(kAreaWidth * kAreaHeight, 0x11223344), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * 4);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(from.size()) * 4);
}
BENCHMARK(BM_MemcpyTextArea)->Unit(benchmark::kMicrosecond);

}  // namespace
