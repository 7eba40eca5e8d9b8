#pragma once
// One-shot calls of a component's registered operation after N seconds of scaled game time.
// Only the component's destruction cancels one; it fires even if the object is inactive.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/objects/Object.h"

namespace klonkeroo {

class Component;

class DelayedCalls {
 public:
  using Call = std::function<void(Component&)>;

  void SetClock(std::int64_t frame, double gameTime) {
    _frame = frame;
    _gameTime = gameTime;
  }
  void Schedule(Component& target, std::string name, Call call, float seconds);
  // Calls everything due, earliest first (ties in the order scheduled). Calls scheduled while
  // this runs wait at least until the next frame.
  void RunDue();
  std::size_t PendingCount() const { return _pending.size(); }

  struct Pending {
    Ref<Component> Target;
    std::string Name;
    Call Run;
    double DueAt = 0.0;
    std::int64_t Frame = 0;
    std::uint64_t Order = 0;
  };
  const std::vector<Pending>& PendingCalls() const { return _pending; }

 private:
  std::vector<Pending> _pending;
  std::uint64_t _nextOrder = 0;
  std::int64_t _frame = 0;
  double _gameTime = 0.0;
};

}  // namespace klonkeroo
