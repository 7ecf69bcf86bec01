#pragma once
// The options of the local game server's program (orvessa-testserver), read into the server's
// settings and its port. The screenshot scripts name the same options in their "# server:"
// line, and the tests that play them read that line with this one reader.
//   --port N         listen on 127.0.0.1:N (0 picks a free port and prints it)
//   --db FILE        keep the server state in FILE (default: in memory)
//   --maintenance    answer every call with the maintenance signal
//   --bingo-coins N  the bingo coins a new account starts with (screenshots of bigger games)
//   --coins N        the coins a new account starts with
//   --stage N        the stage a new account starts on (games against more rivals)
//   --all-pieces-but-one  a new account holds its stage's pieces but the tutorial game's, so
//                    that the tutorial completes the collection (the stage clear)
//   --operator-message    a new account finds an operator message waiting at Home
//   --no-items       no account holds items: none at registration, none with a level-up
//   --slow ENDPOINT  answers ENDPOINT (as "ReceiveLoginBonus") a few seconds late, so that the
//                    loading overlay that waits on it can be seen
//   --app-update V   the login replies ask the app to update to store version V
//   --force-update   with --app-update: that update is forced

#include "testserver/TestServer.h"

#include <optional>
#include <string>
#include <vector>

namespace testserver {

struct ServerArguments {
  TestServer::Options options;
  int port = 0;
};

inline constexpr const char* kServerUsage =
    "usage: orvessa-testserver [--port N] [--db FILE] [--maintenance] [--bingo-coins N] "
    "[--coins N] [--stage N] [--all-pieces-but-one] [--operator-message] [--no-items] [--slow "
    "ENDPOINT] [--app-update VERSION [--force-update]]";

// Reads `arguments` over `defaults`; none when one is unknown, lacks its value or is out of range.
std::optional<ServerArguments> ReadServerArguments(const std::vector<std::string>& arguments,
                                                   ServerArguments defaults = {});

}  // namespace testserver
