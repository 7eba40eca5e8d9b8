/*
 * Settles a request once, as answered or failed; the first call wins.
 */
#include "platform/services/WebRequest.h"

namespace klonkeroo {

void WebRequest::Complete(int statusCode, std::string body) {
  if (_done) return;
  _done = true;
  _statusCode = statusCode;
  _body = std::move(body);
  if (statusCode >= 400) _error = "HTTP status " + std::to_string(statusCode);
}

void WebRequest::Fail(std::string error) {
  if (_done) return;
  _done = true;
  // An empty error would read as success, so it gets a text.
  _error = error.empty() ? "request failed" : std::move(error);
}

}  // namespace klonkeroo
