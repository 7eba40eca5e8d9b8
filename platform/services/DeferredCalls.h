#pragma once
// Holds work for the next Poll so that callbacks never run inside the call that asked for them.

#include <functional>
#include <vector>

namespace klonkeroo {

class DeferredCalls {
 public:
  void Defer(std::function<void()> call) { _calls.push_back(std::move(call)); }

  // Runs what was deferred before this call; whatever those calls defer waits for the next Run,
  // so a callback that asks again is answered a frame later, as it would be by a real provider.
  void Run() {
    std::vector<std::function<void()>> due;
    due.swap(_calls);
    for (auto& call : due) call();
  }

 private:
  std::vector<std::function<void()>> _calls;
};

}  // namespace klonkeroo
