#pragma once
// A headless session over an assets folder of the test's own (the game's project settings and
// the scenes and prefabs a test writes), with the developer tools looking at it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/devtools/DevTools.h"
#include "platform/engine/Engine.h"
#include "platform/objects/GameObject.h"
#include "platform/session/GameSession.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo::test {

// A small level: a camera, a floor, a trigger, a two-bone figure hanging from a joint, a lamp
// and a rider on a track.
extern const char* const kLevel;

class DevToolsTest : public ::testing::Test {
 protected:
  DevToolsTest();

  // Writes a scene or prefab file (relative to the assets folder).
  void Write(const std::string& relative, const std::string& text) {
    _assets.Write(relative, text);
  }
  // Opens the session and loads `scene`; false (with a failure) when either cannot be done.
  bool Open(const std::string& scene);
  void Frames(int count);
  GameObject& Object(const std::string& path);

  Engine& GetEngine() { return _session->GetEngine(); }
  DevTools& Tools() { return *_tools; }
  const TempDirectory& Data() const { return _data; }

 private:
  TempDirectory _assets;
  TempDirectory _data;
  std::unique_ptr<GameSession> _session;
  std::unique_ptr<DevTools> _tools;
};

}  // namespace klonkeroo::test
