#pragma once
// Web GETs for the game's few online needs. No threads: requests advance in Poll, which the frame
// loop calls once per frame, and callers poll the returned request.

#include <memory>
#include <string>

#include "platform/events/EventLog.h"
#include "platform/services/WebRequest.h"

namespace klonkeroo {

class WebClient {
 public:
  virtual ~WebClient() = default;

  // Only http and https URLs are fetched; anything else, or a time-out that is not positive,
  // gives a request that is already done with an error.
  virtual std::shared_ptr<WebRequest> Get(const std::string& url, double timeoutSeconds) = 0;
  virtual void Poll() = 0;

 protected:
  // The refused request for a URL or time-out Get must not try, or nullptr when both are fine.
  static std::shared_ptr<WebRequest> Refuse(const std::string& url, double timeoutSeconds);
  // Every request ends with one `webRequest` event, whichever client carried it.
  static void RecordDone(EventLog& events, const WebRequest& request);
};

}  // namespace klonkeroo
