// The form-field codec on any text. Decoding never fails; what it reads encodes to a body that
// reads back to the same fields; and fields made of any bytes (the input split at NUL bytes into
// names and values) come back unchanged through a body.

#include "engine/http/HttpRequest.h"
#include "fuzz/FuzzHeap.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using engine::http::DecodeForm;
using engine::http::EncodeForm;
using engine::http::FormFields;
using Orvessa::Fuzz::Fail;
using Orvessa::Fuzz::HeapWindow;

// One byte of input can be a whole field (an empty name and value between separators), and a
// body percent-encodes a byte to three at most. Four sets of fields are held at once (those
// read, those made and the two read back), each vector up to twice its size while it grows.
constexpr std::size_t kHeapPerInputByte = 4 * 2 * (sizeof(engine::http::FormField) + 3);
constexpr std::size_t kHeapSlack = 64 * 1024;

FormFields FieldsOf(std::string_view bytes) {
  FormFields fields;
  while (!bytes.empty()) {
    const std::size_t nameEnd = bytes.find('\0');
    const std::string_view name = bytes.substr(0, nameEnd);
    bytes = nameEnd == std::string_view::npos ? std::string_view{} : bytes.substr(nameEnd + 1);
    const std::size_t valueEnd = bytes.find('\0');
    const std::string_view value = bytes.substr(0, valueEnd);
    bytes = valueEnd == std::string_view::npos ? std::string_view{} : bytes.substr(valueEnd + 1);
    fields.push_back({std::string(name), std::string(value)});
  }
  return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  HeapWindow window;
  const FormFields read = DecodeForm(text);
  if (DecodeForm(EncodeForm(read)) != read) {
    Fail("fields read from a body do not survive encoding");
  }
  const FormFields made = FieldsOf(text);
  if (DecodeForm(EncodeForm(made)) != made) {
    Fail("fields of any bytes do not survive encoding");
  }
  if (window.Peak() > kHeapPerInputByte * size + kHeapSlack) {
    Fail("the form codec took more heap than a small multiple of its input");
  }
  return 0;
}
