/*
 * Holds a loopback port chosen by the system until destruction, so a test knows how connections to
 * it will behave.
 */
#include "tests/services/LocalSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace klonkeroo::test {

LocalSocket::LocalSocket(bool listening) {
  _descriptor = socket(AF_INET, SOCK_STREAM, 0);
  if (_descriptor < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 asks the system for a free port; getsockname below reads back which one it gave.
  address.sin_port = 0;
  if (bind(_descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return;
  socklen_t length = sizeof address;
  getsockname(_descriptor, reinterpret_cast<sockaddr*>(&address), &length);
  _port = ntohs(address.sin_port);
  if (listening) listen(_descriptor, 8);
}

LocalSocket::~LocalSocket() {
  if (_descriptor >= 0) close(_descriptor);
}

}  // namespace klonkeroo::test
