#pragma once
// The headless runner's report: the active scene, frame count and times, every event the game
// sent, the saved progress, and every object of the open scenes with its registered fields.
// Tools outside the code read it; keep its shape stable.

#include <string>

namespace klonkeroo {

class Engine;
class PrefsStore;

// Pretty-printed JSON, the same text for the same run.
std::string BuildReport(Engine& engine, const PrefsStore& prefs);

}  // namespace klonkeroo
