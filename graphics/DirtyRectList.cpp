#include "graphics/DirtyRectList.h"

#include <algorithm>

namespace {

RECT Union(const RECT& a, const RECT& b) {
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

}  // namespace

bool RectsOverlap(const RECT& a, const RECT& b) {
  return a.left < b.right && a.right > b.left && a.top < b.bottom && a.bottom > b.top;
}

// ---- Cells ----

CDirtyRectList::CellRange CDirtyRectList::CellsOf(const RECT& r) {
  // r is not empty, so right - 1 and bottom - 1 are inside it.
  auto cell = [](int32_t v) { return std::clamp(v >> kCellShift, 0, kGridSide - 1); };
  return CellRange{cell(r.left), cell(r.top), cell(r.right - 1), cell(r.bottom - 1)};
}

bool CDirtyRectList::CellRange::Wide() const {
  return (int64_t{right} - left + 1) * (int64_t{bottom} - top + 1) > kWideCells;
}

bool CDirtyRectList::CellRange::Holds(int32_t column, int32_t row) const {
  return column >= left && column <= right && row >= top && row <= bottom;
}

void CDirtyRectList::File(const RECT& r, uint64_t order, Node node) {
  const CellRange c = CellsOf(r);
  if (c.Wide()) {
    wide_.push_back(Filed{r, order, node});
    return;
  }
  if (cells_.empty()) cells_.resize(kGridSide * kGridSide);
  for (int32_t row = c.top; row <= c.bottom; ++row) {
    for (int32_t column = c.left; column <= c.right; ++column) Cell(column, row).push_back(Filed{r, order, node});
  }
}

void CDirtyRectList::Unfile(const RECT& r, uint64_t order) {
  auto remove = [order](std::vector<Filed>& from) {
    auto it = std::find_if(from.begin(), from.end(), [order](const Filed& f) { return f.order == order; });
    *it = from.back();
    from.pop_back();
  };
  const CellRange c = CellsOf(r);
  if (c.Wide()) {
    remove(wide_);
    return;
  }
  for (int32_t row = c.top; row <= c.bottom; ++row) {
    for (int32_t column = c.left; column <= c.right; ++column) remove(Cell(column, row));
  }
}

void CDirtyRectList::Gather(const RECT& r, CellRange& scanned, uint64_t passed) {
  if (cells_.empty()) return;
  // r only grows, so the cells it covers now hold those already scanned.
  const CellRange c = CellsOf(r);
  for (int32_t row = c.top; row <= c.bottom; ++row) {
    for (int32_t column = c.left; column <= c.right; ++column) {
      if (scanned.Holds(column, row)) continue;
      for (const Filed& f : Cell(column, row)) {
        if (f.order > passed) candidates_.push_back(f);
      }
    }
  }
  scanned = c;
}

// ---- The list ----

void CDirtyRectList::Add(const RECT& rect) {
  // An empty area redraws nothing; kept, it would only make the list grow.
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  RECT r = rect;
  if (!Merge(r)) return;
  // A node freed earlier is used again: in a steady state nothing is allocated.
  if (spare_.empty()) {
    rects_.push_back(r);
  } else {
    rects_.splice(rects_.end(), spare_, spare_.begin());
    rects_.back() = r;
  }
  File(r, nextOrder_++, std::prev(rects_.end()));
}

bool CDirtyRectList::Merge(RECT& r) {
  // One pass in list order: while the head overlaps the rectangle it is merged, then every
  // later node that overlaps the grown rectangle; a node passed over is not tested again.
  // Only nodes near the rectangle can overlap it: the candidates are those of the cells it
  // covers (and the wide nodes), taken earliest first; as it grows, the cells it newly
  // covers add theirs.
  candidates_.assign(wide_.begin(), wide_.end());
  CellRange scanned{0, 0, -1, -1};
  Gather(r, scanned, 0);
  if (std::none_of(candidates_.begin(), candidates_.end(), [&](const Filed& f) { return RectsOverlap(f.rect, r); })) {
    return true;  // nothing merges, so nothing grows
  }
  auto later = [](const Filed& a, const Filed& b) { return a.order > b.order; };
  std::make_heap(candidates_.begin(), candidates_.end(), later);
  uint64_t passed = 0;  // the last node the pass has reached
  while (!candidates_.empty()) {
    std::pop_heap(candidates_.begin(), candidates_.end(), later);
    const Filed f = candidates_.back();
    candidates_.pop_back();
    if (f.order <= passed) continue;  // a node filed in several cells, reached already
    passed = f.order;
    if (!RectsOverlap(f.rect, r)) continue;
    r = Union(r, f.rect);
    Unfile(f.rect, f.order);
    if (rects_.size() == 1) {
      // The head, and the only node: it takes the union in place.
      *f.node = r;
      File(r, f.order, f.node);
      return false;
    }
    Erase(f.node);
    const size_t before = candidates_.size();
    Gather(r, scanned, passed);
    for (size_t i = before; i < candidates_.size(); ++i) {
      std::push_heap(candidates_.begin(), candidates_.begin() + static_cast<std::ptrdiff_t>(i) + 1, later);
    }
  }
  return true;
}

bool CDirtyRectList::AnyOverlaps(const RECT& rect) {
  // The test admits a reversed rectangle that spans a node; the cells cannot file those.
  if (rect.right <= rect.left || rect.bottom <= rect.top) {
    return std::any_of(rects_.begin(), rects_.end(), [&](const RECT& d) { return RectsOverlap(d, rect); });
  }
  candidates_.assign(wide_.begin(), wide_.end());
  CellRange scanned{0, 0, -1, -1};
  Gather(rect, scanned, 0);
  return std::any_of(candidates_.begin(), candidates_.end(),
                     [&](const Filed& f) { return RectsOverlap(f.rect, rect); });
}

CDirtyRectList::Node CDirtyRectList::Erase(Node it) {
  // A walk with Next in progress goes on from the node after a merged one.
  const Node next = std::next(it);
  if (it == cursor_) cursor_ = next;
  spare_.splice(spare_.end(), rects_, it);
  return next;
}

void CDirtyRectList::Clear() {
  spare_.splice(spare_.end(), rects_);
  cursor_ = rects_.end();
  for (std::vector<Filed>& cell : cells_) cell.clear();
  wide_.clear();
  nextOrder_ = 1;
}

bool CDirtyRectList::Next(RECT* out) {
  if (cursor_ == rects_.end()) return false;
  *out = *cursor_++;
  return true;
}
