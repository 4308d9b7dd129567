#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <vector>

#include "host/Geometry.h"

// Strict overlap: rectangles that only touch do not overlap.
bool RectsOverlap(const RECT& a, const RECT& b);

// The area to redraw: half-open rectangles, overlapping ones merged as they are added.
//
// A new rectangle takes in, in list order, every node it overlaps as it grows (a node
// passed over is not tested again), then goes to the end. Walking the whole list for
// that made a long list quadratic; the nodes are also filed by the 32-pixel cells they
// cover (large ones on a short list of their own), so an add tests only the nodes near
// it, in the same order, with the same result.
class CDirtyRectList {
 public:
  CDirtyRectList() = default;
  CDirtyRectList(const CDirtyRectList&) = delete;
  CDirtyRectList& operator=(const CDirtyRectList&) = delete;

  void Add(const RECT& rect);
  void Clear();
  uint32_t Count() const { return static_cast<uint32_t>(rects_.size()); }
  void Rewind() { cursor_ = rects_.begin(); }
  // Copies the rectangle at the cursor and advances; false at the end.
  bool Next(RECT* out);
  const std::list<RECT>& Rects() const { return rects_; }
  // Whether any node overlaps the rectangle (by the same test as the merge).
  bool AnyOverlaps(const RECT& rect);

 private:
  using Node = std::list<RECT>::iterator;
  // One node as filed in each cell it covers; order is its place in the list.
  struct Filed {
    RECT rect;
    uint64_t order;
    Node node;
  };
  struct CellRange {
    int32_t left, top, right, bottom;  // inclusive cell columns and rows
    bool Wide() const;
    bool Holds(int32_t column, int32_t row) const;
  };
  static constexpr int32_t kCellShift = 5;
  static constexpr int32_t kGridSide = 32;  // cells beyond the grid are folded onto its edge
  static constexpr int64_t kWideCells = 64;  // a node over more cells is kept apart, in wide_

  static CellRange CellsOf(const RECT& r);
  std::vector<Filed>& Cell(int32_t column, int32_t row) {
    return cells_[static_cast<size_t>(row * kGridSide + column)];
  }
  void File(const RECT& r, uint64_t order, Node node);
  void Unfile(const RECT& r, uint64_t order);
  // Adds to the candidates the nodes after `passed` filed in the cells of r that are not
  // in `scanned`, which then becomes r's cells.
  void Gather(const RECT& r, CellRange& scanned, uint64_t passed);
  // Merges into r the nodes it takes in; false when the head took the union in place and
  // nothing is to be appended.
  bool Merge(RECT& r);
  Node Erase(Node it);

  std::list<RECT> rects_;
  std::list<RECT> spare_;  // nodes taken out, kept for the next adds
  Node cursor_ = rects_.end();
  std::vector<std::vector<Filed>> cells_;  // kGridSide x kGridSide, made on the first add
  std::vector<Filed> wide_;                // nodes over many cells, tested by every add
  std::vector<Filed> candidates_;          // scratch of Merge and AnyOverlaps
  uint64_t nextOrder_ = 1;
};
