#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace recdump {

// The recdump command line, without the program name:
//   default <Record>            the bytes of a record made by its constructor, in hex
//   decode <Record> <bytes>     the bytes decoded as that record, as JSON (secrets masked)
//   roundtrip <Record> <bytes>  the bytes decoded and encoded again, in hex; fails when they
//                               differ from the input
// <bytes> is hex text, or "--file <path>" for a file, or "-" for standard input (a large reply
// does not fit in one argument). A file or standard input holds either the bytes themselves
// (a saved reply body) or their hex text: a record's bytes start with an array or nil, never
// with a hex digit or a blank, so the two cannot be taken for each other.
// Input comes from `in`, output goes to `out`, errors to `err`; the result is the exit status
// (0, or 1 on any error).
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err);

}  // namespace recdump
