/*
 * Keeps calls until game time reaches their due time, then moves the due ones out, sorts them and
 * runs them, so that a running call can schedule more without disturbing the loop.
 */
#include "platform/timing/DelayedCalls.h"

#include <algorithm>

#include "platform/objects/Component.h"
#include "platform/objects/HookCall.h"

namespace klonkeroo {
namespace {
constexpr double kTimeSlack = 1e-7;  // see RoutineScheduler: float deltas summed in a double
}

void DelayedCalls::Schedule(Component& target, std::string name, Call call, float seconds) {
  _pending.push_back(Pending{Ref<Component>(&target), std::move(name), std::move(call),
                             _gameTime + static_cast<double>(seconds), _frame, _nextOrder++});
}

void DelayedCalls::RunDue() {
  std::vector<Pending> due;
  std::erase_if(_pending, [&](Pending& p) {
    if (!p.Target) return true;  // destroyed: the call is cancelled
    // Scheduled in frame 5 with a delay of 0, a call runs in frame 6 at the earliest.
    if (p.Frame >= _frame || _gameTime + kTimeSlack < p.DueAt) return false;
    due.push_back(std::move(p));
    return true;
  });
  std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    return a.DueAt != b.DueAt ? a.DueAt < b.DueAt : a.Order < b.Order;
  });
  for (Pending& p : due) {
    // An earlier call of this batch may have destroyed the target.
    if (Component* target = p.Target.Get()) CallHook(*target, p.Name, [&] { p.Run(*target); });
  }
}

}  // namespace klonkeroo
