#pragma once
// Every hook the engine delivers to a component goes through CallHook: a hook that throws is
// reported as an engine error naming the component's type, its object and the hook, and the
// engine goes on as if the hook had returned. One broken component must not end the game.
//
// The try block costs nothing until something throws, and the report is built only then, so
// the frame loop pays nothing for it.

#include <string_view>
#include <utility>

namespace klonkeroo {

class Component;

// Reports the exception being handled. Call it only from inside a catch block.
void ReportHookFailure(const Component& component, std::string_view hook);

template <class Call>
void CallHook(Component& component, std::string_view hook, Call&& call) {
  try {
    std::forward<Call>(call)();
  } catch (...) {
    ReportHookFailure(component, hook);
  }
}

}  // namespace klonkeroo
