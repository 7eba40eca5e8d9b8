#pragma once
// The running game as a whole, for game code: its frame-rate cap, ending the run and adding
// to its record.

#include <string>
#include <vector>

#include "platform/events/EventLog.h"

namespace klonkeroo {

class Application {
 public:
  // Frames per second the window build waits for; -1 for no cap. Headless runs ignore it.
  static void SetTargetFrameRate(int fps);
  static int TargetFrameRate();
  // Ends the run once the current frame is over: the window closes, a headless run stops
  // early and writes its report. Saved progress is already on disk.
  static void Quit();
  // Adds an event to the run's record, which the headless report lists with the game's own.
  static void RecordEvent(std::string type, std::vector<EventField> fields = {});
};

}  // namespace klonkeroo
