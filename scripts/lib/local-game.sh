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

# The key with which the game's stand-in store signs purchase receipts and the local game server
# checks them: a setting the two share, kept in the file $1 (made once, readable by its owner
# only) unless ORVESSA_STORE_KEY is set already.
use_store_key() {
  local file="$1"
  if [ -z "${ORVESSA_STORE_KEY:-}" ]; then
    if [ ! -s "$file" ]; then
      (umask 077 && od -An -N32 -tx1 /dev/urandom | tr -d ' \n' >"$file")
    fi
    ORVESSA_STORE_KEY="$(cat "$file")"
  fi
  export ORVESSA_STORE_KEY
}
