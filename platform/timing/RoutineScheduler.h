#pragma once
// Steps every started routine once a frame, after the due delayed calls.

#include <memory>
#include <string>
#include <vector>

#include "platform/objects/Object.h"
#include "platform/timing/Routine.h"

namespace klonkeroo {

class Component;

enum class RoutineWait { None, NextFrame, Seconds };

class RoutineScheduler;

struct RoutineTask {
  std::uint64_t Id = 0;
  RoutineScheduler* Scheduler = nullptr;
  Ref<Component> Host;
  Component* HostKey = nullptr;  // identity only (never dereferenced): for stopping by host
  Routine Root;
  std::coroutine_handle<> Leaf;  // innermost suspended routine, the one to resume
  RoutineWait Wait = RoutineWait::None;
  double ResumeAt = 0.0;       // game time the Seconds wait ends
  std::int64_t WaitFrame = 0;  // frame in which the wait began
  bool Finished = false;
  bool Stopped = false;
  bool Running = false;
};

class RoutineScheduler {
 public:
  // Where a routine that ended with an exception is reported (it ends; the frame goes on).
  using ErrorSink = void (*)(const std::string& message);
  void SetErrorSink(ErrorSink sink) { _errorSink = sink; }

  // Clock the awaiters read; set by the frame loop before anything runs in a frame.
  void SetClock(std::int64_t frame, double gameTime) {
    _frame = frame;
    _gameTime = gameTime;
  }
  std::int64_t Frame() const { return _frame; }
  double GameTime() const { return _gameTime; }

  // Runs the first step now. An invalid handle comes back if it finished in that step.
  RoutineHandle Start(Component& host, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAllFor(const Component& host);
  // One step of every routine whose wait is over.
  void Step();

  std::size_t RunningCount() const;

 private:
  void Resume(RoutineTask& task);
  void Compact();

  std::vector<std::unique_ptr<RoutineTask>> _tasks;
  std::uint64_t _nextId = 1;
  std::int64_t _frame = 0;
  double _gameTime = 0.0;
  int _stepDepth = 0;
  ErrorSink _errorSink = nullptr;
};

}  // namespace klonkeroo
