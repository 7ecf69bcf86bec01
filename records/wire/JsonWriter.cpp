#include "records/wire/JsonWriter.h"

namespace wire {

JsonWriter::JsonWriter(std::string& out)
    : m_out(out),
      m_serializer(nlohmann::detail::output_adapter<char, std::string>(out), ' ', Json::error_handler_t::replace),
      m_text(std::string()) {}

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
  m_out += '"';
  m_out += name;
  m_out += "\":";
  m_needsComma = false;
}

void JsonWriter::Open(char bracket) {
  BeforeValue();
  m_out += bracket;
  m_needsComma = false;
}

void JsonWriter::Close(char bracket) {
  m_out += bracket;
  m_needsComma = true;
}

void JsonWriter::BeforeValue() {
  if (m_needsComma) {
    m_out += ',';
  }
}

void JsonWriter::Scalar(const Json& value) {
  BeforeValue();
  // The serializer writes straight into m_out (compact, UTF-8 kept as it is).
  m_serializer.dump(value, false, false, 0);
  m_needsComma = true;
}

}  // namespace wire
