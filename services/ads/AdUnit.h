#pragma once
// The ad unit ids of one ad client, as its asset sets them: a test unit, one per platform, and
// the switch that picks the test unit. This build runs the Android unit.

#include <string>

namespace Orvessa {

struct AdUnit {
  bool useTest = false;
  std::string test;
  std::string android;
  std::string ios;  // kept with the asset; never read here

  const std::string& id() const { return useTest ? test : android; }
};

}  // namespace Orvessa
