/*
 * Checks the script assembler from both ends: the bytes it makes are read back with CScriptFile,
 * and whole programs are run in a CGame to see what they leave in the flags. The round trip is
 * driven by the opcode table, so an opcode added there is covered without a new test. Other tests
 * pin down return entries, error messages with their lines, and script files in each container
 * format. AsmRun carries the running tests: it assembles, loads, jumps to a label and then steps
 * frames.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/Opcodes.h"
#include "game/ScriptFile.h"
#include "host/Text.h"
#include "program/OpcodeTable.h"
#include "tests/support/TestSupport.h"
#include "tools/assembler/Assembler.h"

using script::OperandKind;

namespace {

// Distinct operand values per kind, as source text and as the bytes should read back.
struct SampleOperand {
  std::string source;
  // The value as the unsigned read returns it, so a negative operand is kept as its two's
  // complement bits; unused for Str and Args.
  uint32_t number = 0;
  std::vector<std::string> texts;  // Shift-JIS, for Str (one) and Args
};

// Adding the index to U8 and U16 values makes neighbouring operands differ, so a swapped pair is
// noticed. currentEntry is the entry open at this point of the source, which the caller has to
// count.
SampleOperand Sample(OperandKind kind, size_t index, uint16_t currentEntry) {
  switch (kind) {
    case OperandKind::U8:
      return {std::to_string(200 + index), static_cast<uint32_t>(200 + index), {}};
    case OperandKind::I8:
      // -100 is stored as the byte 156.
      return {"-100", static_cast<uint32_t>(static_cast<uint8_t>(-100)), {}};
    case OperandKind::U16:
      // 54321 is 0xD431: its two bytes differ, so a wrong byte order fails.
      return {std::to_string(54321 + index), static_cast<uint32_t>(54321 + index), {}};
    case OperandKind::U32:
      return {"-2", 0xFFFFFFFEu, {}};
    case OperandKind::Label:
      // The source names the label but the code holds its number; 11999 is the highest number the
      // assembler accepts.
      return {"target", 11999, {}};
    case OperandKind::Entry:
      return {"entry", currentEntry, {}};
    case OperandKind::Str:
      return {"\"テキスト\\n\"", 0, {host::Utf8ToSjis("テキスト\n")}};
    case OperandKind::Args:
      // Arguments are stored as texts whatever they were in the source: the number becomes "-12"
      // and the label its decimal number.
      return {"(\"予定\", -12, target, \"\")", 0, {host::Utf8ToSjis("予定"), "-12", "11999", ""}};
  }
  return {};
}

// These opcodes start a new return entry in the label that holds them; the round trip counts
// entries with this.
bool CallsALabel(uint16_t code) { return code == 0x23 || code == 0x2F || code == 0x35; }

struct AsmRun {
  // Declared before the game, so the backend and the clock are there when the game is built and
  // still there when it is destroyed.
  testing_support::HeadlessHost hostEnv;
  std::unique_ptr<CGame> game = std::make_unique<CGame>();

  // The order matters: the image must be loaded before a label can be found in it, and the jump
  // sets the place from which FetchNextOpcode takes the first instruction.
  void Run(const std::string& source, uint32_t label = 0) {
    const assembler::AssemblyResult result = assembler::AssembleScript(source);
    ASSERT_TRUE(result.Ok()) << result.errors[0].ToString();
    ASSERT_TRUE(game->Script.LoadImage(result.image)) << game->Script.LastError();
    ASSERT_TRUE(game->Script.JumpToLabel(label));
    game->SetOpcodeTables(&kOpcodeTables);
    game->FetchNextOpcode();
    // One frame can run many instructions: the loop test needs over a hundred within these five
    // frames. The limit keeps a script that never ends from hanging the test.
    for (int i = 0; i < 5 && game->CurrentState; ++i) game->Frame(nullptr);
  }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> out;
    // The game's texts are Shift-JIS; they are converted to compare with the UTF-8 literals in
    // this file.
    for (const auto& b : hostEnv.backend.boxes) out.push_back(host::SjisToUtf8(b.text));
    return out;
  }
};

}  // namespace

// Builds one source line for each opcode in the table, all under a single label, then walks the
// assembled bytes in the same order. An operand read with the wrong width shifts everything after
// it, so a later opcode fails too.
TEST(Assembler, EveryOpcodeRoundTrips) {
  std::string source = "version \"1.02\"\nlabel 11999 target\n";
  uint16_t entry = 0;
  std::vector<std::vector<SampleOperand>> expected;
  for (const script::OpcodeSpec& spec : script::kOpcodeSpecs) {
    std::string line = spec.mnemonic;
    std::vector<SampleOperand> operands;
    for (size_t i = 0; i < spec.operandCount; ++i) {
      operands.push_back(Sample(spec.operands[i], i, entry));
      line += (i ? ", " : " ") + operands.back().source;
    }
    source += line + "\n";
    expected.push_back(operands);
    // Counted after the line is built, since a call's own operands still belong to the entry
    // before it.
    if (CallsALabel(spec.code)) ++entry;
  }
  const assembler::AssemblyResult result = assembler::AssembleScript(source);
  ASSERT_TRUE(result.Ok()) << result.errors[0].ToString();

  CScriptFile script;
  ASSERT_TRUE(script.LoadImage(result.image)) << script.LastError();
  std::string version;
  script.GetScriptVersion(version);
  EXPECT_EQ(version, "1.02");
  ASSERT_EQ(script.Labels().size(), 1u);
  EXPECT_EQ(script.Labels()[0].labelNo, 11999u);
  // Entry 0 is the label's start, hence the extra one.
  EXPECT_EQ(script.Labels()[0].n, 1u + entry) << "an entry after each call";
  script.Rewind();
  for (size_t k = 0; k < script::kOpcodeSpecCount; ++k) {
    const script::OpcodeSpec& spec = script::kOpcodeSpecs[k];
    uint16_t code = script.NextOpcode();
    // A first byte of 0x80 or more announces a second one: 0x80 followed by 0x03 becomes 0x8003,
    // the form the table uses.
    if (code >= 0x80) code = static_cast<uint16_t>(((code & 0x7F) << 8) | script.ReadU8() | 0x8000);
    ASSERT_EQ(code, spec.code) << spec.mnemonic;
    for (size_t i = 0; i < spec.operandCount; ++i) {
      const SampleOperand& want = expected[k][i];
      switch (spec.operands[i]) {
        case OperandKind::U8:
        // Both kinds are read unsigned; Sample has already turned the signed value into its byte.
        case OperandKind::I8:
          EXPECT_EQ(script.ReadU8(), want.number) << spec.mnemonic;
          break;
        case OperandKind::U16:
        case OperandKind::Entry:
          EXPECT_EQ(script.ReadU16(), want.number) << spec.mnemonic;
          break;
        case OperandKind::U32:
        case OperandKind::Label:
          EXPECT_EQ(script.ReadU32(), want.number) << spec.mnemonic;
          break;
        case OperandKind::Str: {
          std::string text;
          script.ReadScriptString(text);
          EXPECT_EQ(text, want.texts[0]) << spec.mnemonic;
          break;
        }
        case OperandKind::Args: {
          std::vector<std::string> args;
          script.ReadArgs(args);
          EXPECT_EQ(args, want.texts) << spec.mnemonic;
          break;
        }
      }
    }
  }
  EXPECT_EQ(script.Cursor(), script.EndOfCode()) << "nothing left over";
}

// The Japanese names stand for the same opcodes as the mnemonics, and the byte directive puts raw
// values into the code.
TEST(Assembler, PrintedNamesAndRawBytes) {
  const assembler::AssemblyResult result = assembler::AssembleScript(
      "label 0\nマップ移動 (\"1\", \"2\", \"3\")\nシミュレーション (\"0\")\nマップデータセット ()\nbyte 0x48, 255, -1\n");
  ASSERT_TRUE(result.Ok()) << result.errors[0].ToString();
  CScriptFile script;
  ASSERT_TRUE(script.LoadImage(result.image));
  script.Rewind();
  std::vector<std::string> args;
  EXPECT_EQ(script.NextOpcode(), 0x35);
  script.ReadArgs(args);
  EXPECT_EQ(args, (std::vector<std::string>{"1", "2", "3"}));
  // The first byte of a two-byte opcode; the second is read as plain data on the next line.
  EXPECT_EQ(script.NextOpcode(), 0x80);
  EXPECT_EQ(script.ReadU8(), 0x03);
  script.ReadArgs(args);
  EXPECT_EQ(script.NextOpcode(), 0x34);
  script.ReadArgs(args);
  // The vector still held an argument of the instruction before, so this also shows that ReadArgs
  // clears it.
  EXPECT_TRUE(args.empty());
  EXPECT_EQ(script.ReadU8(), 0x48);
  EXPECT_EQ(script.ReadU8(), 0xFF);
  // 255 and -1 both give 0xFF: byte takes signed and unsigned spellings.
  EXPECT_EQ(script.ReadU8(), 0xFF);
}

// An entry is a place where a label can be resumed. Calls start one by themselves, and an entry
// line starts one by hand unless a call has just done so.
TEST(Assembler, EntriesFollowTheCalls) {
  const assembler::AssemblyResult result = assembler::AssembleScript(R"(
label 3 a
  SavePoint 0, entry, 1
  CallLabel b
  entry                 ; the place the call's entry already starts
  SavePoint 3, entry, 2
  Push 1
  entry
  SavePoint 1, entry, 3
  callbranch (b)
  Simulation ("12")
  Simulation ("11")
  MapMove ("g", "n", "5")
label 4 b
  Ret
)");
  ASSERT_TRUE(result.Ok()) << result.errors[0].ToString();
  CScriptFile script;
  ASSERT_TRUE(script.LoadImage(result.image));
  ASSERT_EQ(script.Labels().size(), 2u);
  const ScriptLabelRecord& a = script.Labels()[0];
  EXPECT_EQ(a.labelNo, 3u);
  // Each element is the entry to which a call made in that entry returns, or 0 where no call is
  // made. CallLabel in entry 0 returns to 1; entry 1 ends at the second entry line without a call;
  // callbranch in entry 2 returns to 3. Six entries in all mean that only one of the two
  // Simulation lines starts a new one.
  EXPECT_EQ(a.returnEntries, (std::vector<uint32_t>{1, 0, 3, 4, 5, 0}));
  ASSERT_EQ(a.offsets.size(), 6u);
  // SavePoint 6 bytes, CallLabel 5: entry 1 starts right after the call.
  EXPECT_EQ(a.offsets[0], 0u);
  EXPECT_EQ(a.offsets[1], 11u);
  // Each SavePoint names the entry it starts.
  for (uint16_t e : {0, 1, 2}) {
    // Only the first three entries begin with a SavePoint, whose entry number follows the opcode
    // and one byte.
    ASSERT_TRUE(script.JumpToLabelEntry(3, e));
    EXPECT_EQ(script.NextOpcode(), 0x2B);
    script.ReadU8();
    EXPECT_EQ(script.ReadU16(), e);
  }
  EXPECT_EQ(script.Labels()[1].labelNo, 4u);
  EXPECT_EQ(script.Labels()[1].returnEntries, std::vector<uint32_t>{0});
}

// The number cases sit just outside their ranges where they can, such as 256 for a u8 and
// 4294967296, which is 2 to the 32nd. For a duplicate, the line reported is that of the second
// definition.
TEST(Assembler, ErrorsNameTheLine) {
  const struct {
    const char* source;
    int line;
    const char* message;
  } cases[] = {
      {"Push", 1, "Push takes 1 operand, 0 given"},
      {"label 0\n\nPush 1, 2", 3, "Push takes 1 operand, 2 given"},
      {"Frobnicate 3", 1, "unknown instruction or directive 'Frobnicate'"},
      {"maximum 256", 1, "value 256 does not fit a u8"},
      {"SetTextSize -129", 1, "does not fit an i8"},
      {"Line 70000", 1, "does not fit a u16"},
      {"Push 4294967296", 1, "does not fit a 32-bit value"},
      {"Push 99999999999999", 1, "too large"},
      {"Push 12ab", 1, "malformed number"},
      {"GoLabel nowhere", 1, "unknown label 'nowhere'"},
      {"label 12000", 1, "outside 0..11999"},
      {"label 1 a\nlabel 1 b", 2, "label 1 is defined twice (first on line 1)"},
      {"label 1 a\nlabel 2 a", 2, "the label name a is used twice"},
      {"Message \"abc", 1, "not closed"},
      {"Message \"\\q\"", 1, "unknown escape"},
      {"Message \"\xF0\x9F\x99\x82\"", 1, "Shift-JIS cannot hold"},
      {"Message abc", 1, "expected a text in quotes"},
      {"entry", 1, "entry outside a label"},
      {"CallLabel 5", 1, "outside a label has nowhere to return to"},
      {"ShowImage 0, \"a\"", 1, "expected an argument list"},
      {"ShowImage 0, (\"a\",)", 1, "argument is missing after ','"},
      {"ShowImage 0, (\"a\" \"b\")", 1, "',' expected between arguments"},
      {"ShowImage 0, ((\"a\"))", 1, "do not nest"},
      {"ClearImage 0,, 1", 1, "operand is missing"},
      {"version \"a\"\nversion \"b\"", 2, "the version text is given twice"},
      {"string abc", 1, "string takes one text in quotes"},
      {"Push 1 $", 1, "unexpected character '$'"},
      {"SavePoint 0, entry, 1", 1, "'entry' outside a label"},
  };
  for (const auto& c : cases) {
    const assembler::AssemblyResult result = assembler::AssembleScript(c.source);
    ASSERT_FALSE(result.Ok()) << c.source;
    EXPECT_EQ(result.errors[0].line, c.line) << c.source;
    EXPECT_NE(result.errors[0].ToString().find(c.message), std::string::npos)
        << c.source << " -> " << result.errors[0].ToString();
    // One error is enough to leave no image at all, so a partly assembled script cannot be loaded
    // by mistake.
    EXPECT_TRUE(result.image.empty());
  }
  // Every bad line is reported, not only the first.
  EXPECT_EQ(assembler::AssembleScript("Push\nPop\n; fine\nPush 1 2\n").errors.size(), 3u);
  // Both comment styles pass, so the single error comes from the mark on the third line.
  EXPECT_TRUE(assembler::AssembleScript("Push 1 ; comment\n// another\n\xEF\xBB\xBFPush 2").errors.size() == 1)
      << "a byte-order mark only at the very start";
  // A leading byte-order mark and CRLF line ends are accepted.
  EXPECT_TRUE(assembler::AssembleScript("\xEF\xBB\xBFPush 1\r\n").Ok());
}

// IFFALSE lets GoLabel run while i > 10 is false. After the tenth pass i is 11, the jump is
// skipped and the script runs off its end.
TEST(Assembler, LoopRunsToItsEnd) {
  AsmRun run;
  run.Run(R"(
version "loop"
label 0 start
  LabelHeader start, "start"
  SavePoint 0, entry, 1
  Push 0
  PopFlag 1        ; the sum
  Push 1
  PopFlag 2        ; i
label 1 loop
  PushFlag 1
  PushFlag 2
  ADD
  PopFlag 1
  PushFlag 2
  Push 1
  ADD
  PopFlag 2
  PushFlag 2
  Push 10
  GREATER
  IFFALSE
  GoLabel loop
)");
  // 1 + 2 + ... + 10.
  EXPECT_EQ(run.game->NormalFlags[1], 55);
  EXPECT_EQ(run.game->NormalFlags[2], 11);
  // Still 1 after nine jumps back to the label, so it is a mark and not a count of visits.
  EXPECT_EQ(run.game->LabelFlags[1], 1);
  EXPECT_TRUE(run.game->ValueStack.empty());
  // The box the game shows when a script runs out of code; a second box would mean an error on the
  // way.
  EXPECT_EQ(run.BoxTexts(), std::vector<std::string>{"シナリオファイル終端"});
}

TEST(Assembler, CallsReturnToTheirEntries) {
  AsmRun run;
  run.Run(R"(
label 0 main
  LabelHeader main, "main"
  SavePoint 0, entry, 1
  Push 5
  PopFlag 10
  CallLabel square
  PushFlag 11
  Push 3
  PopFlag 10
  CallLabel square
  PushFlag 11
  ADD
  PopFlag 12
  GoLabel done
label 5 square
  LabelHeader square, "square"
  PushFlag 10
  stack_dup 0
  multiply
  PopFlag 11
  Ret
label 6 done
  Push 1
  PopFlag 13
)");
  // 5 * 5 + 3 * 3: the 25 has to stay on the value stack while the second call runs.
  EXPECT_EQ(run.game->NormalFlags[12], 34);
  EXPECT_EQ(run.game->NormalFlags[13], 1);
  EXPECT_EQ(run.game->ScriptPosition.label, 0u);
  // The second call returned to entry 2, and label 6 has no SavePoint that would move the
  // position.
  EXPECT_EQ(run.game->ScriptPosition.entry, 2u);
  EXPECT_TRUE(run.game->CallStack.empty());
  EXPECT_EQ(run.BoxTexts(), std::vector<std::string>{"シナリオファイル終端"});
}

TEST(Assembler, BranchesPickTheirLabel) {
  AsmRun run;
  run.Run(R"(
label 0 main
  LabelHeader main, "main"
  SavePoint 0, entry, 1
  PushFlag 30
  Push 7
  Push 2
  Push 9
  maximumindex 3        ; 2: the third value is the largest
  callbranch (zero, one, two)
  Push 0
  gobranch (finish)
  ErrorMessage
label 10 zero
  Push 100
  PopFlag 1
  Ret
label 11 one
  Push 101
  PopFlag 1
  Ret
label 12 two
  Push 102
  PopFlag 1
  Ret
label 20 finish
  Push 7
  PopFlag 2
)");
  // maximumindex gives 2 for 7, 2, 9, counting from 0, so callbranch takes its third label, which
  // stores 102.
  EXPECT_EQ(run.game->NormalFlags[1], 102);
  EXPECT_EQ(run.game->NormalFlags[2], 7);
  EXPECT_EQ(run.game->LabelFlags[12], 1);
  EXPECT_EQ(run.game->LabelFlags[20], 1);
  // A label that was not chosen stays unmarked.
  EXPECT_EQ(run.game->LabelFlags[10], 0);
  EXPECT_EQ(run.BoxTexts(), std::vector<std::string>{"シナリオファイル終端"}) << "ErrorMessage is never reached";
}

TEST(Assembler, WritesAScriptFileTheGameLoads) {
  testing_support::TempFolder folder;
  {
    // The inner block closes the stream, so the source is complete on disk before it is assembled.
    std::ofstream src(folder.File("game.txt"));
    src << "version \"サンプル 1.0\"\nlabel 0 start\n  Push 3\n  PopFlag 4\n";
  }
  for (container::Format format : {container::Format::Stored, container::Format::Zlib, container::Format::Bzip2}) {
    std::vector<std::string> errors;
    ASSERT_TRUE(assembler::AssembleFile(folder.File("game.txt"), folder.File("script.skr"), format, errors))
        << (errors.empty() ? "" : errors[0]);
    CScriptFile script;
    // Load is not told the format, so it has to find it in the file itself.
    ASSERT_TRUE(script.Load(folder.File("script.skr"))) << script.LastError();
    std::string version;
    script.GetScriptVersion(version);
    EXPECT_EQ(host::SjisToUtf8(version), "サンプル 1.0");
  }
  {
    std::ofstream src(folder.File("bad.txt"));
    src << "label 0\n  Push\n";
  }
  std::vector<std::string> errors;
  EXPECT_FALSE(assembler::AssembleFile(folder.File("bad.txt"), folder.File("bad.skr"), container::Format::Zlib, errors));
  ASSERT_EQ(errors.size(), 1u);
  // The file version gives its errors as finished texts with the line number in front.
  EXPECT_EQ(errors[0], "line 2: Push takes 1 operand, 0 given");
  EXPECT_FALSE(assembler::AssembleFile(folder.File("missing.txt"), folder.File("x.skr"), container::Format::Zlib, errors));
}
