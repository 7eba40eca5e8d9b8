/*
 * Answers requests from a table keyed by exact URL. Get picks the answer at once but queues its
 * delivery, so the request settles and is recorded in the next Poll; refused requests are recorded
 * immediately.
 */
#include "platform/services/FakeWebClient.h"

namespace klonkeroo {

void FakeWebClient::SetResponse(const std::string& url, int statusCode, std::string body) {
  // Replaces an earlier answer for the same URL. The empty Error marks a response rather than a
  // failure.
  _canned[url] = Canned{statusCode, std::move(body), {}};
}

void FakeWebClient::SetFailure(const std::string& url, std::string error) {
  _canned[url] = Canned{0, {}, std::move(error)};
}

std::shared_ptr<WebRequest> FakeWebClient::Get(const std::string& url, double timeoutSeconds) {
  _requestedUrls.push_back(url);
  if (auto refused = Refuse(url, timeoutSeconds)) {
    RecordDone(_events, *refused);
    return refused;
  }
  auto request = std::make_shared<WebRequest>(url);
  const auto found = _canned.find(url);
  // Copied now: changing the canned answers later must not change a request already made.
  const Canned answer =
      found != _canned.end() ? found->second : Canned{0, {}, "no canned response for " + url};
  // Capturing this is sound because the queue is a member and goes away with the client.
  _deferred.Defer([this, request, answer] {
    if (answer.Error.empty()) {
      request->Complete(answer.StatusCode, answer.Body);
    } else {
      request->Fail(answer.Error);
    }
    RecordDone(_events, *request);
  });
  return request;
}

}  // namespace klonkeroo
