// The value stack, the flag stores and the arithmetic instructions.
#include <climits>
#include <cstdint>

#include "game/Game.h"
#include "host/Random.h"
#include "host/Text.h"

namespace {

// Unsigned like the flag numbers read from the script, so the range check compares values of the
// same type.
constexpr uint32_t kPersistentFlagLimit = static_cast<uint32_t>(kPersistentFlagCount);

// 32-bit arithmetic wraps, as the scripts expect (signed overflow would be undefined).
int32_t WrapAdd(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
// For example, INT32_MIN - 1 gives 2147483647.
int32_t WrapSub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
// For example, 100000 * 100000 keeps the low 32 bits of 10000000000, which is 1410065408.
int32_t WrapMul(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }
// Dividing by zero gives 0 rather than stopping the script. Other quotients are cut toward zero,
// so -7 / 2 is -3.
int32_t SafeDiv(int32_t a, int32_t b) {
  if (a == 0 || b == 0) return 0;
  if (a == INT32_MIN && b == -1) return INT32_MIN;  // the quotient wraps instead of trapping
  return a / b;
}
// The negation is done unsigned because -INT32_MIN does not fit in 32 bits: -5 becomes 5, but
// INT32_MIN comes back unchanged and still negative.
int32_t Absolute(int32_t v) { return v < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(v)) : v; }

}  // namespace

// Two values (b on top, a below) become one. The error text is the name + "指定不良".
#define CORVANEL_BINARY_OP(NAME, LOG_FORMAT, EXPRESSION)                                  \
  bool CGame::Op_##NAME(host::Window* window) {                                           \
    if (TakeExecFlag()) {                                                                 \
      if (ValueStack.size() < 2) {                                                        \
        ShowStackError(window, SJ(#NAME "指定不良"), SJ(#NAME));                          \
      } else {                                                                            \
        const int32_t b = ValueStack.back();                                              \
        ValueStack.pop_back();                                                            \
        const int32_t a = ValueStack.back();                                              \
        const int32_t result = (EXPRESSION);                                              \
        ValueStack.back() = result;                                                       \
        if (DebugOptions[FLAG_LOG]) WriteFlagLog(FLAG_LOG, SJ(LOG_FORMAT).c_str(), a, b, result); \
      }                                                                                   \
    }                                                                                     \
    return ContinueScript();                                                              \
  }

// The order of the operands matters for SUB, GREATER, LESS and divide: pushing 7 and then 2 makes
// SUB give 5. Only b is popped and the result overwrites a, so the stack shrinks by one; with
// fewer than two values it is left as it was. Comparisons are signed and give 1 or 0. AND and OR
// work on values already computed, so nothing is short-circuited. The first macro argument is both
// the method name and the error text, and each log format must take a, b and the result, in that
// order.
CORVANEL_BINARY_OP(ADD, "%d + %d -> スタック() : %d\n", WrapAdd(a, b))
CORVANEL_BINARY_OP(SUB, "%d - %d -> スタック() : %d\n", WrapSub(a, b))
CORVANEL_BINARY_OP(EQUAL, "%d == %d -> スタック() : %d\n", a == b ? 1 : 0)
CORVANEL_BINARY_OP(GREATER, "%d > %d -> スタック() : %d\n", a > b ? 1 : 0)
CORVANEL_BINARY_OP(LESS, "%d < %d -> スタック() : %d\n", a < b ? 1 : 0)
CORVANEL_BINARY_OP(AND, "%d && %d -> スタック() : %d\n", (a != 0 && b != 0) ? 1 : 0)
CORVANEL_BINARY_OP(OR, "%d || %d -> スタック() : %d\n", (a != 0 || b != 0) ? 1 : 0)
CORVANEL_BINARY_OP(multiply, "%d * %d -> スタック() : %d\n", WrapMul(a, b))
CORVANEL_BINARY_OP(divide, "%d / %d -> スタック() : %d\n", SafeDiv(a, b))

#undef CORVANEL_BINARY_OP

bool CGame::Op_Push(host::Window*) {
  // The word is read unsigned and kept signed, so 0xFFFFFFFF pushes -1. It is read before the exec
  // flag is tested, since a skipped push must still move the script past its operand.
  const int32_t v = static_cast<int32_t>(Script.ReadU32());
  if (TakeExecFlag()) {
    ValueStack.push_back(v);
    if (DebugOptions[FLAG_LOG]) WriteFlagLog(FLAG_LOG, SJ("() -> スタック() : %d\n").c_str(), v);
  }
  return ContinueScript();
}

bool CGame::Op_POP_BACK(host::Window* window) {
  if (TakeExecFlag()) {
    if (ValueStack.empty()) {
      ShowStackError(window, SJ("ＰＯＰ指定不良"), SJ("POP_BACK"));
    } else {
      // The value is copied out first because the log needs it after the pop; nothing else
      // receives it.
      const int32_t v = ValueStack.back();
      ValueStack.pop_back();
      if (DebugOptions[FLAG_LOG]) WriteFlagLog(FLAG_LOG, SJ("スタック () -> () : %d\n").c_str(), v);
    }
  }
  return ContinueScript();
}

bool CGame::Op_PushFlag(host::Window* window) {
  const uint32_t n = Script.ReadU32();
  // The range check comes first, as it alone keeps n inside NormalFlags. When it fails,
  // TakeExecFlag is not called at all.
  if (CheckScriptNumber(window, n, kNormalFlagCount, SJ("PushFlag")) && TakeExecFlag()) {
    ValueStack.push_back(NormalFlags[n]);
    if (DebugOptions[FLAG_LOG]) {
      WriteFlagLog(FLAG_LOG, SJ("通常フラグ (%d) -> スタック() : %d\n").c_str(), static_cast<int>(n), NormalFlags[n]);
    }
  }
  return ContinueScript();
}

bool CGame::Op_PopFlag(host::Window* window) {
  const uint32_t n = Script.ReadU32();
  if (CheckScriptNumber(window, n, kNormalFlagCount, SJ("PopFlag")) && TakeExecFlag()) {
    // On an empty stack the error is shown and the flag keeps its value.
    if (ValueStack.empty()) {
      ShowStackError(window, SJ("POP指定不良"), SJ("POP_FLAG"));
    } else {
      // The old value is saved because the flag is overwritten before the log line that shows both
      // is written.
      const int32_t old = NormalFlags[n];
      NormalFlags[n] = ValueStack.back();
      ValueStack.pop_back();
      if (DebugOptions[FLAG_LOG]) {
        WriteFlagLog(FLAG_LOG, SJ("スタック () -> 通常フラグ(%d) : %d -> %d\n").c_str(), static_cast<int>(n), old,
                     NormalFlags[n]);
      }
      // The refresh follows the store, so it sees the new value. The push instructions change no
      // flag and have no need of it.
      RefreshDebugFlags();
    }
  }
  return ContinueScript();
}

bool CGame::Op_PushPerFlag(host::Window* window) {
  const uint32_t n = Script.ReadU32();
  if (CheckScriptNumber(window, n, kPersistentFlagLimit, SJ("PushPerFlag")) && TakeExecFlag()) {
    // Persistent flags are read and written through their accessors, not by indexing an array as
    // the normal flags are. The value is fetched once, so the stack and the log show the same
    // number.
    const int32_t v = GetPersistentFlag(n);
    ValueStack.push_back(v);
    if (DebugOptions[FLAG_LOG]) WriteFlagLog(FLAG_LOG, SJ("永続フラグ(%d) -> スタック() : %d\n").c_str(), static_cast<int>(n), v);
  }
  return ContinueScript();
}

bool CGame::Op_PopPerFlag(host::Window* window) {
  const uint32_t n = Script.ReadU32();
  if (CheckScriptNumber(window, n, kPersistentFlagLimit, SJ("PopPerFlag")) && TakeExecFlag()) {
    if (ValueStack.empty()) {
      ShowStackError(window, SJ("スタックサイズ不良"), SJ("確認"));
    } else {
      const int32_t old = GetPersistentFlag(n);
      // The top is passed on before it is popped; the order cannot be turned round without first
      // making a copy.
      SetPersistentFlag(n, ValueStack.back());
      ValueStack.pop_back();
      if (DebugOptions[FLAG_LOG]) {
        // The new value is read back from the store, so the log shows what the flag now holds and
        // not merely what was passed in.
        WriteFlagLog(FLAG_LOG, SJ("スタック() -> 永続フラグ(%d) : %d -> %d\n").c_str(), static_cast<int>(n), old,
                     GetPersistentFlag(n));
      }
      RefreshDebugFlags();
    }
  }
  return ContinueScript();
}

bool CGame::Op_NOT(host::Window* window) {
  if (TakeExecFlag()) {
    if (ValueStack.empty()) {
      ShowStackError(window, SJ("NOT指定不良"), SJ("NOT"));
    } else {
      const int32_t old = ValueStack.back();
      // This is a logical not, not a bitwise one: 0 becomes 1, while 5 or -1 becomes 0. Applied
      // twice, it turns any non-zero value into 1.
      ValueStack.back() = old == 0 ? 1 : 0;
      if (DebugOptions[FLAG_LOG]) WriteFlagLog(FLAG_LOG, SJ("! %d -> スタック() : %d\n").c_str(), old, ValueStack.back());
    }
  }
  return ContinueScript();
}

bool CGame::Op_absolute(host::Window* window) {
  if (TakeExecFlag()) {
    if (ValueStack.empty()) {
      ShowStackError(window, SJ("スタックサイズ不良"), SJ("absolute"));
    } else {
      // The top is replaced in place, so the depth stays the same. INT32_MIN stays negative, as
      // described at Absolute.
      ValueStack.back() = Absolute(ValueStack.back());
    }
  }
  return ContinueScript();
}

bool CGame::Op_PushLabelFlag(host::Window* window) {
  const uint32_t label = Script.ReadU32();
  if (CheckScriptNumber(window, label, kLabelCount, SJ("PushLabelFlag")) && TakeExecFlag()) {
    // Jumps, calls and branches set this entry to 1 for their target, which lets a script test
    // whether a label has been marked.
    ValueStack.push_back(LabelFlags[label]);
  }
  return ContinueScript();
}

namespace {

// Of the top n values, numbered 0 (the deepest) to n - 1 (the top): the number of the
// largest (or smallest); on ties the lowest number.
size_t ExtremeIndex(const std::vector<int32_t>& stack, size_t n, bool largest) {
  // n must lie between 1 and the stack size, or the subtraction would wrap; the callers check the
  // size and handle 0 themselves. With the stack 4, 9, 2, 9 and n = 3, base is 1 and the values 9,
  // 2, 9 are numbered 0 to 2: the largest is number 0, the smallest number 1.
  const size_t base = stack.size() - n;
  size_t best = 0;
  for (size_t i = 1; i < n; ++i) {
    const int32_t v = stack[base + i];
    // The comparisons are strict, so an equal value further up never replaces the one already
    // found. Using >= or <= would change the number that scripts get on ties.
    if (largest ? v > stack[base + best] : v < stack[base + best]) best = i;
  }
  return best;
}

}  // namespace

// maximum / minimum: the top n values become the largest (smallest) of them; n = 0
// pushes a copy of the top.
#define CORVANEL_EXTREME_OP(NAME, LARGEST)                                        \
  bool CGame::Op_##NAME(host::Window* window) {                                   \
    const size_t n = Script.ReadU8();                                             \
    if (TakeExecFlag()) {                                                         \
      if (ValueStack.size() < (n == 0 ? 1 : n)) {                                 \
        ShowStackError(window, SJ("スタックサイズ不良"), SJ(#NAME));              \
      } else if (n == 0) {                                                        \
        ValueStack.push_back(ValueStack.back());                                  \
      } else {                                                                    \
        const int32_t v = ValueStack[ValueStack.size() - n + ExtremeIndex(ValueStack, n, LARGEST)]; \
        ValueStack.resize(ValueStack.size() - n);                                 \
        ValueStack.push_back(v);                                                  \
      }                                                                           \
    }                                                                             \
    return ContinueScript();                                                      \
  }

// maximumindex / minimumindex: the top n values become the number of the largest
// (smallest); n = 0 pushes 0.
#define CORVANEL_EXTREME_INDEX_OP(NAME, LARGEST)                                  \
  bool CGame::Op_##NAME(host::Window* window) {                                   \
    const size_t n = Script.ReadU8();                                             \
    if (TakeExecFlag()) {                                                         \
      if (ValueStack.size() < n) {                                                \
        ShowStackError(window, SJ("スタックサイズ不良"), SJ(#NAME));              \
      } else if (n == 0) {                                                        \
        ValueStack.push_back(0);                                                  \
      } else {                                                                    \
        const int32_t index = static_cast<int32_t>(ExtremeIndex(ValueStack, n, LARGEST)); \
        ValueStack.resize(ValueStack.size() - n);                                 \
        ValueStack.push_back(index);                                              \
      }                                                                           \
    }                                                                             \
    return ContinueScript();                                                      \
  }

// The count n is a byte in the script, not a value on the stack. With the stack 5, 3, 8, 6 and n =
// 3, maximum leaves 5, 8 and minimum leaves 5, 3, while maximumindex leaves 5, 1 and minimumindex
// leaves 5, 0. The result is worked out before the stack is cut, since the cut removes the values
// it comes from. With n = 0 the first two need one value to copy, but the index forms work even on
// an empty stack.
CORVANEL_EXTREME_OP(maximum, true)
CORVANEL_EXTREME_OP(minimum, false)
CORVANEL_EXTREME_INDEX_OP(maximumindex, true)
CORVANEL_EXTREME_INDEX_OP(minimumindex, false)

#undef CORVANEL_EXTREME_OP
#undef CORVANEL_EXTREME_INDEX_OP

bool CGame::Op_stack_dup(host::Window* window) {
  // k counts down from the top, so 0 means the top itself.
  const size_t k = Script.ReadU8();
  if (TakeExecFlag()) {
    // This also covers the empty stack, where even k = 0 is refused, and it keeps the index below
    // from wrapping.
    if (k >= ValueStack.size()) {
      ShowStackError(window, SJ("指定インデックス不良"), SJ("stack_dup"));
    } else {
      // With the stack 10, 20, 30 and k = 2, the result is 10, 20, 30, 10.
      const int32_t v = ValueStack[ValueStack.size() - 1 - k];
      ValueStack.push_back(v);
    }
  }
  return ContinueScript();
}

bool CGame::Op_stack_swap(host::Window* window) {
  const size_t k = Script.ReadU8();
  if (TakeExecFlag()) {
    if (k >= ValueStack.size()) {
      ShowStackError(window, SJ("指定インデックス不良"), SJ("stack_swap"));
    } else {
      // With the stack 10, 20, 30 and k = 2, the result is 30, 20, 10. A k of 0 swaps the top with
      // itself and changes nothing.
      std::swap(ValueStack.back(), ValueStack[ValueStack.size() - 1 - k]);
    }
  }
  return ContinueScript();
}

bool CGame::Op_random(host::Window* window) {
  // The instruction has no operand in the script: the bound is the top of the stack, and the
  // result takes its place.
  if (TakeExecFlag()) {
    if (ValueStack.empty()) {
      ShowStackError(window, SJ("スタックサイズ不良"), SJ("random"));
    } else {
      // r * n in 64 bits (it overflows 32 bits for |n| above 65538), then / 32767 toward
      // zero: the result lies between 0 and n and reaches n only for r = 32767.
      const int64_t r = host::Random();
      // With n = 100, r = 16384 gives 1638400 / 32767 = 50. A negative n gives results from 0 down
      // to n, and 0 gives 0. The quotient is never larger in size than n, so it fits back into 32
      // bits.
      const int64_t n = ValueStack.back();
      ValueStack.back() = static_cast<int32_t>(r * n / host::kRandomMax);
    }
  }
  return ContinueScript();
}
