# Sourced by scripts/play and scripts/screenshots (not a command of its own): the optimised
# build of the game and the local game server, and starting and stopping that server.
# Expects $root, the repository's top.

game_build="$root/build/play"

# Builds the game and the local game server, optimised, without the tests.
build_game() {
  cmake -S "$root" -B "$game_build" -DCMAKE_BUILD_TYPE=Release -DORVESSA_BUILD_TESTS=OFF \
    -DORVESSA_BUILD_BENCH=OFF >/dev/null
  cmake --build "$game_build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" \
    --target orvessa orvessa-testserver
}

# Starts the local game server on a free port with its store in the file $1 (and the server's
# further options after it) and sets $server_port and $server_pid; the caller stops it with
# stop_server (also in its EXIT trap).
server_pid=""
start_server() {
  local db="$1"
  shift
  # The server prints the free port it picked as its first line.
  coproc SERVER { exec "$game_build/testserver/orvessa-testserver" --port 0 --db "$db" "$@"; }
  server_pid=$SERVER_PID
  if ! read -r -t 10 server_port <&"${SERVER[0]}" || [[ ! "$server_port" =~ ^[0-9]+$ ]]; then
    echo "$(basename "$0"): the local game server did not start" >&2
    exit 1
  fi
}

stop_server() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=""
  fi
}
