/*
 * Runs a small HTTP server on its own thread: it waits for a connection, reads the request's
 * headers, notes the first line, sends the fixed answer and closes. Connections are handled one at
 * a time.
 */
#include "tests/services/TestHttpServer.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace klonkeroo::test {

// The thread is the last member declared, so the socket, flag and mutex that Serve uses exist
// before it starts.
TestHttpServer::TestHttpServer(int status, std::string body)
    : _status(status), _body(std::move(body)), _thread([this] { Serve(); }) {}

TestHttpServer::~TestHttpServer() {
  _stop = true;
  _thread.join();
}

std::string TestHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(_socket.Port()) + path;
}

std::string TestHttpServer::LastRequestLine() const {
  std::lock_guard lock(_mutex);
  return _lastRequestLine;
}

void TestHttpServer::Serve() {
  while (!_stop) {
    pollfd waiting{_socket.Descriptor(), POLLIN, 0};
    // Waiting at most 10 ms lets the loop notice _stop, which the destructor sets before joining.
    if (poll(&waiting, 1, 10) <= 0) continue;
    const int connection = accept(_socket.Descriptor(), nullptr, nullptr);
    if (connection < 0) continue;
    Answer(connection);
    close(connection);
  }
}

void TestHttpServer::Answer(int connection) {
  std::string request;
  char buffer[1024];
  // Headers may arrive in pieces; the blank line ends them.
  while (request.find("\r\n\r\n") == std::string::npos) {
    pollfd reading{connection, POLLIN, 0};
    if (poll(&reading, 1, 1000) <= 0) return;
    const auto received = recv(connection, buffer, sizeof buffer, 0);
    if (received <= 0) return;
    request.append(buffer, static_cast<std::size_t>(received));
  }
  {
    // Stored before answering, so a client holding the answer can already read it.
    std::lock_guard lock(_mutex);
    _lastRequestLine = request.substr(0, request.find("\r\n"));
  }
  const std::string response = "HTTP/1.1 " + std::to_string(_status) + " Canned\r\n" +
                               "Content-Length: " + std::to_string(_body.size()) + "\r\n" +
                               "Connection: close\r\n\r\n" + _body;
  std::size_t sent = 0;
  while (sent < response.size()) {
    // send may take only part of the data, and MSG_NOSIGNAL turns a closed connection into an
    // error instead of SIGPIPE.
    const auto written =
        send(connection, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
    if (written <= 0) return;
    sent += static_cast<std::size_t>(written);
  }
}

}  // namespace klonkeroo::test
