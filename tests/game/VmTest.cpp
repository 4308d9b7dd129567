/*
 * Builds small script images byte by byte, runs them through the game's interpreter on a headless
 * host, and checks the value stack, flags, script position and message boxes left behind. A run
 * goes from a TestImage through Start, which loads it and fetches the first instruction, to Frame,
 * which executes until the script ends or gives up the frame. Debug options and preset flags are
 * set on the game before Start, since the fetch belongs to the run. Instructions that end in a
 * wrong place show up as extra or absent pushes, which is why many images carry a Push whose only
 * job is to be reached or not.
 */
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/Game.h"
#include "game/Opcodes.h"
#include "host/Random.h"
#include "host/Text.h"
#include "program/OpcodeTable.h"
#include "tests/game/ScriptTestImage.h"
#include "tests/support/TestSupport.h"

using script_test::TestImage;

namespace {

using Box = std::pair<std::string, std::string>;  // text, caption (UTF-8)
// Shown when the script runs out, whether at the end of the code, at 0xFF or at bytes that do not
// decode, so it closes the expected list of nearly every run. Kept in UTF-8 because Boxes()
// converts before comparing.
const Box kEndBox{"シナリオファイル終端", "確認"};

// A game on the headless host running one test image.
struct VmRun {
  // Declared before the game so that the host exists while the game is constructed and outlives it
  // on destruction.
  testing_support::HeadlessHost hostEnv;
  std::unique_ptr<CGame> game = std::make_unique<CGame>();

  // The tables have to be in place before Start, whose last step already fetches an instruction.
  VmRun() { game->SetOpcodeTables(&kOpcodeTables); }
  // Loads the image and installs its first instruction: at a label, or at offset 0.
  void Start(const TestImage& image, int label = -1) {
    ASSERT_TRUE(game->Script.LoadImage(image.Build())) << game->Script.LastError();
    if (label >= 0) {
      // Moves the script's reading position directly, without going through a jump instruction, so
      // the start label's entry in LabelFlags stays 0.
      ASSERT_TRUE(game->Script.JumpToLabel(static_cast<uint32_t>(label)));
    } else {
      game->Script.Rewind();
    }
    // Loading and positioning alone leave CurrentState empty; this puts the first instruction
    // there for Frame to run.
    game->FetchNextOpcode();
  }
  // True while an instruction is still installed for the next frame, false once the script has
  // ended.
  bool Frame() { return game->Frame(nullptr); }
  // The boxes in the order they were shown, converted from Shift-JIS so that they compare with the
  // UTF-8 literals of the tests.
  std::vector<Box> Boxes() const {
    std::vector<Box> out;
    for (const auto& b : hostEnv.backend.boxes) out.emplace_back(host::SjisToUtf8(b.text), host::SjisToUtf8(b.caption));
    return out;
  }
  // The live stack, not a copy: deepest value first, top last.
  const std::vector<int32_t>& Stack() const { return game->ValueStack; }
};

// Runs Push for each initial value, then the instruction bytes, to the end of the code.
struct StackCase {
  const char* name;
  std::vector<int32_t> initial;
  // Raw code including operands. It may hold a further instruction behind the tested one, as the
  // IFTRUE error case does with a Push of 4.
  std::vector<uint8_t> op;
  std::vector<int32_t> expected;
  // Expected only with LABEL_JUMP off. The end box is added by RunStackCase and is not listed
  // here.
  Box box;  // empty text: none
};

// The same case serves both settings of LABEL_JUMP: the stack must come out equal, and only the
// error box may differ. For {7, 2} and SUB the code is Push 7, Push 2, 0x19, which leaves 5.
void RunStackCase(const StackCase& c, bool labelJump) {
  VmRun run;
  run.game->DebugOptions[LABEL_JUMP] = labelJump ? 1 : 0;
  TestImage t;
  for (int32_t v : c.initial) t.Push(v);
  t.code.insert(t.code.end(), c.op.begin(), c.op.end());
  run.Start(t);
  run.Frame();
  EXPECT_EQ(run.Stack(), c.expected) << c.name;
  std::vector<Box> boxes;
  // The error box comes before the end box because a failed stack instruction does not stop the
  // script.
  if (!c.box.first.empty() && !labelJump) boxes.push_back(c.box);
  boxes.push_back(kEndBox);
  EXPECT_EQ(run.Boxes(), boxes) << c.name << (labelJump ? " (LABEL_JUMP on)" : "");
}

}  // namespace

// 7 and 2 are pushed, 0x19 subtracts the top from the value below it, and PopFlag stores the 5 in
// flag 100. The closing 0x00 does nothing, after which the code runs out.
TEST(Vm, ExampleRunsInOneFrameAndEndsOnce) {
  VmRun run;
  TestImage t;
  t.LabelHeader(0, "start").SavePoint(0, 0, 1).Push(7).Push(2).Byte(0x19).PopFlag(100).Byte(0x00);
  t.Label(0, {0});
  run.Start(t, 0);
  EXPECT_FALSE(run.Frame()) << "the slot is empty afterwards";
  EXPECT_EQ(run.game->NormalFlags[100], 5);
  EXPECT_EQ(run.game->CurrentState, nullptr);
  EXPECT_EQ(run.Boxes(), std::vector<Box>{kEndBox});
  EXPECT_EQ(std::string(run.game->ScriptPosition.labelName), "start");
  EXPECT_EQ(run.game->ScriptPosition.line, 1);
  // Frames on an empty slot must stay quiet; the end box belongs to the moment the script ends,
  // not to the state of having ended.
  run.Frame();
  run.Frame();
  EXPECT_EQ(run.Boxes().size(), 1u) << "the end box is shown once";
}

// A false IF makes the interpreter pass over the next instruction, and that instruction uses the
// skip up. Line, SavePoint and PassThrough are the exceptions here: they leave the skip waiting
// for what follows.
TEST(Vm, ExecFlagSkipsOneInstruction) {
  // In "a skipped IF pops nothing", the first 0x20 pops the 0 and starts a skip, the second is
  // passed over and leaves the 7 alone, and Push 9 runs again: {7, 9}. If skips nested, the 9
  // would be absent.
  const struct {
    const char* name;
    TestImage image;
    std::vector<int32_t> stack;
  } cases[] = {
      {"false IFFALSE skips Push past Line and SavePoint",
       TestImage().Push(1).Byte(0x21).Line(5).SavePoint(0, 1, 1).Push(5), {}},
      {"false IFTRUE likewise", TestImage().Push(0).Byte(0x20).Line(5).SavePoint(0, 1, 1).Push(5), {}},
      {"true IFTRUE runs the next", TestImage().Push(3).Byte(0x20).Push(5), {5}},
      {"true IFFALSE runs the next", TestImage().Push(0).Byte(0x21).Push(5), {5}},
      {"a skipped IF pops nothing", TestImage().Push(7).Push(0).Byte(0x20).Byte(0x20).Push(9), {7, 9}},
      {"PassThrough in both forms is passed over", TestImage().Push(0).Byte(0x20).Byte(0x47).Bytes({0x80, 0x04}).Push(7).Push(8), {8}},
      {"Nop ends the skip", TestImage().Push(0).Byte(0x20).Byte(0x00).Push(3), {3}},
      {"a reserved opcode ends the skip", TestImage().Push(0).Byte(0x20).Byte(0x40).Push(3), {3}},
      {"Reserved1 passes over its operand", TestImage().Push(0).Byte(0x20).Bytes({0x45, 0x12}).Push(3), {3}},
      {"a skipped instruction is passed over whole",
       TestImage().Push(0).Byte(0x20).Byte(0x2F).Args({"12", "13"}).Push(4), {4}},
  };
  for (const auto& c : cases) {
    VmRun run;
    run.Start(c.image);
    run.Frame();
    EXPECT_EQ(run.Stack(), c.stack) << c.name;
    // 1 means that the next instruction runs. It must be back at 1 in the cases that skipped as
    // well, or the skip would leak into later code.
    EXPECT_EQ(run.game->ExecFlag, 1) << c.name;
    EXPECT_EQ(run.Boxes(), std::vector<Box>{kEndBox}) << c.name;
  }
  // The table above cannot tell whether Line and SavePoint acted, as they leave no trace on the
  // stack. The line ends as 1, not 5, because the SavePoint comes second and sets it again.
  VmRun run;
  run.Start(TestImage().Push(1).Byte(0x21).Line(5).SavePoint(0, 1, 1).Push(5));
  run.Frame();
  EXPECT_EQ(run.game->ScriptPosition.line, 1) << "Line and SavePoint acted while a skip was pending";
  EXPECT_EQ(run.game->ScriptPosition.entry, 1);
}

// Every valid code behind a false IFTRUE, with plain operands of its kinds: it is passed
// over whole without acting (the value 5 below it stays), whether or not this build has
// its handler. The five that act regardless leave the skip pending for the Push behind.
TEST(Vm, EveryOpcodeCanBeSkipped) {
  // Driven by the opcode table itself, so a newly added code is covered without a change here.
  for (const script::OpcodeSpec& spec : script::kOpcodeSpecs) {
    TestImage t;
    // Fixed operands are filled with zeros below, so label 0 exists and a zero is a number in
    // range; range errors would show a box even while skipping.
    t.Label(0, {0});
    t.Push(5).Push(0).Byte(0x20);
    // A two-byte code is written as 0x80 and its low byte: 0x8004 becomes 80 04. The cast on the
    // following line drops the high part.
    if (script::IsTwoByteCode(spec.code)) t.Byte(0x80);
    t.Byte(static_cast<uint8_t>(spec.code));
    for (size_t i = 0; i < spec.operandCount; ++i) {
      switch (spec.operands[i]) {
        case script::OperandKind::Str: t.Str("x"); break;
        case script::OperandKind::Args: t.Args({"1", "2"}); break;
        default: t.code.insert(t.code.end(), script::FixedOperandSize(spec.operands[i]), 0);
      }
    }
    // Tells where decoding resumed: a wrong operand size would put the reader inside or beyond
    // this Push, and the 7 would not appear for an ordinary code.
    t.Push(7);
    const bool passesTheSkipOn = spec.code == 0x2A || spec.code == 0x2B || spec.code == 0x2C || spec.code == 0x47 ||
                                 spec.code == 0x8004;
    VmRun run;
    run.Start(t);
    run.Frame();
    EXPECT_EQ(run.Stack(), passesTheSkipOn ? std::vector<int32_t>{5} : (std::vector<int32_t>{5, 7})) << spec.mnemonic;
    std::vector<Box> boxes;
    // The one code in the table that shows its box although it is skipped.
    if (spec.code == 0x32) boxes.push_back({"エラーメッセージ呼び出し", "確認"});
    boxes.push_back(kEndBox);
    EXPECT_EQ(run.Boxes(), boxes) << spec.mnemonic;
    EXPECT_EQ(run.game->CurrentState, nullptr) << spec.mnemonic;
    // Holds for both groups: the skip was used up either by the code itself or by the Push 7
    // behind it.
    EXPECT_EQ(run.game->ExecFlag, 1) << spec.mnemonic;
  }
}

// The instruction acts and still uses up the skip, so the Push 6 behind it runs.
TEST(Vm, ErrorMessageShowsEvenWhenSkipped) {
  VmRun run;
  run.Start(TestImage().Push(0).Byte(0x20).Byte(0x32).Push(6));
  run.Frame();
  EXPECT_EQ(run.Stack(), std::vector<int32_t>{6});
  EXPECT_EQ(run.Boxes(), (std::vector<Box>{{"エラーメッセージ呼び出し", "確認"}, kEndBox}));
}

// The deeper value is the left operand: {7, 2} gives 7 - 2. Two cases guard divisions that C++
// leaves undefined: by 0 the result is 0, and INT_MIN by -1 stays INT_MIN.
TEST(Vm, StackInstructions) {
  constexpr uint8_t ADD = 0x18, SUB = 0x19, EQUAL = 0x1A, GREATER = 0x1B, LESS = 0x1C, AND = 0x1D, OR = 0x1E,
                    NOT = 0x1F, MAXIMUM = 0x26, MINIMUM = 0x27, ABSOLUTE = 0x28, MAXIMUMINDEX = 0x2D,
                    MINIMUMINDEX = 0x2E, DUP = 0x37, SWAP = 0x38, MULTIPLY = 0x39, DIVIDE = 0x3A;
  // The byte after MAXIMUM and its relatives is how many values from the top take part; they are
  // replaced by one result, so {1, 4, 9, 9} with 3 gives {1, 9}. Index results count from the
  // deepest of those values: {4, 9, 3} with MINIMUMINDEX 3 gives 2. DUP and SWAP count the other
  // way, from 0 at the top. The product 0x10001 * 0x10001 is 0x100020001, of which 0x20001
  // remains.
  const std::vector<StackCase> cases = {
      {"SUB", {7, 2}, {SUB}, {5}, {}},
      {"ADD wraps", {INT_MAX, 1}, {ADD}, {INT_MIN}, {}},
      {"SUB wraps", {INT_MIN, 1}, {SUB}, {INT_MAX}, {}},
      {"multiply keeps the low 32 bits", {0x10001, 0x10001}, {MULTIPLY}, {0x20001}, {}},
      {"multiply signed", {-3, 5}, {MULTIPLY}, {-15}, {}},
      {"divide by 0", {7, 0}, {DIVIDE}, {0}, {}},
      {"divide 0", {0, 7}, {DIVIDE}, {0}, {}},
      {"divide truncates toward zero", {-7, 2}, {DIVIDE}, {-3}, {}},
      {"divide INT_MIN by -1", {INT_MIN, -1}, {DIVIDE}, {INT_MIN}, {}},
      {"EQUAL", {3, 3}, {EQUAL}, {1}, {}},
      {"GREATER is signed", {-1, 0}, {GREATER}, {0}, {}},
      {"LESS is signed", {-1, 0}, {LESS}, {1}, {}},
      {"AND", {2, -3}, {AND}, {1}, {}},
      {"AND with 0", {2, 0}, {AND}, {0}, {}},
      {"OR", {0, 5}, {OR}, {1}, {}},
      {"OR of zeros", {0, 0}, {OR}, {0}, {}},
      {"NOT 0", {0}, {NOT}, {1}, {}},
      {"NOT 9", {9}, {NOT}, {0}, {}},
      {"absolute", {-5}, {ABSOLUTE}, {5}, {}},
      {"absolute INT_MIN", {INT_MIN}, {ABSOLUTE}, {INT_MIN}, {}},
      {"maximum 3", {1, 4, 9, 9}, {MAXIMUM, 3}, {1, 9}, {}},
      {"minimum 3", {4, 9, -2}, {MINIMUM, 3}, {-2}, {}},
      {"maximum 0 copies the top", {5}, {MAXIMUM, 0}, {5, 5}, {}},
      {"maximum 1 changes nothing", {5}, {MAXIMUM, 1}, {5}, {}},
      {"maximumindex: the deeper of equal values", {4, 9, 9}, {MAXIMUMINDEX, 3}, {1}, {}},
      {"minimumindex: the deeper of equal values", {4, 9, 4}, {MINIMUMINDEX, 3}, {0}, {}},
      {"minimumindex", {4, 9, 3}, {MINIMUMINDEX, 3}, {2}, {}},
      {"maximumindex 0 pushes 0", {}, {MAXIMUMINDEX, 0}, {0}, {}},
      {"stack_swap 1", {1, 2}, {SWAP, 1}, {2, 1}, {}},
      {"stack_swap 0", {1, 2}, {SWAP, 0}, {1, 2}, {}},
      {"stack_dup 1", {1, 2}, {DUP, 1}, {1, 2, 1}, {}},
      {"stack_dup 0", {1, 2}, {DUP, 0}, {1, 2, 2}, {}},
      {"POP_BACK", {5, 6}, {0x13}, {5}, {}},
  };
  for (const StackCase& c : cases) RunStackCase(c, false);
}

// An instruction that lacks values or gets a bad position must leave the stack untouched, with
// LABEL_JUMP on or off. A failed IF must not start a skip either, so the Push 4 behind it runs. In
// the branch cases the operand is a list of one string, "7", so 0 is the only valid position and
// both 2 and -1 fail.
TEST(Vm, StackErrorsOnlyWithoutLabelJump) {
  const std::vector<StackCase> cases = {
      {"POP_BACK", {}, {0x13}, {}, {"ＰＯＰ指定不良", "POP_BACK"}},
      {"ADD", {1}, {0x18}, {1}, {"ADD指定不良", "ADD"}},
      {"SUB", {1}, {0x19}, {1}, {"SUB指定不良", "SUB"}},
      {"EQUAL", {}, {0x1A}, {}, {"EQUAL指定不良", "EQUAL"}},
      {"GREATER", {1}, {0x1B}, {1}, {"GREATER指定不良", "GREATER"}},
      {"LESS", {1}, {0x1C}, {1}, {"LESS指定不良", "LESS"}},
      {"AND", {1}, {0x1D}, {1}, {"AND指定不良", "AND"}},
      {"OR", {1}, {0x1E}, {1}, {"OR指定不良", "OR"}},
      {"multiply", {1}, {0x39}, {1}, {"multiply指定不良", "multiply"}},
      {"divide", {1}, {0x3A}, {1}, {"divide指定不良", "divide"}},
      {"NOT", {}, {0x1F}, {}, {"NOT指定不良", "NOT"}},
      {"IFTRUE, and no skip", {}, {0x20, 0x12, 4, 0, 0, 0}, {4}, {"IFTRUE指定不良", "IFTRUE"}},
      {"IFFALSE, and no skip", {}, {0x21, 0x12, 4, 0, 0, 0}, {4}, {"IFFALSE指定不良", "IFFALSE"}},
      {"absolute", {}, {0x28}, {}, {"スタックサイズ不良", "absolute"}},
      {"random", {}, {0x80, 0x02}, {}, {"スタックサイズ不良", "random"}},
      {"maximum", {1, 2}, {0x26, 3}, {1, 2}, {"スタックサイズ不良", "maximum"}},
      {"maximum 0 of nothing", {}, {0x26, 0}, {}, {"スタックサイズ不良", "maximum"}},
      {"minimum", {1, 2}, {0x27, 3}, {1, 2}, {"スタックサイズ不良", "minimum"}},
      {"maximumindex", {1, 2}, {0x2D, 3}, {1, 2}, {"スタックサイズ不良", "maximumindex"}},
      {"minimumindex", {1, 2}, {0x2E, 3}, {1, 2}, {"スタックサイズ不良", "minimumindex"}},
      {"stack_dup", {1, 2}, {0x37, 2}, {1, 2}, {"指定インデックス不良", "stack_dup"}},
      {"stack_swap", {1, 2}, {0x38, 2}, {1, 2}, {"指定インデックス不良", "stack_swap"}},
      {"PopFlag", {}, {0x15, 5, 0, 0, 0}, {}, {"POP指定不良", "POP_FLAG"}},
      {"PopPerFlag", {}, {0x17, 5, 0, 0, 0}, {}, {"スタックサイズ不良", "確認"}},
      {"callbranch", {}, {0x2F, 1, 1, 0, '7', 0}, {}, {"スタックサイズ不良", "callbranch"}},
      {"callbranch position", {2}, {0x2F, 1, 1, 0, '7', 0}, {2}, {"指定位置不良", "callbranch"}},
      {"callbranch negative position", {-1}, {0x2F, 1, 1, 0, '7', 0}, {-1}, {"指定位置不良", "callbranch"}},
      {"gobranch says nothing", {2}, {0x30, 1, 1, 0, '7', 0}, {2}, {}},
      {"Ret without a call", {}, {0x24}, {}, {"コールデータサイズ不良", "Ret"}},
  };
  for (const StackCase& c : cases) {
    RunStackCase(c, false);
    // Same stack, but only the end box is expected.
    RunStackCase(c, true);
  }
}

// Unlike the stack errors, these boxes ignore LABEL_JUMP as well as a pending skip. The numbers
// are the first ones past the tables, whose last valid entries are flag 5999 and label 11999;
// 0xFFFFFFFF also catches a comparison that takes the number as signed.
TEST(Vm, RangeErrorsShowEvenWhenSkipped) {
  const struct {
    const char* caption;
    uint8_t op;
    uint32_t number;
  } cases[] = {
      {"PushFlag", 0x14, 6000},      {"PopFlag", 0x15, 6000},         {"PushPerFlag", 0x16, 6000},
      {"PopPerFlag", 0x17, 6000},    {"PushLabelFlag", 0x29, 12000},  {"GoLabel", 0x22, 12000},
      {"CallLabel", 0x23, 0xFFFFFFFF},
  };
  for (const auto& c : cases) {
    for (int labelJump = 0; labelJump < 2; ++labelJump) {
      for (int skipped = 0; skipped < 2; ++skipped) {
        VmRun run;
        run.game->DebugOptions[LABEL_JUMP] = static_cast<uint8_t>(labelJump);
        TestImage t;
        t.Push(9);
        // IFTRUE pops this 0 and the rejected instruction uses up the skip, so the stack is {9, 1}
        // in both variants.
        if (skipped) t.Push(0).Byte(0x20);
        t.Byte(c.op).U32(c.number).Push(1);
        run.Start(t);
        run.Frame();
        // The 9 shows that a rejected PopFlag pops nothing, and the 1 that the script goes on.
        EXPECT_EQ(run.Stack(), (std::vector<int32_t>{9, 1})) << c.caption << " skipped " << skipped;
        EXPECT_EQ(run.Boxes(), (std::vector<Box>{{"指定番号不良", c.caption}, kEndBox}))
            << c.caption << " skipped " << skipped << " label jump " << labelJump;
        // A CallLabel to a number out of range must not record a call that a later Ret would
        // follow.
        EXPECT_TRUE(run.game->CallStack.empty());
      }
    }
  }
}

// Each store is written and read back in one script: 5999 is the last normal flag, and opcodes
// 0x17 and 0x16 work on the persistent flags kept in Settings. Opcode 0x29 pushes label flags, 1
// for the preset label 3 and 0 for the untouched label 4.
TEST(Vm, FlagStores) {
  VmRun run;
  run.game->LabelFlags[3] = 1;
  TestImage t;
  t.Push(42).PopFlag(5999).PushFlag(5999);
  t.Push(-8).Byte(0x17).U32(7).Byte(0x16).U32(7);
  t.Byte(0x29).U32(3).Byte(0x29).U32(4);
  run.Start(t);
  run.Frame();
  EXPECT_EQ(run.game->NormalFlags[5999], 42);
  EXPECT_EQ(run.game->Settings.PersistentFlags[7], -8);
  EXPECT_EQ(run.Stack(), (std::vector<int32_t>{42, -8, 1, 0}));
}

// The results follow n * r / 32767, truncated toward zero. For n = 1000000000 and r = 32766 the
// product is 32766000000000, far beyond 32 bits, and the quotient 999969481.49 becomes 999969481.
TEST(Vm, RandomUses64BitProducts) {
  const struct {
    int32_t n;
    int32_t r;
    int32_t expected;
  } cases[] = {
      {0, 12345, 0},
      {-10, 16383, -4},                 // -4.9998 toward zero
      {1000000000, 32767, 1000000000},  // n only for r = 32767
      {1000000000, 32766, 999969481},   // r * n overflows 32 bits
      {INT_MAX, 1, 65538},
      {INT_MIN, 32767, INT_MIN},
      {7, 0, 0},
  };
  for (const auto& c : cases) {
    VmRun run;
    // The queue lives outside the game object, so draws left by an earlier run would otherwise be
    // taken first.
    host::ClearRandomDraws();
    host::QueueRandomDraws({c.r});
    run.Start(TestImage().Push(c.n).Bytes({0x80, 0x02}));
    run.Frame();
    EXPECT_EQ(run.Stack(), std::vector<int32_t>{c.expected}) << c.n << " " << c.r;
    // One instruction takes exactly one draw.
    EXPECT_EQ(host::PendingRandomDraws(), 0u);
  }
  // Without a queue the draws stay within 0..n.
  for (int i = 0; i < 200; ++i) {
    VmRun run;
    run.Start(TestImage().Push(-1000000).Bytes({0x80, 0x02}));
    run.Frame();
    // Has to stop the test here, since the next two lines index the stack.
    ASSERT_EQ(run.Stack().size(), 1u);
    EXPECT_LE(run.Stack()[0], 0);
    EXPECT_GE(run.Stack()[0], -1000000);
  }
}

// Undecodable bytes end the script just like a regular end, with no box of their own. Several
// cases carry a complete Push 1 behind the bad code; if decoding went on past it, the stack would
// hold a second 1.
TEST(Vm, BadCodeEndsTheScript) {
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"0x48", {0x48, 0x12, 1, 0, 0, 0}},
      {"0x7F", {0x7F}},
      {"80 05", {0x80, 0x05, 0x12, 1, 0, 0, 0}},
      {"81 00", {0x81, 0x00}},
      {"FE 02", {0xFE, 0x02}},
      {"a lone 0x80 at the end", {0x80}},
      {"0xFF inside the code", {0xFF, 0x12, 1, 0, 0, 0}},
      {"a truncated u32", {0x12, 1, 0}},
      {"a truncated text", {0x2A, 1, 0, 0, 0, 9, 0, 'a', 'b'}},
      {"a text without its zero byte", {0x2A, 1, 0, 0, 0, 2, 0, 'a', 'b'}},
      {"an argument list short of strings", {0x30, 2, 1, 0, '7', 0}},
      {"a truncated second operand", {0x2B, 0, 1}},
  };
  for (const auto& c : cases) {
    VmRun run;
    TestImage t;
    t.Push(1);
    t.code.insert(t.code.end(), c.bytes.begin(), c.bytes.end());
    run.Start(t);
    run.Frame();
    EXPECT_EQ(run.Stack(), std::vector<int32_t>{1}) << c.name;
    EXPECT_EQ(run.Boxes(), std::vector<Box>{kEndBox}) << c.name;
    EXPECT_EQ(run.game->CurrentState, nullptr) << c.name;
    // The truncated text case has a complete label number 1 in front of the broken text. The label
    // staying 0 shows that all operands are decoded before the instruction acts.
    EXPECT_EQ(run.game->ScriptPosition.label, 0u) << c.name << ": the instruction did not act";
  }
}

// The call is made at entry 3, so Ret continues at entry 4 of label 10. The callee pushes 1 first
// and the caller 44 afterwards, giving {1, 44}.
TEST(Vm, CallAndReturnAcrossLabels) {
  VmRun run;
  TestImage t;
  t.LabelHeader(10, "caller").SavePoint(0, 3, 1).Byte(0x23).U32(20);
  const uint32_t resume = t.Here();
  t.Push(44).Byte(0xFF);
  const uint32_t callee = t.Here();
  t.LabelHeader(20, "callee").Push(1).Byte(0x24);
  // The first list gives the code offset of each entry, and only index 4 points to the Push 44; a
  // return to another entry would run the caller from offset 0 again. The second list has 4 at
  // index 3, matching the step from the calling entry to the one returned to.
  t.Label(10, {0, 0, 0, 0, resume}, {0, 0, 0, 4, 0}).Label(20, {callee});
  run.Start(t, 10);
  run.Frame();
  EXPECT_EQ(run.Stack(), (std::vector<int32_t>{1, 44}));
  EXPECT_EQ(run.game->ScriptPosition.label, 10u);
  EXPECT_EQ(run.game->ScriptPosition.entry, 4u);
  EXPECT_EQ(std::string(run.game->ScriptPosition.labelName), "callee") << "the name is not restored without the debug window";
  EXPECT_EQ(run.game->LabelFlags[20], 1);
  EXPECT_EQ(run.game->LabelFlags[10], 0) << "the start label is not a jump";
  EXPECT_TRUE(run.game->CallStack.empty());
  EXPECT_EQ(run.Boxes(), std::vector<Box>{kEndBox});
}

// With the debug window on, each call also records the caller's name. The first script ends two
// calls deep to show the names piled up and then cleared by a reset; the second returns and gets
// its name back.
TEST(Vm, CallerNamesWithTheDebugWindow) {
  VmRun run;
  run.game->DebugOptions[DEBUG_WINDOW] = 1;
  TestImage t;
  t.LabelHeader(10, "caller").SavePoint(0, 0, 1).Byte(0x23).U32(20);
  const uint32_t resume = t.Here();
  t.Byte(0xFF);
  const uint32_t callee = t.Here();
  t.LabelHeader(20, "callee").Byte(0x23).U32(30);
  const uint32_t calleeResume = t.Here();
  t.Byte(0xFF);
  // Label 30 starts right at the 0xFF after the second call, so the script ends there with both
  // calls still open.
  t.Label(10, {0, resume}, {1, 0}).Label(20, {callee, calleeResume}, {1, 0}).Label(30, {calleeResume});
  run.Start(t, 10);
  run.Frame();
  EXPECT_EQ(run.game->CallNameStack, (std::vector<std::string>{"caller", "callee"}));
  EXPECT_EQ(run.game->CallStack.size(), 2u);
  run.game->ResetGameState();
  EXPECT_TRUE(run.game->CallNameStack.empty());
  EXPECT_TRUE(run.game->CallStack.empty());
  EXPECT_EQ(run.game->LabelFlags[20], 0);
  EXPECT_EQ(run.game->ScriptPosition.label, 0u);
  EXPECT_EQ(run.game->ScriptPosition.labelName[0], 0);

  VmRun back;
  back.game->DebugOptions[DEBUG_WINDOW] = 1;
  TestImage u;
  u.LabelHeader(10, "caller").SavePoint(0, 0, 1).Byte(0x23).U32(20);
  const uint32_t r = u.Here();
  u.Byte(0xFF);
  const uint32_t c = u.Here();
  u.LabelHeader(20, "callee").Byte(0x24);
  u.Label(10, {0, r}, {1, 0}).Label(20, {c});
  back.Start(u, 10);
  back.Frame();
  EXPECT_EQ(std::string(back.game->ScriptPosition.labelName), "caller");
  EXPECT_TRUE(back.game->CallNameStack.empty());
}

// The value on top picks an argument counting from 0, and is popped only when the branch is taken.
TEST(Vm, Branches) {
  // callbranch ("100", "200") with 1 on top calls 200 and returns to the next entry.
  VmRun run;
  TestImage t;
  t.LabelHeader(10, "main").SavePoint(0, 0, 1).Push(1).Byte(0x2F).Args({"100", "200"});
  const uint32_t resume = t.Here();
  t.Push(44).Push(2).Byte(0x30).Args({"100", "200"}).Push(0).Byte(0x30).Args({"300"});
  t.Byte(0xFF);
  // The targets stand behind a 0xFF, so they can be reached by a jump but not by running on.
  const uint32_t l100 = t.Here();
  t.Push(100).Byte(0xFF);
  const uint32_t l200 = t.Here();
  t.Push(200).Byte(0x24);
  const uint32_t l300 = t.Here();
  t.Push(300).Byte(0xFF);
  t.Label(10, {0, resume}).Label(100, {l100}).Label(200, {l200}).Label(300, {l300});
  run.Start(t, 10);
  run.Frame();
  // After the return: 44; gobranch with 2 of 2 arguments does nothing (2 stays); gobranch
  // with 0 jumps to 300 and pops.
  EXPECT_EQ(run.Stack(), (std::vector<int32_t>{200, 44, 2, 300}));
  // Set by the return to entry 1. The later jump to 300 meets no SavePoint, so the entry stays.
  EXPECT_EQ(run.game->ScriptPosition.entry, 1u);
  EXPECT_EQ(run.game->LabelFlags[200], 1);
  EXPECT_EQ(run.game->LabelFlags[100], 0);
  EXPECT_EQ(run.game->LabelFlags[300], 1);
  EXPECT_EQ(run.Boxes(), std::vector<Box>{kEndBox});
}

// With LABEL_JUMP on, no jump, call or return moves the reading position, so the pushes 1 to 5 run
// in order. The two branches still pop their position, which is why no 0 is left on the stack.
TEST(Vm, LabelJumpRunsStraightThrough) {
  VmRun run;
  run.game->DebugOptions[LABEL_JUMP] = 1;
  TestImage t;
  t.LabelHeader(10, "main").SavePoint(0, 0, 1);
  t.Byte(0x22).U32(20).Push(1);
  t.Byte(0x23).U32(30).Push(2);
  t.Byte(0x24).Push(3);
  t.Push(0).Byte(0x2F).Args({"40"}).Push(4);
  t.Push(0).Byte(0x30).Args({"50"}).Push(5);
  t.Byte(0xFF);
  // A jump that was taken after all would leave 99 on the stack and end the script.
  const uint32_t elsewhere = t.Here();
  t.Push(99).Byte(0xFF);
  t.Label(10, {0}).Label(20, {elsewhere}).Label(30, {elsewhere}).Label(40, {elsewhere}).Label(50, {elsewhere});
  run.Start(t);
  run.Frame();
  EXPECT_EQ(run.Stack(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(run.game->LabelFlags[20], 0) << "GoLabel flags nothing";
  EXPECT_EQ(run.game->LabelFlags[30], 1) << "CallLabel flags";
  EXPECT_EQ(run.game->LabelFlags[40], 1) << "callbranch flags";
  EXPECT_EQ(run.game->LabelFlags[50], 1) << "gobranch flags";
  // One entry comes from CallLabel and one from callbranch; the Ret between them took nothing
  // away.
  EXPECT_EQ(run.game->CallStack.size(), 2u) << "calls are recorded, Ret pops nothing";
  EXPECT_EQ(run.Boxes(), std::vector<Box>{kEndBox});
}

// SavePoint raises a label's mark to the highest entry reached: 5, then 3, leaves 5. Label 12000
// lies just past the table, so it moves the position but has no mark to write.
TEST(Vm, ReadMarksAndPosition) {
  VmRun run;
  TestImage t;
  t.LabelHeader(7, std::string(200, 'n')).SavePoint(0, 5, 1).Line(2).SavePoint(3, 3, 3).Line(4);
  t.LabelHeader(12000, "beyond").SavePoint(0, 9, 1).Line(6);
  run.Start(t);
  run.Frame();
  CGame& g = *run.game;
  EXPECT_EQ(g.Settings.ReadMarks[7], 5) << "the mark never falls";
  EXPECT_EQ(g.ScriptPosition.label, 12000u);
  EXPECT_EQ(g.ScriptPosition.line, 6);
  EXPECT_EQ(g.ScriptPosition.entry, 9);
  EXPECT_FALSE(g.IsRead(12000, 0)) << "labels beyond the table are unread";
  EXPECT_FALSE(g.IsRead(0xFFFFFFFF, 0));
  // Must be ignored rather than write past the table; the call after it passes a lower entry,
  // which must leave the mark at 5.
  g.MarkRead(12000, 3);
  g.MarkRead(7, 3);
  EXPECT_TRUE(g.IsRead(7, 5));
  EXPECT_FALSE(g.IsRead(7, 6));
  // An untouched mark is 0 and an entry counts as read up to and including the mark, so entry 0 of
  // any label in the table is read from the start.
  EXPECT_TRUE(g.IsRead(8, 0));

  // Needs its own game, because the first script's last header has replaced the long name. Of the
  // 200 characters 127 are kept.
  VmRun names;
  names.Start(TestImage().LabelHeader(7, std::string(200, 'n')));
  names.Frame();
  EXPECT_EQ(std::string(names.game->ScriptPosition.labelName), std::string(127, 'n'));
  EXPECT_EQ(names.game->ScriptPosition.kind, 0);
}

// The only instruction is a GoLabel to itself at offset 0. If Frame ran until something waited or
// ended, it would never return.
TEST(Vm, PlainCycleYieldsTheFrame) {
  VmRun run;
  TestImage t;
  t.Byte(0x22).U32(0);
  t.Label(0, {0});
  run.Start(t, 0);
  EXPECT_TRUE(run.Frame()) << "the frame ends although the cycle never waits";
  EXPECT_NE(run.game->CurrentState, nullptr);
  EXPECT_TRUE(run.Frame());
  EXPECT_TRUE(run.Boxes().empty());
}

// The image is loaded without Start, so nothing is installed until the debug jump does it. With
// the window on, the jump lands behind the 0xFF, and only the 5 is pushed.
TEST(Vm, DebugJumpNeedsTheDebugWindow) {
  VmRun run;
  TestImage t;
  t.Push(1).Byte(0xFF);
  const uint32_t l5 = t.Here();
  t.Push(5);
  t.Label(5, {l5});
  ASSERT_TRUE(run.game->Script.LoadImage(t.Build()));
  run.game->DebugJumpToLabel(5);
  EXPECT_EQ(run.game->CurrentState, nullptr);
  run.game->DebugOptions[DEBUG_WINDOW] = 1;
  run.game->DebugJumpToLabel(5);
  run.Frame();
  EXPECT_EQ(run.Stack(), std::vector<int32_t>{5});
}

TEST(Vm, FlagAndLabelLogLines) {
  // Declared before the game, so the folder is removed only after the game that logs into it is
  // gone.
  testing_support::TempFolder folder;
  VmRun run;
  CGame& g = *run.game;
  g.DebugOptions[FLAG_LOG] = 1;
  g.DebugOptions[LABEL_LOG] = 1;
  g.FlagLog.Start(folder.File("DebugFlagLog.txt"));
  TestImage t;
  // Each instruction here that changes the stack, a flag or the label gives one log entry, headed
  // by label name, number and line. The jump is still logged under "main", since the new name
  // arrives with the next header. Label 4 sets no line of its own, so its entries keep the 2.
  t.LabelHeader(3, "main").SavePoint(0, 0, 2).Push(7).Push(0).Byte(0x3A).PopFlag(9).Byte(0x22).U32(4);
  const uint32_t l4 = t.Here();
  t.LabelHeader(4, "next").Push(5).Byte(0x1F);
  t.Label(3, {0}).Label(4, {l4});
  run.Start(t, 3);
  run.Frame();
  EXPECT_EQ(g.NormalFlags[9], 0) << "7 / 0 is 0, also with the log on";
  std::string text;
  // Binary mode keeps the line ends as they were written, so the comparison covers the exact
  // bytes. The game is still alive at this point, so the entries must already have reached the
  // file.
  std::ifstream in(folder.File("DebugFlagLog.txt"), std::ios::binary);
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  EXPECT_EQ(host::SjisToUtf8(text),
            "main : 3 : 2\n() -> スタック() : 7\n\n"
            "main : 3 : 2\n() -> スタック() : 0\n\n"
            "main : 3 : 2\n7 / 0 -> スタック() : 0\n\n"
            "main : 3 : 2\nスタック () -> 通常フラグ(9) : 0 -> 0\n\n"
            "main : 3 : 2\nLabelJump : 3 -> 4\n\n"
            "next : 4 : 2\n() -> スタック() : 5\n\n"
            "next : 4 : 2\n! 5 -> スタック() : 0\n\n");
}
