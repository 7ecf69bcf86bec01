#pragma once
// The JSON text of a record for the log, written value by value as the codec walks the record's
// schema, without building an nlohmann tree first. Every scalar goes through nlohmann's own
// serializer (string escaping with replacement characters for invalid UTF-8, number formatting),
// so the text is byte for byte what dumping the equivalent tree compactly gives.
//
// A writer may be limited: past the limit it keeps only a count of what it would have written, so
// a log line of a huge record costs the limit in memory, not the record's whole text.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace wire {

using Json = nlohmann::ordered_json;

class JsonWriter {
public:
  static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

  // Appends to `out`, which must outlive the writer; at most `limit` bytes once Finish() cuts
  // the text.
  explicit JsonWriter(std::string& out, std::size_t limit = kNoLimit);

  // Ends the text: cuts it to the limit, at a character boundary, and gives the number of bytes
  // left out (0 when all of it fit).
  std::size_t Finish();

  void Null();
  void Bool(bool value);
  void Int(std::int64_t value);
  void String(std::string_view text);

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // An object member's name, written as it stands: record field names (checked when the record
  // compiles) and decimal map keys have nothing to escape.
  void Key(std::string_view name);

private:
  class Output;

  void Open(char bracket);
  void Close(char bracket);
  void BeforeValue();
  void Scalar(const Json& value);

  std::shared_ptr<Output> m_Output;  // the serializer writes to it too
  nlohmann::detail::serializer<Json> m_Serializer;
  Json m_Text;  // every string passes through this one value, so its buffer is reused
  bool m_NeedsComma = false;
};

// Whether a field name can be written without escaping: printable ASCII other than '"' and '\'.
constexpr bool IsPlainJsonName(std::string_view name) {
  for (const char c : name) {
    if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') {
      return false;
    }
  }
  return true;
}

}  // namespace wire
