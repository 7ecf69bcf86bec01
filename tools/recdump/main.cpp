/*
 * Hands the standard streams to Run and exits with its result.
 */
#include "tools/recdump/Recdump.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  // Starting at argv + 1 leaves out the program name.
  return recdump::Run(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout,
                      std::cerr);
}
