#pragma once
// The in-house HTTP road: one POST per call (form fields or one MessagePack record), every kind
// of failure raised as an exception with a fixed log line or message, and, in the decoding
// variants, the reply decoded as one record of the type the caller names.
//
// Knows no endpoint, no record and no dialog: the maintenance test and the error dialog belong
// to the game server client. Secrets never reach a log line or a failure message in the clear:
// the log form of the fields masks passwords, `generate_id`, the transfer ID `takeover_id`
// and `receipt`, and the JSON of a record masks the fields its schema marks secret. A record's
// JSON in a log line is cut after kMaxLogJsonBytes, so that a huge reply cannot make a huge line.

#include "engine/http/Http.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Task.h"
#include "records/wire/Codec.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace QV4::Network {

// Form fields in wire order; an entry whose value is none is not sent.
using FormFields = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Every failure of the layer. A failure that already wrote its log line carries no message.
class WebRequestException : public std::runtime_error {
public:
  WebRequestException() : std::runtime_error("") {}
  explicit WebRequestException(const std::string& message) : std::runtime_error(message) {}
};

class WebRequest {
public:
  WebRequest() = delete;

  static constexpr int kDefaultTimeout = 30;
  static constexpr const char* kMessagePackType = "application/x-msgpack";
  static constexpr std::size_t kMaxLogJsonBytes = 64 * 1024;

  // The form POST: the finished exchange. Entries whose value is none are removed from the
  // caller's map; a null map sends an empty form.
  static engine::Task<engine::http::Response> PostAsync(std::string url,
                                                        FormFields* formFields = nullptr,
                                                        int timeout = kDefaultTimeout);

  // The decoding form POST: the reply as one T (null when the reply is nil).
  template <wire::Record T>
  static engine::Task<wire::Ptr<T>> PostAsync(std::string url, FormFields* formFields = nullptr,
                                              int timeout = kDefaultTimeout);

  // The MessagePack POST: `sendMpo` as the body, the reply as one T.
  template <wire::Record T, wire::Record S>
  static engine::Task<wire::Ptr<T>> PostAsync(std::string url, const S& sendMpo,
                                              int timeout = kDefaultTimeout);

  // The log form of a field map: ", name:value" per entry, secrets masked; empty for none.
  static std::string ToString(const FormFields* formFields);

  // Whether a field's value is a secret in logs: a password, the account credential, the transfer
  // ID (with the password it takes the account), a receipt.
  static bool IsSecretField(const std::string& name);

  // A record's JSON for a log line: at most kMaxLogJsonBytes of it, then how much was left out;
  // a rendering failure gives a placeholder, never a failure.
  template <class R>
  static std::string LogJson(const R& record);

private:
  static void ThrowIfUnreachable();
  static void LogExchange(const std::string& url, const std::string& sentText,
                          const std::optional<std::string>& replyJson);
  static bool HasPasswordField(const FormFields* formFields);
  static std::span<const std::uint8_t> Bytes(const std::string& body) {
    return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
  }
  static std::string ErrorMessage(const std::string& url, const std::string& failure,
                                  const std::string& tail) {
    return "Url:" + url + ", Error:" + failure + tail;
  }
};

template <class R>
std::string WebRequest::LogJson(const R& record) {
  try {
    return wire::ToJsonText(record, kMaxLogJsonBytes);
  } catch (const std::exception&) {
    return "(JSON rendering failed)";
  }
}

template <wire::Record T>
engine::Task<wire::Ptr<T>> WebRequest::PostAsync(std::string url, FormFields* formFields,
                                                 int timeout) {
  const engine::http::Response response = co_await PostAsync(url, formFields, timeout);
  const std::string fieldsText = ToString(formFields);
  wire::Ptr<T> record;
  try {
    record = wire::Decode<T>(Bytes(response.body));
  } catch (const std::exception& error) {
    throw WebRequestException(ErrorMessage(url, error.what(), fieldsText));
  }
  LogExchange(url, fieldsText,
              HasPasswordField(formFields) ? std::nullopt : std::optional(LogJson(record)));
  co_return record;
}

template <wire::Record T, wire::Record S>
engine::Task<wire::Ptr<T>> WebRequest::PostAsync(std::string url, const S& sendMpo, int timeout) {
  ThrowIfUnreachable();
  co_await engine::ToMainThread();
  std::string body;
  try {
    const wire::Bytes bytes = wire::Encode(sendMpo);
    body.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  } catch (const std::exception& error) {
    throw WebRequestException(std::string("シリアライズに失敗しました:") + error.what());
  }
  const std::string sendJson = LogJson(sendMpo);
  const engine::http::Response response = co_await engine::http::Send(
      engine::http::Request::Raw(url, std::move(body), kMessagePackType, timeout));
  if (!response.IsSuccess())
    throw WebRequestException(ErrorMessage(url, engine::http::FailureText(response), sendJson));
  wire::Ptr<T> record;
  try {
    record = wire::Decode<T>(Bytes(response.body));
  } catch (const std::exception& error) {
    throw WebRequestException(ErrorMessage(url, error.what(), sendJson));
  }
  LogExchange(url, sendJson, LogJson(record));
  co_return record;
}

}  // namespace QV4::Network
