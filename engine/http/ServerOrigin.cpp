/*
 * Reduces an address to its bare origin by letting libcurl's URL parser split it and then refusing
 * whatever an origin may not carry. ParseServerOrigin reads each component through Part, whose
 * empty result means "absent", and rebuilds the text from scheme, host and port alone.
 */
#include "engine/http/ServerOrigin.h"

#include <curl/curl.h>

#include <memory>

namespace engine::http {
namespace {

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

// The part's text, or nothing when the address has no such part.
std::optional<std::string> Part(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK || text == nullptr) return std::nullopt;
  // The text belongs to libcurl, so it is copied before curl_free releases it.
  std::string copy(text);
  curl_free(text);
  return copy;
}

}  // namespace

std::optional<std::string> ParseServerOrigin(std::string_view address) {
  const std::string text(address);
  // c_str() would end at an embedded null, and the rest of the address would be dropped without
  // being checked.
  if (text.find('\0') != std::string::npos) return std::nullopt;
  const UrlHandle url(curl_url());
  // No default scheme: "example.com" is refused rather than guessed.
  if (!url || curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK)
    return std::nullopt;
  const std::optional<std::string> scheme = Part(url.get(), CURLUPART_SCHEME);
  const std::optional<std::string> host = Part(url.get(), CURLUPART_HOST);
  if (!scheme || (*scheme != "http" && *scheme != "https") || !host || host->empty())
    return std::nullopt;
  if (Part(url.get(), CURLUPART_USER) || Part(url.get(), CURLUPART_PASSWORD) ||
      Part(url.get(), CURLUPART_QUERY) || Part(url.get(), CURLUPART_FRAGMENT)) {
    return std::nullopt;
  }
  // libcurl reports "/" for an address without a path, so both spellings pass.
  if (const std::optional<std::string> path = Part(url.get(), CURLUPART_PATH);
      path && *path != "/") {
    return std::nullopt;
  }
  std::string origin = *scheme + "://" + *host;
  if (const std::optional<std::string> port = Part(url.get(), CURLUPART_PORT))
    origin += ":" + *port;
  return origin;
}

}  // namespace engine::http
