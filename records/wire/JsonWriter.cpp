#include "records/wire/JsonWriter.h"

namespace wire {

// The text's destination: appends up to one byte past the limit (so that Finish can tell
// where a character that crosses it starts), then only counts.
class JsonWriter::Output final : public nlohmann::detail::output_adapter_protocol<char> {
public:
  Output(std::string& out, std::size_t limit)
      : m_out(out), m_start(out.size()), m_limit(limit), m_room(limit == kNoLimit ? kNoLimit : limit + 1) {}

  void write_character(char c) override { Append(c); }
  void write_characters(const char* s, std::size_t length) override { Append(std::string_view(s, length)); }

  void Append(std::string_view text) {
    if (text.size() <= m_room) [[likely]] {
      m_room -= text.size();
      m_out.append(text);
      return;
    }
    m_out.append(text.substr(0, m_room));
    m_leftOver += text.size() - m_room;
    m_room = 0;
  }
  // A member name with its quotes and colon.
  void AppendKey(std::string_view name) {
    if (name.size() + 3 <= m_room) [[likely]] {
      m_room -= name.size() + 3;
      m_out += '"';
      m_out.append(name);
      m_out.append("\":");
      return;
    }
    Append('"');
    Append(name);
    Append("\":");
  }
  void Append(char c) {
    if (m_room != 0) [[likely]] {
      --m_room;
      m_out.push_back(c);
      return;
    }
    ++m_leftOver;
  }

  std::size_t Finish() {
    const std::size_t written = m_out.size() - m_start;
    if (written + m_leftOver <= m_limit) {
      return 0;
    }
    // The byte at the limit is kept, so a character is never cut in two.
    std::size_t cut = m_limit;
    while (cut > 0 && (static_cast<unsigned char>(m_out[m_start + cut]) & 0xC0) == 0x80) {
      --cut;
    }
    m_out.resize(m_start + cut);
    const std::size_t leftOut = written + m_leftOver - cut;
    m_leftOver = 0;
    m_limit = cut;
    m_room = 0;  // a finished text takes nothing more
    return leftOut;
  }

private:
  std::string& m_out;
  std::size_t m_start;
  std::size_t m_limit;
  std::size_t m_room;  // bytes that may still be appended
  std::size_t m_leftOver = 0;
};

JsonWriter::JsonWriter(std::string& out, std::size_t limit)
    : m_output(std::make_shared<Output>(out, limit)),
      m_serializer(m_output, ' ', Json::error_handler_t::replace),
      m_text(std::string()) {}

std::size_t JsonWriter::Finish() { return m_output->Finish(); }

void JsonWriter::Null() { Scalar(Json(nullptr)); }

void JsonWriter::Bool(bool value) { Scalar(Json(value)); }

void JsonWriter::Int(std::int64_t value) { Scalar(Json(value)); }

void JsonWriter::String(std::string_view text) {
  m_text.get_ref<std::string&>().assign(text);
  Scalar(m_text);
}

void JsonWriter::BeginObject() { Open('{'); }

void JsonWriter::EndObject() { Close('}'); }

void JsonWriter::BeginArray() { Open('['); }

void JsonWriter::EndArray() { Close(']'); }

void JsonWriter::Key(std::string_view name) {
  BeforeValue();
  m_output->AppendKey(name);
  m_needsComma = false;
}

void JsonWriter::Open(char bracket) {
  BeforeValue();
  m_output->Append(bracket);
  m_needsComma = false;
}

void JsonWriter::Close(char bracket) {
  m_output->Append(bracket);
  m_needsComma = true;
}

void JsonWriter::BeforeValue() {
  if (m_needsComma) {
    m_output->Append(',');
  }
}

void JsonWriter::Scalar(const Json& value) {
  BeforeValue();
  // The serializer writes straight into the output (compact, UTF-8 kept as it is).
  m_serializer.dump(value, false, false, 0);
  m_needsComma = true;
}

}  // namespace wire
