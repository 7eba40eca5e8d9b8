#include "platform/timing/RoutineScheduler.h"

#include <algorithm>

#include "platform/objects/Component.h"

namespace klonkeroo {
namespace {
// Game time is summed from float frame deltas; a wait that ends "exactly" on a frame boundary
// must not slip a frame because of the last bit.
constexpr double kTimeSlack = 1e-7;
}  // namespace

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
  if (!routine.Valid()) return {};
  auto owned = std::make_unique<RoutineTask>();
  RoutineTask& task = *owned;
  task.Id = _nextId++;
  task.Scheduler = this;
  task.Host = Ref<Component>(&host);
  task.HostKey = &host;
  task.Root = std::move(routine);
  task.Root.Raw().promise().Task = &task;
  task.Leaf = task.Root.Raw();
  _tasks.push_back(std::move(owned));
  ++_stepDepth;  // keep the task alive while its first step runs
  Resume(task);
  --_stepDepth;
  // A routine already over has nothing left to stop.
  const RoutineHandle handle =
      task.Finished || task.Stopped ? RoutineHandle{} : RoutineHandle{task.Id};
  if (_stepDepth == 0) Compact();
  return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!handle) return;
  for (auto& task : _tasks) {
    if (task->Id == handle.Id) task->Stopped = true;
  }
  if (_stepDepth == 0) Compact();
}

void RoutineScheduler::StopAllFor(const Component& host) {
  for (auto& task : _tasks) {
    if (task->HostKey == &host) task->Stopped = true;
  }
  if (_stepDepth == 0) Compact();
}

void RoutineScheduler::Step() {
  ++_stepDepth;
  const std::size_t count = _tasks.size();  // routines started during the step wait their turn
  for (std::size_t i = 0; i < count; ++i) {
    RoutineTask& task = *_tasks[i];
    if (task.Finished || task.Stopped) continue;
    if (!task.Host) {
      task.Stopped = true;
      continue;
    }
    if (task.WaitFrame >= _frame) continue;
    if (task.Wait == RoutineWait::Seconds && _gameTime + kTimeSlack < task.ResumeAt) continue;
    Resume(task);
  }
  --_stepDepth;
  Compact();
}

std::size_t RoutineScheduler::RunningCount() const {
  return static_cast<std::size_t>(std::count_if(
      _tasks.begin(), _tasks.end(), [](const auto& t) { return !t->Finished && !t->Stopped; }));
}

void RoutineScheduler::Resume(RoutineTask& task) {
  task.Running = true;
  task.Wait = RoutineWait::None;
  task.Leaf.resume();
  task.Running = false;
  if (task.Root.Raw().done()) {
    task.Finished = true;
    if (task.Root.Raw().promise().Failure && _errorSink) {
      try {
        std::rethrow_exception(task.Root.Raw().promise().Failure);
      } catch (const std::exception& e) {
        _errorSink(std::string("a routine ended with an error: ") + e.what());
      } catch (...) {
        _errorSink("a routine ended with an unknown error");
      }
    }
  }
}

void RoutineScheduler::Compact() {
  // Frames are destroyed only here, never while one of them is running.
  std::erase_if(_tasks, [](const auto& t) { return (t->Finished || t->Stopped) && !t->Running; });
}

}  // namespace klonkeroo
