#pragma once
// The records of the game's API as the bytes of a request or reply body, for the endpoint
// handlers of the local game server.

#include "engine/time/DateTime.h"
#include "records/MessagePackObjectBase.h"
#include "records/wire/Codec.h"
#include "testserver/TestServer.h"

#include <exception>
#include <span>
#include <string>

namespace testserver {

template <class T>
std::string Encode(const T& record) {
  const wire::Bytes bytes = wire::Encode(record);
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

template <class T>
wire::Ptr<T> Decode(const std::string& bytes) {
  return wire::Decode<T>(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// The length of the first MessagePack value of `bytes`; 0 when they do not hold a whole one.
std::size_t FirstValueLength(const std::string& bytes);

// The record a body-posting endpoint received; a body that is no such record, or that goes on
// past it, is refused.
template <class T>
T DecodeBody(const Call& call) {
  wire::Ptr<T> record;
  try {
    record = Decode<T>(call.Body());
  } catch (const std::exception& error) {
    throw HttpRefusal(400, std::string("bad record: ") + error.what());
  }
  if (!record) throw HttpRefusal(400, "nil record");
  if (FirstValueLength(call.Body()) != call.Body().size())
    throw HttpRefusal(400, "bytes after the record");
  return *record;
}

// The reply of an endpoint while the server is down for maintenance.
template <class T>
T MaintenanceReply() {
  T reply{};
  if constexpr (requires { reply.error; })
    reply.error = std::string(Orvessa::MessagePackObjectBase::kMaintenance);
  return reply;
}

inline wire::DateTime Now() { return engine::DateTime::UtcNow(); }

}  // namespace testserver
