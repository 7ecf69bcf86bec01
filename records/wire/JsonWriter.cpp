#include "records/wire/JsonWriter.h"

namespace wire {

// The text's destination: appends up to one byte past the limit (so that Finish can tell
// where a character that crosses it starts), then only counts.
class JsonWriter::Output final : public nlohmann::detail::output_adapter_protocol<char> {
public:
  Output(std::string& out, std::size_t limit)
      : m_Out(out),
        m_Start(out.size()),
        m_Limit(limit),
        m_Room(limit == kNoLimit ? kNoLimit : limit + 1) {}

  void write_character(char c) override { Append(c); }
  void write_characters(const char* s, std::size_t length) override {
    Append(std::string_view(s, length));
  }

  void Append(std::string_view text) {
    if (text.size() <= m_Room) [[likely]] {
      m_Room -= text.size();
      m_Out.append(text);
      return;
    }
    m_Out.append(text.substr(0, m_Room));
    m_LeftOver += text.size() - m_Room;
    m_Room = 0;
  }
  // A member name with its quotes and colon.
  void AppendKey(std::string_view name) {
    if (name.size() + 3 <= m_Room) [[likely]] {
      m_Room -= name.size() + 3;
      m_Out += '"';
      m_Out.append(name);
      m_Out.append("\":");
      return;
    }
    Append('"');
    Append(name);
    Append("\":");
  }
  void Append(char c) {
    if (m_Room != 0) [[likely]] {
      --m_Room;
      m_Out.push_back(c);
      return;
    }
    ++m_LeftOver;
  }

  std::size_t Finish() {
    const std::size_t written = m_Out.size() - m_Start;
    if (written + m_LeftOver <= m_Limit) {
      return 0;
    }
    // The byte at the limit is kept, so a character is never cut in two.
    std::size_t cut = m_Limit;
    while (cut > 0 && (static_cast<unsigned char>(m_Out[m_Start + cut]) & 0xC0) == 0x80) {
      --cut;
    }
    m_Out.resize(m_Start + cut);
    const std::size_t leftOut = written + m_LeftOver - cut;
    m_LeftOver = 0;
    m_Limit = cut;
    m_Room = 0;  // a finished text takes nothing more
    return leftOut;
  }

private:
  std::string& m_Out;
  std::size_t m_Start;
  std::size_t m_Limit;
  std::size_t m_Room;  // bytes that may still be appended
  std::size_t m_LeftOver = 0;
};

JsonWriter::JsonWriter(std::string& out, std::size_t limit)
    : m_Output(std::make_shared<Output>(out, limit)),
      m_Serializer(m_Output, ' ', Json::error_handler_t::replace),
      m_Text(std::string()) {}

std::size_t JsonWriter::Finish() { return m_Output->Finish(); }

void JsonWriter::Null() { Scalar(Json(nullptr)); }

void JsonWriter::Bool(bool value) { Scalar(Json(value)); }

void JsonWriter::Int(std::int64_t value) { Scalar(Json(value)); }

void JsonWriter::String(std::string_view text) {
  m_Text.get_ref<std::string&>().assign(text);
  Scalar(m_Text);
}

void JsonWriter::BeginObject() { Open('{'); }

void JsonWriter::EndObject() { Close('}'); }

void JsonWriter::BeginArray() { Open('['); }

void JsonWriter::EndArray() { Close(']'); }

void JsonWriter::Key(std::string_view name) {
  BeforeValue();
  m_Output->AppendKey(name);
  m_NeedsComma = false;
}

void JsonWriter::Open(char bracket) {
  BeforeValue();
  m_Output->Append(bracket);
  m_NeedsComma = false;
}

void JsonWriter::Close(char bracket) {
  m_Output->Append(bracket);
  m_NeedsComma = true;
}

void JsonWriter::BeforeValue() {
  if (m_NeedsComma) {
    m_Output->Append(',');
  }
}

void JsonWriter::Scalar(const Json& value) {
  BeforeValue();
  // The serializer writes straight into the output (compact, UTF-8 kept as it is).
  m_Serializer.dump(value, false, false, 0);
  m_NeedsComma = true;
}

}  // namespace wire
