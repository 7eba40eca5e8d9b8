#pragma once
// Routines: game logic spread over frames, written as C++20 coroutines.
//
//   Routine Blink(Ref<GameObject> target) {
//     for (int i = 0; i < 3; ++i) {
//       if (!target) co_return;            // the target may die between steps
//       target->SetActive(!target->ActiveSelf());
//       co_await WaitForSeconds(0.2f);     // scaled game time
//     }
//   }
//   auto handle = StartRoutine(Blink(obj));
//
// Rules (kept by RoutineScheduler): starting runs the first step inside the call; a routine
// resumes once per frame at most and never in the frame its wait began, so a wait of 0
// lasts one frame; waits count scaled game time; `co_await` on another Routine runs it as
// part of this one; deactivating or destroying the host ends its routines for good.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace klonkeroo {

struct RoutineTask;

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle finished) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineTask* Task = nullptr;           // the started routine this frame belongs to
    std::coroutine_handle<> Continuation;  // the routine awaiting this one, if any
    std::exception_ptr Failure;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { Failure = std::current_exception(); }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      _handle = std::exchange(o._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(_handle); }
  Handle Raw() const { return _handle; }

  // Awaiting a routine runs it inside the awaiting one, starting at once.
  bool await_ready() const noexcept { return !_handle || _handle.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume();

 private:
  explicit Routine(Handle h) : _handle(h) {}
  void Reset() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  Handle _handle;
};

// Suspends until the next frame's routine step.
struct WaitForNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Suspends for `Seconds` of scaled game time (slow motion stretches it; time scale 0 holds it).
struct WaitForSeconds {
  float Seconds = 0.0f;
  explicit WaitForSeconds(float seconds) : Seconds(seconds) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Names a started routine; stopping a finished or unknown routine does nothing.
struct RoutineHandle {
  std::uint64_t Id = 0;
  explicit operator bool() const { return Id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace klonkeroo
