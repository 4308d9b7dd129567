// The dirty list against the merge walked over the whole list (the way it is defined),
// over long random runs: small and large rectangles, far outside the screen, walks with
// Next while rectangles are added, and clears.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <random>
#include <vector>

#include "graphics/DirtyRectList.h"

namespace {

// The merge as defined: while the head overlaps, merge it (in place when it is the only
// node); then one pass over the rest; then append.
struct WalkedList {
  std::list<RECT> rects;
  std::list<RECT>::iterator cursor = rects.end();

  static RECT Union(const RECT& a, const RECT& b) {
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
  }
  void Erase(std::list<RECT>::iterator it) {
    if (it == cursor) ++cursor;
    rects.erase(it);
  }
  void Add(RECT r) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    while (!rects.empty() && RectsOverlap(rects.front(), r)) {
      r = Union(r, rects.front());
      if (rects.size() == 1) {
        rects.front() = r;
        return;
      }
      Erase(rects.begin());
    }
    for (auto it = rects.begin(); it != rects.end();) {
      if (RectsOverlap(*it, r)) {
        r = Union(r, *it);
        auto next = std::next(it);
        Erase(it);
        it = next;
      } else {
        ++it;
      }
    }
    rects.push_back(r);
  }
};

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

RECT RandomRect(std::mt19937& rng) {
  const uint32_t kind = rng() % 200;
  auto at = [&](int32_t span) { return static_cast<int32_t>(rng() % static_cast<uint32_t>(span)) - span / 8; };
  if (kind == 0) return RECT{INT32_MIN + 5, at(600), INT32_MAX - 3, at(600) + 700};    // the whole width and more
  if (kind == 1) {
    const int32_t x = 3000 + at(2000), y = -4000 + at(1000);                           // far outside the grid
    return RECT{x, y, x + 1 + at(300), y + 1 + at(300)};
  }
  const int32_t x = at(900), y = at(700);
  const int32_t w = kind < 6 ? at(500) : 1 + static_cast<int32_t>(rng() % 24);  // large, reversed or small
  const int32_t h = kind < 6 ? at(400) : 1 + static_cast<int32_t>(rng() % 24);
  return RECT{x, y, x + w, y + h};
}

TEST(DirtyRectList, MergesAsTheWholeListWalkedDoes) {
  std::mt19937 rng(99);
  CDirtyRectList list;
  WalkedList walked;
  size_t longest = 0;
  for (int step = 0; step < 40000; ++step) {
    const uint32_t action = rng() % 1000;
    if (action == 0) {
      list.Clear();
      walked.rects.clear();
      walked.cursor = walked.rects.end();
    } else if (action < 30) {
      list.Rewind();
      walked.cursor = walked.rects.begin();
    } else if (action < 80) {
      RECT a{}, b{};
      const bool more = list.Next(&a);
      ASSERT_EQ(more, walked.cursor != walked.rects.end()) << step;
      if (more) {
        b = *walked.cursor++;
        ASSERT_TRUE(Same(a, b)) << step;
      }
    } else {
      const RECT r = RandomRect(rng);
      list.Add(r);
      walked.Add(r);
    }
    ASSERT_EQ(list.Count(), walked.rects.size()) << step;
    longest = std::max(longest, walked.rects.size());
    if (step % 97 == 0) {
      ASSERT_TRUE(std::equal(list.Rects().begin(), list.Rects().end(), walked.rects.begin(), Same)) << step;
      const RECT probe = RandomRect(rng);
      const bool any = std::any_of(walked.rects.begin(), walked.rects.end(),
                                   [&](const RECT& d) { return RectsOverlap(d, probe); });
      ASSERT_EQ(list.AnyOverlaps(probe), any) << step;
    }
  }
  EXPECT_GT(longest, 200u);  // long lists, not only a few merged blobs
}

TEST(DirtyRectList, AWalkGoesOnAsTheListChangesUnderIt) {
  // The only node takes the union in place: a walk standing on it reads the union.
  CDirtyRectList list;
  list.Add(RECT{0, 0, 8, 8});
  list.Rewind();
  list.Add(RECT{4, 4, 12, 12});
  RECT r{};
  ASSERT_TRUE(list.Next(&r));
  EXPECT_TRUE(Same(r, RECT{0, 0, 12, 12}));
  EXPECT_FALSE(list.Next(&r));
  // A node merged away under the walk: the walk goes on from the node after it, and meets
  // the union at the end.
  list.Clear();
  for (int32_t x : {0, 100, 200}) list.Add(RECT{x, 0, x + 8, 8});
  list.Rewind();
  ASSERT_TRUE(list.Next(&r));
  list.Add(RECT{104, 4, 110, 10});
  std::vector<RECT> rest;
  while (list.Next(&r)) rest.push_back(r);
  ASSERT_EQ(rest.size(), 2u);
  EXPECT_TRUE(Same(rest[0], RECT{200, 0, 208, 8}));
  EXPECT_TRUE(Same(rest[1], RECT{100, 0, 110, 10}));
}

}  // namespace
