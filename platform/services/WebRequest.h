#pragma once
// One web GET as its caller sees it: polled each frame until done, then either an error or a
// status and body. The client that carries it is the only one that completes it.

#include <string>
#include <utility>

namespace klonkeroo {

class WebRequest {
 public:
  explicit WebRequest(std::string url) : _url(std::move(url)) {}

  const std::string& Url() const { return _url; }
  bool IsDone() const { return _done; }
  // Empty on success; otherwise what went wrong, time-outs and HTTP statuses of 400 and up
  // included.
  const std::string& Error() const { return _error; }
  // 0 until an HTTP answer arrived.
  int StatusCode() const { return _statusCode; }
  // Kept on HTTP errors too: the server's explanation is often in it.
  const std::string& Body() const { return _body; }

  // For clients: a request completes once; later calls change nothing.
  void Complete(int statusCode, std::string body);
  void Fail(std::string error);

 private:
  std::string _url;
  bool _done = false;
  std::string _error;
  int _statusCode = 0;
  std::string _body;
};

}  // namespace klonkeroo
