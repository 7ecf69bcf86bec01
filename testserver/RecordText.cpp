/*
 * Measures one MessagePack value by parsing it into a visitor that builds nothing, so DecodeBody
 * can spot trailing bytes.
 */
#include "testserver/RecordText.h"

#include <msgpack.hpp>

namespace testserver {

std::size_t FirstValueLength(const std::string& bytes) {
  std::size_t offset = 0;
  msgpack::null_visitor visitor;
  try {
    if (!msgpack::parse(bytes.data(), bytes.size(), offset, visitor)) return 0;
  } catch (const std::exception&) {
    return 0;
  }
  return offset;
}

}  // namespace testserver
