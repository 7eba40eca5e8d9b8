#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "tests/services/LocalSocket.h"

namespace klonkeroo::test {

// Answers every request on 127.0.0.1 with one fixed status and body, from its own thread.
class TestHttpServer {
 public:
  TestHttpServer(int status, std::string body);
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  std::string Url(const std::string& path) const;
  // The request line of the latest request, e.g. "GET /news HTTP/1.1".
  std::string LastRequestLine() const;

 private:
  void Serve();
  void Answer(int connection);

  LocalSocket _socket{true};
  int _status;
  std::string _body;
  std::atomic<bool> _stop{false};
  mutable std::mutex _mutex;
  std::string _lastRequestLine;
  std::thread _thread;
};

}  // namespace klonkeroo::test
