// Preloaded into a program under measurement: at its first buffer swap it reports the monotonic
// clock, and at swap KLONKEROO_PROBE_FRAMES it reports its peak resident memory and ends the
// program. The report goes to the file descriptor KLONKEROO_PROBE_FD as two lines of numbers.

#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

int Descriptor() {
  const char* fd = std::getenv("KLONKEROO_PROBE_FD");
  return fd != nullptr ? std::atoi(fd) : -1;
}

void Say(const char* format, long long value) {
  char line[64];
  const int n = std::snprintf(line, sizeof line, format, value);
  if (const int fd = Descriptor(); fd >= 0 && n > 0) {
    if (::write(fd, line, static_cast<std::size_t>(n)) != n) _exit(3);
  }
}

}  // namespace

extern "C" void SDL_GL_SwapWindow(void* window) {
  using Swap = void (*)(void*);
  static const Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
  static const long frames = [] {
    const char* n = std::getenv("KLONKEROO_PROBE_FRAMES");
    return n != nullptr ? std::atol(n) : 60L;
  }();
  static long swapped = 0;
  real(window);
  ++swapped;
  if (swapped == 1) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    Say("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  }
  if (swapped == frames) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    Say("%lld\n", static_cast<long long>(usage.ru_maxrss));
    _exit(0);
  }
}
