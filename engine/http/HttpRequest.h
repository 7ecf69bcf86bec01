#pragma once
// One HTTP exchange as the engine's HTTP client sees it: what is sent and what came back.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::http {

// A form field as it goes on the wire. Fields are kept in a vector because their order is the
// order of the URL-encoded body, and the server may rely on it.
struct FormField {
  std::string name;
  std::string value;

  bool operator==(const FormField&) const = default;
};
using FormFields = std::vector<FormField>;

inline constexpr std::string_view kFormContentType = "application/x-www-form-urlencoded";
inline constexpr std::size_t kMaxReplyBytes = 16u * 1024u * 1024u;

// A POST request. The body is raw bytes; EncodeForm makes the body of a form post.
struct Request {
  std::string url;
  std::string contentType = std::string(kFormContentType);
  std::string body;
  int timeoutSeconds = 30;

  static Request Form(std::string url, const FormFields& fields, int timeoutSeconds);
  static Request Raw(std::string url, std::string body, std::string contentType,
                     int timeoutSeconds);
};

enum class Failure {
  None,        // the exchange ended with a success status
  Transport,   // no connection, reset, truncated transfer, protocol refused, body too large
  HttpStatus,  // the server answered with a status outside 2xx (redirects are not followed)
  Timeout,     // the request's time-out passed before the reply was complete
  Canceled,    // the caller gave up on the exchange
};

// What the exchange produced. The body is kept for an error status too: servers explain there.
struct Response {
  long status = 0;
  std::string body;
  Failure failure = Failure::None;
  std::string error;  // empty exactly when failure is None

  bool IsSuccess() const { return failure == Failure::None; }
};

// The URL-encoded form body: every name and value percent-encoded, so that "x&icon=y" in a value
// stays inside its field.
std::string EncodeForm(const FormFields& fields);

// Reads a URL-encoded form body back into its fields, in order ('+' reads as a blank).
FormFields DecodeForm(std::string_view body);

}  // namespace engine::http
