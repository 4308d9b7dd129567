#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class CGame;

// The sizes of everything in the game object that could grow, their peaks over the soak
// and the limit each must stay within.
namespace soak {

struct Figure {
  std::string name;
  uint64_t limit = 0;
  uint64_t peak = 0;
  uint64_t last = 0;
};

class CFigures {
 public:
  // backlogLimit: the pages a run of that many frames could file at most.
  explicit CFigures(uint64_t backlogLimit);
  // Once per frame.
  void Sample(CGame& game);
  // Each figure over its limit, as text; empty when all held.
  std::vector<std::string> Overruns() const;
  void Print(std::FILE* out) const;

 private:
  void Note(size_t index, uint64_t value);
  std::vector<Figure> figures_;
};

}  // namespace soak
