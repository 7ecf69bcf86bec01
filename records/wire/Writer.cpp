/*
 * Holds the writes that take both a header and a body. A date-time's body is laid out here in
 * big-endian order, since the packer copies extension bytes as given.
 */
#include "records/wire/Writer.h"

namespace wire {

namespace {

void StoreBigEndian(char* to, std::uint64_t value, int byteCount) {
  for (int i = byteCount - 1; i >= 0; --i) {
    to[i] = static_cast<char>(value & 0xffu);
    value >>= 8;
  }
}

}  // namespace

void Writer::Str(std::string_view text) {
  // A record string beyond 4 GiB cannot come from the server or the game; the header field is
  // 32 bits wide.
  const auto size = static_cast<std::uint32_t>(text.size());
  m_Packer.pack_str(size);
  m_Packer.pack_str_body(text.data(), size);
}

void Writer::Timestamp(DateTime time) {
  const engine::UnixTime unix = time.ToUnixTime();
  const std::int64_t seconds = unix.seconds;
  const std::uint64_t nanoseconds = unix.nanoseconds;
  char body[12];
  int size = 12;
  // Seconds of 34 bits leave 30 for the nanoseconds in one 64-bit word; negative or larger seconds
  // take the 12-byte form.
  if (seconds >= 0 && seconds < (std::int64_t{1} << 34)) {
    const std::uint64_t data64 = (nanoseconds << 34) | static_cast<std::uint64_t>(seconds);
    // Four bytes suffice only with zero nanoseconds and seconds below 2^32: a single nanosecond
    // sets bit 34 and makes it eight.
    size = (data64 >> 32) == 0 ? 4 : 8;
    StoreBigEndian(body, data64, size);
  } else {
    StoreBigEndian(body, nanoseconds, 4);
    StoreBigEndian(body + 4, static_cast<std::uint64_t>(seconds), 8);
  }
  m_Packer.pack_ext(static_cast<std::size_t>(size), kTimestampExtType);
  m_Packer.pack_ext_body(body, static_cast<std::uint32_t>(size));
}

}  // namespace wire
