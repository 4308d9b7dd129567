#pragma once
// Where the arrow keys move the selection on the simulation's selection screens.
#include <cstdint>

class CInputState;

namespace sim {

// The arrows pressed this frame.
struct Arrows {
  bool up = false;
  bool down = false;
  bool right = false;
  bool left = false;
};

// The arrows pressed this frame, from the keyboard or the pad.
Arrows ReadArrows(CInputState& input);

// The card list of count cards (10000 ..): up, down, right, left in turn.
int32_t MoveOnCards(int32_t s, int count, const Arrows& a);
// The schedule: the cards and the OK (11000) and cancel (11001) buttons, in turn.
int32_t MoveOnSchedule(int32_t s, int count, const Arrows& a);
// The place choice (11002 .. 11005, cancel 11006), in turn.
int32_t MoveOnPlaces(int32_t s, const Arrows& a);
// A choice of two (OK first, then cancel): the first of down, right, up, left acts.
int32_t MoveOnPair(int32_t s, int32_t ok, int32_t cancel, const Arrows& a);

}  // namespace sim
