/*
 * Passes quit requests and events from game code to the current engine, which must exist when they
 * are called.
 */
#include "platform/engine/Application.h"

#include <utility>

#include "platform/engine/Engine.h"

namespace klonkeroo {

void Application::Quit() {
  Engine::Current()->RequestQuit();
}

void Application::RecordEvent(std::string type, std::vector<EventField> fields) {
  Engine::Current()->Events().Record(std::move(type), std::move(fields));
}

}  // namespace klonkeroo
