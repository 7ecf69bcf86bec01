#pragma once
// The JSON text of a record for the log, written value by value as the codec walks the record's
// schema, without building an nlohmann tree first. Every scalar goes through nlohmann's own
// serializer (string escaping with replacement characters for invalid UTF-8, number formatting),
// so the text is byte for byte what dumping the equivalent tree compactly gives.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace wire {

using Json = nlohmann::ordered_json;

class JsonWriter {
public:
  // Appends to `out`, which must outlive the writer.
  explicit JsonWriter(std::string& out);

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
  void Open(char bracket);
  void Close(char bracket);
  void BeforeValue();
  void Scalar(const Json& value);

  std::string& m_out;
  nlohmann::detail::serializer<Json> m_serializer;
  Json m_text;  // every string passes through this one value, so its buffer is reused
  bool m_needsComma = false;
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
