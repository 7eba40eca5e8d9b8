#pragma once
// The real web client, on libcurl's multi interface: transfers advance only inside Poll, on the
// main thread, and TLS certificates and host names are always verified.

#include <cstddef>
#include <memory>

#include "platform/events/EventLog.h"
#include "platform/services/WebClient.h"

namespace klonkeroo {

class CurlWebClient final : public WebClient {
 public:
  // A larger answer is cut off with an error; the game only fetches small documents.
  static constexpr std::size_t MaxBodyBytes = 16 * 1024 * 1024;

  explicit CurlWebClient(EventLog& events);
  // Requests still running end with an error, so nobody polls them forever.
  ~CurlWebClient() override;
  CurlWebClient(const CurlWebClient&) = delete;
  CurlWebClient& operator=(const CurlWebClient&) = delete;

  std::shared_ptr<WebRequest> Get(const std::string& url, double timeoutSeconds) override;
  void Poll() override;

 private:
  struct Transfers;  // keeps libcurl out of this header

  EventLog& _events;
  std::unique_ptr<Transfers> _transfers;
};

}  // namespace klonkeroo
