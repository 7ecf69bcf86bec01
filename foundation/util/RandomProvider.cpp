#include "foundation/util/RandomProvider.h"

#include <sys/random.h>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>

namespace {

// Four bytes of the kernel's cryptographic source read as a little-endian signed 32-bit seed.
int32_t CryptographicSeed() {
  std::array<unsigned char, 4> bytes{};
  size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got > 0) {
      filled += static_cast<size_t>(got);
    } else if (errno != EINTR) {
      // Without getrandom (very old kernels) the library's device source is the next best.
      std::random_device device;
      return static_cast<int32_t>(device());
    }
  }
  const uint32_t value = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                         (static_cast<uint32_t>(bytes[2]) << 16) |
                         (static_cast<uint32_t>(bytes[3]) << 24);
  int32_t seed = 0;
  std::memcpy(&seed, &value, sizeof seed);
  return seed;
}

}  // namespace

RandomGenerator::RandomGenerator(int32_t seed) : m_Engine(static_cast<uint32_t>(seed)) {}

int32_t RandomGenerator::Next() { return Next(0, std::numeric_limits<int32_t>::max()); }

int32_t RandomGenerator::Next(int32_t maxValue) { return Next(0, maxValue); }

int32_t RandomGenerator::Next(int32_t minValue, int32_t maxValue) {
  if (maxValue <= minValue) {
    return minValue;
  }
  // The span is at most 2^32 - 1, so it fits the 64-bit distribution without overflow.
  std::uniform_int_distribution<int64_t> pick(minValue, static_cast<int64_t>(maxValue) - 1);
  return static_cast<int32_t>(pick(m_Engine));
}

double RandomGenerator::NextDouble() {
  return std::uniform_real_distribution<double>(0.0, 1.0)(m_Engine);
}

RandomGenerator& RandomProvider::GetThreadRandom() {
  thread_local RandomGenerator generator(CryptographicSeed());
  return generator;
}
