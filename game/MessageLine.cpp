// Message lines as the script gives them: the speaker split off in the message window,
// lines joined in the text area, and the instructions around them.
#include <cstring>
#include <string>

#include "game/Game.h"
#include "host/Text.h"
#include "resources/Cast.h"

namespace {

// The longest prefix of text that fits in `limit` bytes without cutting a character.
size_t FittingLength(const std::string& text, size_t limit) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<uint8_t>(text[i]);
    const size_t n = host::IsSjisLeadByte(lead) && i + 1 < text.size() ? 2 : 1;
    if (i + n > limit) break;
    i += n;
  }
  return i;
}

// Copies text into a zero-terminated buffer, cut at a character boundary when too long.
template <size_t N>
void StoreText(char (&buffer)[N], const std::string& text) {
  const size_t n = FittingLength(text, N - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

const std::string& OpenQuote() { return SJ("「"); }
const std::string& CloseQuote() { return SJ("」"); }

}  // namespace

void CGame::SplitSpeaker(const std::string& line) {
  std::string speaker;
  std::string text = line;
  for (const std::string& prefix : cast::SpeakerPrefixTable()) {
    if (line.compare(0, prefix.size(), prefix) != 0) continue;
    const size_t open = line.find(OpenQuote());
    speaker = line.substr(0, open);
    text = line.substr(open + OpenQuote().size());
    // Only a closing bracket that ends the text is dropped.
    const size_t close = text.find(CloseQuote());
    if (close != std::string::npos && close + CloseQuote().size() == text.size()) text.erase(close);
    break;
  }
  StoreText(MessageBuffers.speaker, speaker);
  StoreText(MessageBuffers.text, text);
  MessageBuffers.textCursor = 0;
}

void CGame::TakeJoinMarker(std::string& line) {
  JoinMode = 3;
  static const char* const kMarkers[] = {"#0", "#1", "#2", "#3"};
  for (uint8_t mode = 0; mode < 4; ++mode) {
    const size_t at = line.find(kMarkers[mode]);
    if (at == std::string::npos) continue;
    JoinMode = mode;
    line.erase(at, 2);
    return;
  }
}

void CGame::JoinMessageLine(std::string line) {
  MessageBuffers.speaker[0] = '\0';
  const uint8_t joining = JoinMode;
  TakeJoinMarker(line);
  if (joining > 2) {
    StoreText(MessageBuffers.text, line);
    MessageBuffers.textCursor = 0;
    return;
  }
  static const char* const kSeparators[] = {"\n\n", "\n", ""};
  // The typewriter goes on from where the previous line ended.
  StoreText(MessageBuffers.text, std::string(MessageBuffers.text) + kSeparators[joining] + line);
}

bool CGame::MakeCharacterKey(std::string& out, const std::string& name, const std::string& costume) const {
  if (name.empty() || costume.empty()) return false;
  out = name + SJ("・") + costume;
  if (costume == SJ("Ｃ２制服")) out += NormalFlags[21] == 0 ? SJ("１") : SJ("２");
  return true;
}
