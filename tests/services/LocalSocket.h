#pragma once

namespace klonkeroo::test {

// A TCP socket bound to a free port on 127.0.0.1. Not listening, connections to its port are
// refused; listening but never accepting, connections open and then hear nothing.
class LocalSocket {
 public:
  explicit LocalSocket(bool listening);
  ~LocalSocket();
  LocalSocket(const LocalSocket&) = delete;
  LocalSocket& operator=(const LocalSocket&) = delete;

  int Descriptor() const { return _descriptor; }
  int Port() const { return _port; }

 private:
  int _descriptor = -1;
  int _port = 0;
};

}  // namespace klonkeroo::test
