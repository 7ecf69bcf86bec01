/*
 * Encodes texts in two passes: line breaks become CRLF first, then bytes outside the unreserved
 * set are escaped. The order matters, because WithCrlf could not recognise breaks already written
 * as "%0A".
 */
#include "home/settings/ContactMail.h"

namespace Orvessa::Home::ContactMail {
namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

// Every line break (CRLF, LF or a lone CR) as CRLF.
std::string WithCrlf(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += "\r\n";
      // Skips the "\n" of a CRLF pair, so "a\r\nb" keeps one break instead of gaining a second.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (text[i] == '\n') {
      out += "\r\n";
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (const char c : text) {
    // Unsigned, so that bytes from 0x80 up give table indexes 0 to 15 and not negative ones. An
    // "&" is 0x26: high half 2, low half 6, written "%26".
    const auto byte = static_cast<unsigned char>(c);
    if (IsUnreserved(byte)) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

std::string Link(std::string_view address, std::string_view subject, std::string_view body) {
  return "mailto:" + std::string(address) + "?subject=" + PercentEncode(WithCrlf(subject)) +
         "&body=" + PercentEncode(WithCrlf(body));
}

std::string MailAccount(std::string_view input, std::string_view domain) {
  const size_t at = input.find('@');
  const std::string_view name =
      at != std::string_view::npos && at > 0 ? input.substr(0, at) : input;
  return std::string(name) + "@" + std::string(domain);
}

}  // namespace Orvessa::Home::ContactMail
