/*
 * Translates script source into a binary image in two passes over its lines. The first pass
 * gathers label names, so that an operand can name a label defined further down; the second emits
 * code bytes and records where labels and their entries begin. Errors are collected with their
 * line numbers instead of stopping the work, and an image is built only when there are none. The
 * string table, the label records and two closing offsets are then appended behind the code.
 */
#include "tools/assembler/Assembler.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>

#include "game/Opcodes.h"
#include "host/Text.h"

namespace assembler {

std::string AssemblyError::ToString() const { return "line " + std::to_string(line) + ": " + message; }

namespace {

using script::OpcodeSpec;
using script::OperandKind;

// Bounds the numbers that label directives may define; operands that refer to a label may hold a
// full 32-bit value.
constexpr uint32_t kLabelLimit = 12000;
// Strings are stored behind a 16-bit length, and argument lists behind a one-byte count.
constexpr size_t kMaxStringBytes = 0xFFFF;
constexpr size_t kMaxListItems = 255;

// ---- Tokens of one line ----

enum class TokenType { Word, Number, Text, Comma, Open, Close };

// For a number, text keeps the source spelling for error messages and number holds the value.
struct Token {
  TokenType type;
  std::string text;   // words and texts (texts already unescaped, UTF-8)
  int64_t number = 0;
};

// Bytes from 0x80 up count as word bytes, so UTF-8 names stay in one piece. The unsigned parameter
// matters: std::isalnum is undefined for negative values other than EOF.
bool IsWordByte(unsigned char c) { return c == '_' || std::isalnum(c) || c >= 0x80; }

// Splits a line into tokens; false with a message on a malformed one.
bool Tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (c == ' ' || c == '\t' || c == '\r') {
      // Comment marks inside a text do not get here, because the quote branch below consumes a
      // text whole.
      ++i;
    } else if (c == ';' || (c == '/' && i + 1 < line.size() && line[i + 1] == '/')) {
      break;
    } else if (c == ',') {
      tokens.push_back({TokenType::Comma, ",", 0});
      ++i;
    } else if (c == '(') {
      tokens.push_back({TokenType::Open, "(", 0});
      ++i;
    } else if (c == ')') {
      tokens.push_back({TokenType::Close, ")", 0});
      ++i;
    } else if (c == '"') {
      std::string text;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d != '\\') {
          text += d;
          continue;
        }
        // A backslash as the last character leaves the text unclosed, and that is the error
        // reported.
        if (i >= line.size()) break;
        const char e = line[i++];
        switch (e) {
          case 'n': text += '\n'; break;
          case 't': text += '\t'; break;
          case '"': text += '"'; break;
          case '\\': text += '\\'; break;
          default:
            error = std::string("unknown escape \\") + e + " in a text";
            return false;
        }
      }
      if (!closed) {
        error = "a text is not closed with \"";
        return false;
      }
      tokens.push_back({TokenType::Text, text, 0});
    } else if (std::isdigit(c) || ((c == '-' || c == '+') && i + 1 < line.size() && std::isdigit(static_cast<unsigned char>(line[i + 1])))) {
      // A sign belongs to a number only when a digit follows directly. Digits are tested before
      // words, so a word cannot begin with one.
      const size_t start = i;
      bool negative = false;
      if (c == '-' || c == '+') negative = line[i++] == '-';
      int base = 10;
      if (i + 1 < line.size() && line[i] == '0' && (line[i + 1] == 'x' || line[i + 1] == 'X')) {
        base = 16;
        i += 2;
      }
      uint64_t value = 0;
      size_t digits = 0;
      // The loop runs over word bytes, not just digits, so 12ab is rejected as a whole instead of
      // splitting into 12 and ab.
      for (; i < line.size() && IsWordByte(static_cast<unsigned char>(line[i])); ++i, ++digits) {
        const char d = line[i];
        int v;
        if (d >= '0' && d <= '9') v = d - '0';
        else if (base == 16 && d >= 'a' && d <= 'f') v = d - 'a' + 10;
        else if (base == 16 && d >= 'A' && d <= 'F') v = d - 'A' + 10;
        else v = -1;
        if (v < 0) {
          error = "malformed number " + std::string(line.substr(start, i + 1 - start));
          return false;
        }
        value = value * base + v;
        // Checked after each digit, so the value stays at or below 2^32 before the next
        // multiplication and cannot overflow 64 bits. 2^32 itself passes here; the range checks in
        // Number and LabelNumber turn it down.
        if (value > 0xFFFFFFFFull + 1) {
          error = "number " + std::string(line.substr(start, i + 1 - start)) + "... is too large";
          return false;
        }
      }
      // Catches a bare 0x, whose prefix was consumed with nothing behind it.
      if (digits == 0) {
        error = "malformed number " + std::string(line.substr(start, i - start));
        return false;
      }
      // Without 0x the base is ten even after a leading zero: 010 is 10.
      tokens.push_back({TokenType::Number, std::string(line.substr(start, i - start)),
                        negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value)});
    } else if (IsWordByte(c)) {
      const size_t start = i;
      while (i < line.size() && IsWordByte(static_cast<unsigned char>(line[i]))) ++i;
      tokens.push_back({TokenType::Word, std::string(line.substr(start, i - start)), 0});
    } else {
      error = std::string("unexpected character '") + static_cast<char>(c) + "'";
      return false;
    }
  }
  return true;
}

// ---- Assembly ----

struct LabelBuild {
  // The two vectors run in parallel, one element per entry. offsets holds where the entry starts
  // in the code; returnEntries holds the number of the entry to resume at when a call ended this
  // one, and 0 otherwise.
  uint32_t number = 0;
  std::vector<uint32_t> offsets;
  std::vector<uint32_t> returnEntries;
  bool lastEntryAfterCall = false;  // the current entry was started by a call
};

// Holds the state of a single run. line_ must be set before a statement is processed, because
// Error stamps it on the message.
class Assembler {
 public:
  AssemblyResult Run(std::string_view source);

 private:
  void CollectLabelNames(const std::vector<std::string_view>& lines);
  void Statement(const std::vector<Token>& tokens);
  void Instruction(const OpcodeSpec& spec, const std::vector<Token>& tokens);
  // Operand groups between commas (an argument list counts as one group).
  bool SplitOperands(const std::vector<Token>& tokens, size_t from, std::vector<std::vector<Token>>& groups);
  bool EmitOperand(const OpcodeSpec& spec, size_t index, const std::vector<Token>& group, std::vector<std::string>& args);
  std::optional<int64_t> Number(const std::vector<Token>& group, int64_t low, int64_t high, const char* what);
  std::optional<uint32_t> LabelNumber(const Token& token);
  bool ToSjis(const std::string& utf8, std::string& sjis);
  // The length leaves out the closing zero byte. It fits 16 bits because ToSjis has already
  // refused longer texts.
  void EmitString(const std::string& sjis) {
    Emit16(static_cast<uint16_t>(sjis.size()));
    code_.insert(code_.end(), sjis.begin(), sjis.end());
    code_.push_back(0);
  }
  void Emit16(uint16_t v) {
    code_.push_back(static_cast<uint8_t>(v));
    code_.push_back(static_cast<uint8_t>(v >> 8));
  }
  void Emit32(uint32_t v) {
    for (int i = 0; i < 4; ++i) code_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void BeginEntry(bool afterCall);
  void Error(const std::string& message) { errors_.push_back({line_, message}); }
  uint32_t Offset() const { return static_cast<uint32_t>(code_.size()); }

  int line_ = 0;
  std::vector<uint8_t> code_;
  // Further strings are numbered from 1 in source order, wherever the version directive stands.
  std::vector<std::string> strings_{std::string()};  // string 0: the version text
  bool versionSet_ = false;
  std::vector<LabelBuild> labels_;
  std::map<std::string, uint32_t> labelNames_;
  // Maps each defined number to its line, to detect a second definition and point at the first.
  std::map<uint32_t, int> labelLines_;
  std::vector<AssemblyError> errors_;
};

// Keeps the first number given to a name. Statement later compares its own number with this one,
// which is how a name used for two labels is noticed. Malformed label lines are passed over here
// and reported in the second pass.
void Assembler::CollectLabelNames(const std::vector<std::string_view>& lines) {
  for (size_t i = 0; i < lines.size(); ++i) {
    std::vector<Token> tokens;
    std::string error;
    if (!Tokenize(lines[i], tokens, error)) continue;  // reported in the main pass
    if (tokens.size() >= 3 && tokens[0].type == TokenType::Word && tokens[0].text == "label" &&
        tokens[1].type == TokenType::Number && tokens[2].type == TokenType::Word) {
      if (!labelNames_.count(tokens[2].text)) labelNames_[tokens[2].text] = static_cast<uint32_t>(tokens[1].number);
    }
  }
}

AssemblyResult Assembler::Run(std::string_view source) {
  std::vector<std::string_view> lines;
  // The loop also runs when start equals the size, so an empty source still yields one empty line
  // and lines[0] exists for the byte order mark check below.
  for (size_t start = 0; start <= source.size();) {
    size_t end = source.find('\n', start);
    if (end == std::string_view::npos) end = source.size();
    lines.push_back(source.substr(start, end - start));
    start = end + 1;
  }
  // The mark's bytes would count as word bytes and stick to the first word of the source.
  if (source.substr(0, 3) == "\xEF\xBB\xBF") lines[0].remove_prefix(3);
  CollectLabelNames(lines);
  for (size_t i = 0; i < lines.size(); ++i) {
    line_ = static_cast<int>(i + 1);
    std::vector<Token> tokens;
    std::string error;
    if (!Tokenize(lines[i], tokens, error)) {
      Error(error);
      // Goes on to the next line, so one run can report several mistakes.
      continue;
    }
    if (!tokens.empty()) Statement(tokens);
  }

  AssemblyResult result;
  // The count is stored in one byte and includes the version text, which leaves room for 254
  // string directives.
  if (strings_.size() > 255) {
    errors_.push_back({line_, "the string table holds at most 255 strings"});
  }
  result.errors = errors_;
  if (!result.Ok()) return result;

  // code | N | strings | label records | C | L
  std::vector<uint8_t>& out = result.image;
  // Code comes first in the image, so the entry offsets recorded during assembly are image offsets
  // without adjustment.
  out = code_;
  // The code size is also the position of the string count byte.
  const uint32_t codeEnd = Offset();
  out.push_back(static_cast<uint8_t>(strings_.size()));
  for (const std::string& s : strings_) {
    out.push_back(static_cast<uint8_t>(s.size()));
    out.push_back(static_cast<uint8_t>(s.size() >> 8));
    out.insert(out.end(), s.begin(), s.end());
    out.push_back(0);
  }
  auto put32 = [&out](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  const uint32_t labelStart = static_cast<uint32_t>(out.size());
  // A record is the label number, the entry count n, then n offsets and n return entries: 8 + 8n
  // bytes, so 24 for a label with two entries.
  for (const LabelBuild& label : labels_) {
    put32(label.number);
    put32(static_cast<uint32_t>(label.offsets.size()));
    for (uint32_t offset : label.offsets) put32(offset);
    for (uint32_t entry : label.returnEntries) put32(entry);
  }
  // These two offsets fill the last 8 bytes, where a reader can find them from the end of the
  // image without knowing the table sizes.
  put32(codeEnd);
  put32(labelStart);
  return result;
}

// Converts and then converts back: a character that Shift-JIS lacks does not survive the round
// trip, and the comparison reveals it. On failure the error has already been recorded, so callers
// just give up.
bool Assembler::ToSjis(const std::string& utf8, std::string& sjis) {
  sjis = host::Utf8ToSjis(utf8);
  if (host::SjisToUtf8(sjis) != utf8) {
    Error("the text \"" + utf8 + "\" has characters that Shift-JIS cannot hold");
    return false;
  }
  if (sjis.size() > kMaxStringBytes) {
    Error("a text is longer than 65535 bytes");
    return false;
  }
  return true;
}

// Opens an entry at the current offset of the newest label. After a call, the entry being left
// gets the new number as its return entry. If a label starts at 0 and a call ends at 5, offsets
// become 0, 5 and returnEntries 1, 0. With afterCall the label must already have an entry, which
// the label directive sees to.
void Assembler::BeginEntry(bool afterCall) {
  LabelBuild& label = labels_.back();
  const uint32_t number = static_cast<uint32_t>(label.offsets.size());
  if (afterCall) label.returnEntries.back() = number;
  label.offsets.push_back(Offset());
  label.returnEntries.push_back(0);
  label.lastEntryAfterCall = afterCall;
}

// Directives are matched before the opcode table, so a mnemonic spelled like one of them could not
// be reached. Tokens must not be empty; Run skips blank lines.
void Assembler::Statement(const std::vector<Token>& tokens) {
  const Token& head = tokens[0];
  if (head.type != TokenType::Word) {
    Error("a line starts with an instruction or a directive, not '" + head.text + "'");
    return;
  }
  const std::string& word = head.text;
  if (word == "version" || word == "string") {
    if (tokens.size() != 2 || tokens[1].type != TokenType::Text) {
      Error(word + " takes one text in quotes");
      return;
    }
    if (word == "version" && versionSet_) {
      Error("the version text is given twice");
      return;
    }
    std::string sjis;
    if (!ToSjis(tokens[1].text, sjis)) return;
    if (word == "version") {
      strings_[0] = sjis;
      versionSet_ = true;
    } else {
      strings_.push_back(sjis);
    }
    return;
  }
  if (word == "label") {
    if (tokens.size() < 2 || tokens.size() > 3 || tokens[1].type != TokenType::Number ||
        (tokens.size() == 3 && tokens[2].type != TokenType::Word)) {
      Error("label takes a number and an optional name");
      return;
    }
    if (tokens[1].number < 0 || tokens[1].number >= kLabelLimit) {
      Error("label number " + tokens[1].text + " is outside 0..11999");
      return;
    }
    const uint32_t number = static_cast<uint32_t>(tokens[1].number);
    if (labelLines_.count(number)) {
      Error("label " + std::to_string(number) + " is defined twice (first on line " +
            std::to_string(labelLines_[number]) + ")");
      return;
    }
    // The lookup finds the name because the first pass stored it from this same line or an earlier
    // one.
    if (tokens.size() == 3 && labelNames_[tokens[2].text] != number) {
      Error("the label name " + tokens[2].text + " is used twice");
      return;
    }
    labelLines_[number] = line_;
    // The first entry is opened at once, so a label in labels_ has at least one. BeginEntry and
    // the entry operand rely on that.
    labels_.push_back({number, {}, {}, false});
    BeginEntry(false);
    return;
  }
  if (word == "entry") {
    if (tokens.size() != 1) {
      Error("entry takes no operands");
      return;
    }
    if (labels_.empty()) {
      Error("entry outside a label");
      return;
    }
    // An entry that a call has just started here is the same place: keep it.
    LabelBuild& label = labels_.back();
    if (label.lastEntryAfterCall && label.offsets.back() == Offset()) {
      // Clearing the flag means the directive is absorbed once; a second one at the same offset
      // starts a new entry.
      label.lastEntryAfterCall = false;
      return;
    }
    BeginEntry(false);
    return;
  }
  if (word == "byte") {
    std::vector<std::vector<Token>> groups;
    if (!SplitOperands(tokens, 1, groups)) return;
    for (const auto& group : groups) {
      // Signed and unsigned spellings are both accepted: -1 and 255 store the same byte 0xFF. A
      // bad value is reported and the remaining ones are still checked.
      const auto v = Number(group, -128, 255, "a byte");
      if (v) code_.push_back(static_cast<uint8_t>(*v));
    }
    return;
  }
  const OpcodeSpec* spec = script::FindOpcodeByName(word);
  if (!spec) {
    Error("unknown instruction or directive '" + word + "'");
    return;
  }
  Instruction(*spec, tokens);
}

// Commas inside parentheses do not split: (1, "a"), 5 gives one group of five tokens, brackets
// included, and one holding 5. No operands means no groups and is valid. Groups that come out are
// not empty, so later code may read group[0] unchecked.
bool Assembler::SplitOperands(const std::vector<Token>& tokens, size_t from, std::vector<std::vector<Token>>& groups) {
  groups.clear();
  if (from >= tokens.size()) return true;
  std::vector<Token> current;
  int depth = 0;
  for (size_t i = from; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.type == TokenType::Open) {
      if (++depth > 1) {
        Error("argument lists do not nest");
        return false;
      }
    } else if (t.type == TokenType::Close) {
      if (--depth < 0) {
        Error("')' without '('");
        return false;
      }
    }
    if (t.type == TokenType::Comma && depth == 0) {
      if (current.empty()) {
        Error("an operand is missing before ','");
        return false;
      }
      groups.push_back(std::move(current));
      current.clear();
      continue;
    }
    current.push_back(t);
  }
  if (depth != 0) {
    Error("'(' is not closed");
    return false;
  }
  // Reached with nothing gathered only after a trailing comma, since a missing operand list
  // returned at the top.
  if (current.empty()) {
    Error("an operand is missing after ','");
    return false;
  }
  groups.push_back(std::move(current));
  return true;
}

// Records the reason before returning nullopt, so callers add no message of their own. Both bounds
// are inclusive.
std::optional<int64_t> Assembler::Number(const std::vector<Token>& group, int64_t low, int64_t high, const char* what) {
  if (group.size() > 1) {
    Error("operands are separated by ','");
    return std::nullopt;
  }
  if (group[0].type != TokenType::Number) {
    Error(std::string("expected ") + what + ", got '" + group[0].text + "'");
    return std::nullopt;
  }
  const int64_t v = group[0].number;
  if (v < low || v > high) {
    Error("value " + group[0].text + " does not fit " + what + " (" + std::to_string(low) + ".." +
          std::to_string(high) + ")");
    return std::nullopt;
  }
  return v;
}

// A number is taken as it stands, whether or not this source defines that label. A name has to be
// known from the first pass.
std::optional<uint32_t> Assembler::LabelNumber(const Token& token) {
  if (token.type == TokenType::Number) {
    if (token.number < 0 || token.number > 0xFFFFFFFFll) {
      Error("label number " + token.text + " is outside 0..4294967295");
      return std::nullopt;
    }
    return static_cast<uint32_t>(token.number);
  }
  if (token.type == TokenType::Word) {
    auto it = labelNames_.find(token.text);
    if (it != labelNames_.end()) return it->second;
    Error("unknown label '" + token.text + "'");
    return std::nullopt;
  }
  Error("expected a label number or name, got '" + token.text + "'");
  return std::nullopt;
}

// Appends one operand in the form its kind asks for. The index must be below the operand count,
// which Instruction has compared with the number of groups. On false, bytes of earlier operands
// are still in code_, and the caller removes them.
bool Assembler::EmitOperand(const OpcodeSpec& spec, size_t index, const std::vector<Token>& group,
                            std::vector<std::string>& args) {
  const OperandKind kind = spec.operands[index];
  switch (kind) {
    case OperandKind::U8: {
      const auto v = Number(group, 0, 255, "a u8");
      if (!v) return false;
      code_.push_back(static_cast<uint8_t>(*v));
      return true;
    }
    case OperandKind::I8: {
      const auto v = Number(group, -128, 127, "an i8");
      if (!v) return false;
      code_.push_back(static_cast<uint8_t>(*v));
      return true;
    }
    case OperandKind::U16: {
      const auto v = Number(group, 0, 0xFFFF, "a u16");
      if (!v) return false;
      Emit16(static_cast<uint16_t>(*v));
      return true;
    }
    case OperandKind::Entry: {
      if (group.size() == 1 && group[0].type == TokenType::Word && group[0].text == "entry") {
        if (labels_.empty()) {
          Error("'entry' outside a label");
          return false;
        }
        // The word entry stands for the entry being assembled, numbered from 0: with three entries
        // opened so far it emits 2.
        Emit16(static_cast<uint16_t>(labels_.back().offsets.size() - 1));
        return true;
      }
      const auto v = Number(group, 0, 0xFFFF, "an entry number");
      if (!v) return false;
      Emit16(static_cast<uint16_t>(*v));
      return true;
    }
    case OperandKind::U32: {
      // The range joins the signed and unsigned ones, so -1 and 4294967295 both emit FF FF FF FF.
      const auto v = Number(group, INT32_MIN, UINT32_MAX, "a 32-bit value");
      if (!v) return false;
      Emit32(static_cast<uint32_t>(*v));
      return true;
    }
    case OperandKind::Label: {
      if (group.size() != 1) {
        Error("expected one label number or name");
        return false;
      }
      const auto v = LabelNumber(group[0]);
      if (!v) return false;
      Emit32(*v);
      return true;
    }
    case OperandKind::Str: {
      if (group.size() != 1 || group[0].type != TokenType::Text) {
        Error("expected a text in quotes, got '" + group[0].text + "'");
        return false;
      }
      std::string sjis;
      if (!ToSjis(group[0].text, sjis)) return false;
      EmitString(sjis);
      return true;
    }
    case OperandKind::Args: {
      if (group.size() < 2 || group.front().type != TokenType::Open || group.back().type != TokenType::Close) {
        Error("expected an argument list in parentheses, e.g. (\"1\", \"name\")");
        return false;
      }
      std::vector<std::string> items;
      // True at the start and after a comma. It exposes doubled and trailing commas, while ()
      // stays valid as an empty list with a count of 0.
      bool wantItem = true;
      for (size_t i = 1; i + 1 < group.size(); ++i) {
        const Token& t = group[i];
        if (t.type == TokenType::Comma) {
          if (wantItem) {
            Error("an argument is missing before ','");
            return false;
          }
          wantItem = true;
          continue;
        }
        if (!wantItem) {
          Error("',' expected between arguments");
          return false;
        }
        wantItem = false;
        std::string sjis;
        if (t.type == TokenType::Text) {
          if (!ToSjis(t.text, sjis)) return false;
        } else if (t.type == TokenType::Number) {
          // Arguments are stored as text, so a number is rewritten in decimal: 0x10 becomes "16".
          // A label name likewise becomes its number in digits.
          sjis = std::to_string(t.number);
        } else if (t.type == TokenType::Word) {
          const auto v = LabelNumber(t);
          if (!v) return false;
          sjis = std::to_string(*v);
        } else {
          Error("unexpected '" + t.text + "' in an argument list");
          return false;
        }
        items.push_back(sjis);
      }
      if (wantItem && !items.empty()) {
        Error("an argument is missing after ','");
        return false;
      }
      if (items.size() > kMaxListItems) {
        Error("an argument list holds at most 255 arguments");
        return false;
      }
      code_.push_back(static_cast<uint8_t>(items.size()));
      for (const std::string& item : items) EmitString(item);
      // Handed back because Instruction needs the first argument to tell whether this is a call.
      args = items;
      return true;
    }
  }
  return false;
}

// Emits the opcode and then its operands, undoing both if an operand fails. An instruction that
// calls a label also opens the entry at which execution resumes.
void Assembler::Instruction(const OpcodeSpec& spec, const std::vector<Token>& tokens) {
  std::vector<std::vector<Token>> groups;
  if (!SplitOperands(tokens, 1, groups)) return;
  if (groups.size() != spec.operandCount) {
    Error(std::string(spec.mnemonic) + " takes " + std::to_string(spec.operandCount) + " operand" +
          (spec.operandCount == 1 ? "" : "s") + ", " + std::to_string(groups.size()) + " given");
    return;
  }
  const size_t start = code_.size();
  if (script::IsTwoByteCode(spec.code)) {
    // The high byte goes first, unlike the little-endian operands, with its top bit set to mark
    // the longer form. 0x8003 is written as 80 03.
    code_.push_back(static_cast<uint8_t>(0x80 | (spec.code >> 8 & 0x7F)));
    code_.push_back(static_cast<uint8_t>(spec.code & 0xFF));
  } else {
    code_.push_back(static_cast<uint8_t>(spec.code));
  }
  std::vector<std::string> args;
  for (size_t i = 0; i < groups.size(); ++i) {
    if (!EmitOperand(spec, i, groups[i], args)) {
      // Drops the opcode and any operands already written, so the code holds no half instruction.
      code_.resize(start);
      return;
    }
  }
  // Instructions that call a label end their entry: the return resumes at the next one.
  const bool calls = spec.code == 0x23 || spec.code == 0x2F || spec.code == 0x35 ||
                     (spec.code == 0x8003 && !args.empty() && std::atoi(args[0].c_str()) == 12);
  // Code 0x8003 counts as a call only when its first argument reads as 12. Arguments are text by
  // now, so 12 and "12" in the source are equal.
  if (calls) {
    if (labels_.empty()) {
      Error(std::string(spec.mnemonic) + " outside a label has nowhere to return to");
      return;
    }
    // Done after the operands are written, so the new entry starts just behind the instruction,
    // and an entry operand within it still names the entry that the call ends.
    BeginEntry(true);
  }
}

}  // namespace

// A fresh Assembler per call keeps labels, strings and errors of one script out of the next.
AssemblyResult AssembleScript(std::string_view sourceUtf8) { return Assembler().Run(sourceUtf8); }

}  // namespace assembler
