/*
 * Holds what web clients share: the check of a request before it is tried, and the event that
 * closes one.
 */
#include "platform/services/WebClient.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace klonkeroo {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  // The size test comes first because std::equal reads as many characters of the text as the
  // prefix has.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // Only the text is lowered, so prefixes must be given in lower case. The cast matters:
           // tolower is undefined for negative char values.
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

}  // namespace

std::shared_ptr<WebRequest> WebClient::Refuse(const std::string& url, double timeoutSeconds) {
  std::string problem;
  if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) {
    problem = "only http and https URLs are fetched: " + url;
  } else if (!(std::isfinite(timeoutSeconds) && timeoutSeconds > 0.0)) {
    // NaN and infinity land here too.
    problem = "the time-out must be a positive number of seconds";
  } else {
    return nullptr;
  }
  auto request = std::make_shared<WebRequest>(url);
  request->Fail(problem);
  return request;
}

void WebClient::RecordDone(EventLog& events, const WebRequest& request) {
  events.Record("webRequest", {{"url", request.Url()},
                               {"statusCode", std::int64_t{request.StatusCode()}},
                               {"error", request.Error()}});
}

}  // namespace klonkeroo
