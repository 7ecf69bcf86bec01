#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace recdump {

// The recdump command line, without the program name:
//   default <Record>          the bytes of a record made by its constructor, in hex
//   decode <Record> <hex>     the bytes decoded as that record, as JSON (secrets masked)
//   roundtrip <Record> <hex>  the bytes decoded and encoded again, in hex; fails when they
//                             differ from the input
// Output goes to `out`, errors to `err`; the result is the exit status (0, or 1 on any error).
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace recdump
