#pragma once
// The web client of tests and of the headless runner: canned answers by URL, delivered on the
// next Poll, so nothing depends on the network.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/EventLog.h"
#include "platform/services/DeferredCalls.h"
#include "platform/services/WebClient.h"

namespace klonkeroo {

class FakeWebClient final : public WebClient {
 public:
  explicit FakeWebClient(EventLog& events) : _events(events) {}

  void SetResponse(const std::string& url, int statusCode, std::string body);
  // Answers the URL with a transport error such as a time-out or a refused connection.
  void SetFailure(const std::string& url, std::string error);

  // A URL with nothing canned fails with an error that names it.
  std::shared_ptr<WebRequest> Get(const std::string& url, double timeoutSeconds) override;
  void Poll() override { _deferred.Run(); }

  // Every URL asked for, refused ones included, in order.
  const std::vector<std::string>& RequestedUrls() const { return _requestedUrls; }

 private:
  struct Canned {
    int StatusCode = 0;
    std::string Body;
    std::string Error;
  };

  EventLog& _events;
  std::map<std::string, Canned> _canned;
  std::vector<std::string> _requestedUrls;
  DeferredCalls _deferred;
};

}  // namespace klonkeroo
