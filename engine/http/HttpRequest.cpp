/*
 * Builds POST requests, converts form fields to a URL-encoded body and back, and keeps the pointer
 * to the HTTP client in use. Form data goes out through EncodeForm, which escapes each name and
 * value on its own before joining them; DecodeForm splits first and unescapes afterwards, so an
 * escaped '&' or '=' is never taken for a separator. The client pointer is changed only by an
 * Installation, which puts the earlier client back when it ends.
 */
#include "engine/http/HttpRequest.h"

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <stdexcept>

#include "engine/http/HttpClient.h"

namespace engine::http {
namespace {

struct CurlFree {
  void operator()(char* p) const { curl_free(p); }
};

// libcurl's escaping (RFC 3986 unreserved characters kept, everything else %XX); its handle
// argument is unused, so no transfer handle is needed.
std::string Escape(std::string_view text) {
  // libcurl reads a length of 0 as "measure with strlen", so an empty text must still be
  // null-terminated; the std::string fields passed by EncodeForm are.
  std::unique_ptr<char, CurlFree> escaped(
      curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())));
  if (!escaped) throw std::bad_alloc();
  return escaped.get();
}

std::string Unescape(std::string_view text) {
  // Blanks are restored before the percent decoding, so that an escaped plus survives: "a+b%2Bc"
  // becomes "a b+c".
  std::string plus(text);
  for (char& c : plus)
    if (c == '+') c = ' ';
  int length = 0;
  std::unique_ptr<char, CurlFree> raw(
      curl_easy_unescape(nullptr, plus.data(), static_cast<int>(plus.size()), &length));
  if (!raw) throw std::bad_alloc();
  // Built from the reported length, since a decoded %00 would end a C string early.
  return std::string(raw.get(), static_cast<std::size_t>(length));
}

}  // namespace

Request Request::Form(std::string url, const FormFields& fields, int timeoutSeconds) {
  return Request{std::move(url), std::string(kFormContentType), EncodeForm(fields), timeoutSeconds};
}

Request Request::Raw(std::string url, std::string body, std::string contentType,
                     int timeoutSeconds) {
  return Request{std::move(url), std::move(contentType), std::move(body), timeoutSeconds};
}

std::string EncodeForm(const FormFields& fields) {
  std::string body;
  for (const FormField& field : fields) {
    // Each field adds at least its '=', so an empty body means that this is the first field.
    if (!body.empty()) body += '&';
    body += Escape(field.name);
    body += '=';
    body += Escape(field.value);
  }
  return body;
}

FormFields DecodeForm(std::string_view body) {
  FormFields fields;
  while (!body.empty()) {
    const std::size_t end = body.find('&');
    const std::string_view pair = body.substr(0, end);
    // Empty pairs are skipped: "a=1&&b=2" gives two fields.
    if (!pair.empty()) {
      const std::size_t eq = pair.find('=');
      // Only the first '=' splits: "a=b=c" is "a" with "b=c", and a lone "a" gets an empty value.
      fields.push_back({Unescape(pair.substr(0, eq)), eq == std::string_view::npos
                                                          ? std::string()
                                                          : Unescape(pair.substr(eq + 1))});
    }
    // Without this stop, npos + 1 would wrap to 0 and the last pair would be read for ever.
    if (end == std::string_view::npos) break;
    body.remove_prefix(end + 1);
  }
  return fields;
}

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace engine::http

namespace engine::http {
namespace {
HttpClient* g_Current = nullptr;  // the installed client; main thread only
}  // namespace

HttpClient& HttpClient::Current() {
  if (!g_Current) throw std::logic_error("no HTTP client installed");
  return *g_Current;
}

bool HttpClient::HasCurrent() { return g_Current != nullptr; }

// The earlier client is saved before the pointer changes, so installations can nest; they must end
// in the reverse order of their making.
HttpClient::Installation::Installation(HttpClient& client) : m_Previous(g_Current) {
  g_Current = &client;
}
HttpClient::Installation::~Installation() { g_Current = m_Previous; }

}  // namespace engine::http
