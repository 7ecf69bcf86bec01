// The settings store killed with SIGKILL at random points of its write loop, again and again:
// after each kill the file must open, and it must hold one whole flush, never half of one, and
// never an older one than the last the checker saw.
//
// A child process writes generations: each flush sets every key to values made from the
// generation number (an int, a float and texts of changing length, one key set on even
// generations and deleted on odd ones) and then the generation itself. The parent kills the
// child after a random delay, reopens the store and checks it.
//
//   settings_kill_bench [--kills N] [--seed N] [--dir DIR]   (default: 1000 kills)
// Prints the number of kills and what they found; exits 1 at the first bad store.

#include "engine/log/Log.h"
#include "engine/settings/SqliteSettingsStore.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kTextKeys = 12;
constexpr const char* kGenerationKey = "generation";
constexpr const char* kEvenOnlyKey = "even-only";

std::string TextKey(int i) { return "text-" + std::to_string(i); }

// A text whose length changes with the generation, so pages of the file are rewritten in
// different shapes from one flush to the next.
std::string TextFor(std::int32_t generation, int key) {
  const std::size_t length = 1 + static_cast<std::size_t>((generation * 37 + key * 101) % 3000);
  std::string text = std::to_string(generation) + ":" + std::to_string(key) + ":";
  text.resize(length + text.size(), static_cast<char>('a' + (generation + key) % 26));
  return text;
}

float FloatFor(std::int32_t generation) { return static_cast<float>(generation) * 0.5f; }

// The child: writes generation after generation until it is killed.
[[noreturn]] void WriteForever(const fs::path& file, int readyPipe) {
  auto store = engine::SqliteSettingsStore::Open(file);
  if (!store) ::_exit(3);
  std::int32_t generation = store->GetInt(kGenerationKey, 0);
  const char ready = 'r';
  if (::write(readyPipe, &ready, 1) != 1) ::_exit(4);
  ::close(readyPipe);
  for (;;) {
    ++generation;
    store->SetInt("int", generation);
    store->SetFloat("float", FloatFor(generation));
    for (int i = 0; i < kTextKeys; ++i) store->SetString(TextKey(i), TextFor(generation, i));
    if (generation % 2 == 0)
      store->SetString(kEvenOnlyKey, std::to_string(generation));
    else
      store->DeleteKey(kEvenOnlyKey);
    store->SetInt(kGenerationKey, generation);
    store->Flush();
  }
}

// Empty when the store holds one whole generation; else what is wrong.
std::string CheckWhole(const engine::SettingsStore& store, std::int32_t generation) {
  if (generation == 0) {
    return store.HasKey("int") ? "keys written without their generation" : "";
  }
  if (store.GetInt("int", -1) != generation) return "int is of another generation";
  if (store.GetFloat("float", -1.0f) != FloatFor(generation))
    return "float is of another generation";
  for (int i = 0; i < kTextKeys; ++i) {
    if (store.GetString(TextKey(i), "") != TextFor(generation, i))
      return TextKey(i) + " is of another generation";
  }
  const bool hasEvenOnly = store.HasKey(kEvenOnlyKey);
  if (hasEvenOnly != (generation % 2 == 0)) return "even-only key set or deleted out of step";
  if (hasEvenOnly && store.GetString(kEvenOnlyKey, "") != std::to_string(generation))
    return "even-only key is of another generation";
  return "";
}

int Usage() {
  std::cerr << "usage: settings_kill_bench [--kills N] [--seed N] [--dir DIR]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int kills = 1000;
  unsigned seed = std::random_device{}();
  fs::path dir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage();
    if (arg == "--kills")
      kills = std::atoi(argv[++i]);
    else if (arg == "--seed")
      seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    else if (arg == "--dir")
      dir = argv[++i];
    else
      return Usage();
  }
  if (kills <= 0) return Usage();
  const bool isOwnDir = dir.empty();
  if (isOwnDir) {
    dir = fs::temp_directory_path() / ("orvessa-settings-kill-" + std::to_string(::getpid()));
  }
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "settings.db";

  std::mt19937 random(seed);
  // Most kills land inside a flush; a few wait long enough for many flushes to go by.
  std::uniform_int_distribution<int> delayMicros(0, 20000);
  std::int32_t lastGeneration = 0;
  int flushesSeen = 0;
  int unchanged = 0;
  for (int kill = 1; kill <= kills; ++kill) {
    int ready[2];
    if (::pipe(ready) != 0) return 1;
    std::cout.flush();
    const pid_t child = ::fork();
    if (child < 0) return 1;
    if (child == 0) {
      ::close(ready[0]);
      WriteForever(file, ready[1]);
    }
    ::close(ready[1]);
    char byte = 0;
    const bool isReady = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    if (isReady) ::usleep(static_cast<useconds_t>(delayMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!isReady) {
      std::cerr << "kill " << kill << ": the writer could not open the store (status " << status
                << ")\n";
      return 1;
    }

    auto store = engine::SqliteSettingsStore::Open(file);
    if (!store) {
      std::cerr << "kill " << kill << ": the store cannot be opened after the kill\n";
      return 1;
    }
    const std::int32_t generation = store->GetInt(kGenerationKey, 0);
    if (const std::string fault = CheckWhole(*store, generation); !fault.empty()) {
      std::cerr << "kill " << kill << ": half-written store at generation " << generation << ": "
                << fault << "\n";
      return 1;
    }
    if (generation < lastGeneration) {
      std::cerr << "kill " << kill << ": generation " << generation << " after " << lastGeneration
                << ": a finished flush was lost\n";
      return 1;
    }
    if (generation == lastGeneration) ++unchanged;
    flushesSeen += generation - lastGeneration;
    lastGeneration = generation;
  }
  if (isOwnDir) fs::remove_all(dir);
  std::cout << "settings_kill_bench: " << kills << " kills (seed " << seed
            << "), store readable and whole after every one; " << flushesSeen << " flushes kept, "
            << unchanged << " kills before any new flush\n";
  return 0;
}
