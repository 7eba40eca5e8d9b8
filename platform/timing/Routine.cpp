/*
 * Passes control between a routine and the one it awaits, recording in their shared task which
 * coroutine to resume next and what it waits for.
 */
#include "platform/timing/Routine.h"

#include "platform/timing/RoutineScheduler.h"

namespace klonkeroo {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
  promise_type& promise = finished.promise();
  if (promise.Continuation) {
    // Back to the routine that awaited this one, within the same step.
    promise.Task->Leaf = promise.Continuation;
    return promise.Continuation;
  }
  // Only the outermost routine gets here; the no-op handle returns control to whoever resumed it.
  promise.Task->Finished = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  promise_type& child = _handle.promise();
  child.Task = parent.promise().Task;
  child.Continuation = parent;
  child.Task->Leaf = _handle;
  // Returning the handle starts the child at once, in the same step.
  return _handle;
}

// An error in the child is thrown again in the parent, at its co_await.
void Routine::await_resume() {
  if (_handle && _handle.promise().Failure) std::rethrow_exception(_handle.promise().Failure);
}

void WaitForNextFrame::await_suspend(Routine::Handle h) const noexcept {
  RoutineTask& task = *h.promise().Task;
  task.Wait = RoutineWait::NextFrame;
  // The scheduler skips the task while this is not below its current frame.
  task.WaitFrame = task.Scheduler->Frame();
  task.Leaf = h;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  RoutineTask& task = *h.promise().Task;
  task.Wait = RoutineWait::Seconds;
  task.WaitFrame = task.Scheduler->Frame();
  task.ResumeAt = task.Scheduler->GameTime() + static_cast<double>(Seconds);
  task.Leaf = h;
}

}  // namespace klonkeroo
