#include "foundation/util/StaticHolder.h"

#include <cstddef>
#include <vector>

namespace {

// Made by the first holder that joins, so it outlives every holder (function-local statics go
// in the reverse order of their making).
std::vector<StaticHolders*>& Joined() {
  static std::vector<StaticHolders*> holders;
  return holders;
}

}  // namespace

StaticHolders::StaticHolders() { Joined().push_back(this); }

StaticHolders::~StaticHolders() { std::erase(Joined(), this); }

void StaticHolders::ResetAll() {
  // By index: a value dropped here may make a holder of its own, which joins the list.
  for (std::size_t i = 0; i < Joined().size(); ++i) {
    Joined()[i]->Reset();
  }
}
