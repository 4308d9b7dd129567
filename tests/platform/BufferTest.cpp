/*
 * Checks the growable array in three stages: how far Resize enlarges the block, what happens to
 * contents and ownership, and how impossible requests are refused. Resize grows geometrically and
 * keeps the data, while Allocate gives exactly the count asked for. GrowBufferCapacity is also
 * called directly, so limits near 2 GB are tested without reserving memory.
 */
#include "platform/Buffer.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstring>

namespace {

TEST(BufferTest, ResizeGrowsTwicePlusSixteenAndNeverShrinks) {
  struct Step {
    uint32_t n;
    uint32_t capacity;
  };
  // Each step starts from the capacity the last one left. For 1000 the rule runs 112, 240, 496,
  // 1008; 5 and 0 change only the size.
  const Step steps[] = {{1, 16}, {17, 48}, {5, 48}, {48, 48}, {49, 112}, {1000, 1008}, {0, 1008}};
  CBuffer<uint8_t> buffer;
  for (const Step& step : steps) {
    ASSERT_TRUE(buffer.Resize(step.n)) << step.n;
    EXPECT_EQ(buffer.size, step.n);
    EXPECT_EQ(buffer.capacity, step.capacity) << step.n;
  }
}

TEST(BufferTest, WordBuffersGrowByElements) {
  CBuffer<uint32_t> words;
  ASSERT_TRUE(words.Resize(17));
  EXPECT_EQ(words.capacity, 48u);
  // The block holds 48 words, not 48 bytes.
  EXPECT_GE(malloc_usable_size(words.data), 48 * sizeof(uint32_t));
  ASSERT_TRUE(words.Allocate(1000));
  EXPECT_GE(malloc_usable_size(words.data), 1000 * sizeof(uint32_t));
}

TEST(BufferTest, ResizeKeepsContents) {
  CBuffer<uint8_t> buffer;
  ASSERT_TRUE(buffer.Resize(3));
  std::memcpy(buffer.data, "abc", 3);
  ASSERT_TRUE(buffer.Resize(5000));
  EXPECT_EQ(std::memcmp(buffer.data, "abc", 3), 0);
}

// Sizes that wrap 32-bit capacity arithmetic or exceed the ceiling fail at once and leave
// the buffer as it was.
TEST(BufferTest, ImpossibleSizesFailWithoutHangOrWrap) {
  struct Case {
    uint32_t start;
    uint32_t n;
  };
  // Plain doubling from 0 reaches 0xFFFFFFF0 and then wraps to that same value, so a loop waiting
  // for 0xFFFFFFF1 would never end.
  const Case byteCases[] = {{0, 0xFFFFFFFFu}, {0, 0xFFFFFFF1u}, {16, 0x80000001u}};
  for (const Case& c : byteCases) {
    CBuffer<uint8_t> buffer;
    ASSERT_TRUE(buffer.Resize(c.start));
    const uint8_t* block = buffer.data;
    EXPECT_FALSE(buffer.Resize(c.n)) << c.n;
    EXPECT_EQ(buffer.size, c.start);
    EXPECT_EQ(buffer.data, block);
    EXPECT_FALSE(buffer.Allocate(c.n)) << c.n;
    EXPECT_EQ(buffer.data, block);
  }
  CBuffer<uint32_t> words;
  // At four bytes each, this count needs 2^32 + 4 bytes, which 32-bit arithmetic would turn into
  // 4.
  EXPECT_FALSE(words.Resize((1u << 30) + 1));
  EXPECT_FALSE(words.Allocate((1u << 30) + 1));
  EXPECT_EQ(words.data, nullptr);
}

TEST(BufferTest, GrowthStopsAtTheCeiling) {
  // From 0 the rule gives 16 * (2^k - 1); the step past 2^31 bytes is held at the ceiling.
  uint32_t grown = 0;
  ASSERT_TRUE(GrowBufferCapacity(0, 0x7FFFFFF1u, 1, grown));
  EXPECT_EQ(grown, 0x80000000u);
  ASSERT_TRUE(GrowBufferCapacity(0x7FFFFFF0u, 0x7FFFFFF1u, 1, grown));
  EXPECT_EQ(grown, 0x80000000u);
  // With 4-byte elements the ceiling is 2^29 elements, the same 2^31 bytes.
  ASSERT_TRUE(GrowBufferCapacity(0, (1u << 29) - 5, 4, grown));
  EXPECT_EQ(grown, 1u << 29);
}

TEST(BufferTest, AllocateSwapAndFree) {
  CBuffer<uint8_t> a, b;
  ASSERT_TRUE(a.Resize(20));
  ASSERT_TRUE(a.Allocate(7));
  EXPECT_EQ(a.size, 7u);
  EXPECT_EQ(a.capacity, 7u);
  a.Swap(b);
  EXPECT_EQ(a.data, nullptr);
  EXPECT_EQ(a.size, 0u);
  EXPECT_EQ(b.capacity, 7u);
  ASSERT_TRUE(b.Allocate(0));
  EXPECT_EQ(b.data, nullptr);
  EXPECT_EQ(b.capacity, 0u);
}

}  // namespace
