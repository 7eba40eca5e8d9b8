#pragma once
// The window build's advert: a full-screen "video" drawn with the engine's UI, counting down
// for a few seconds of real time, with a "Skip" button. It lives in the persistent scene so a
// scene load does not cut it short, and it catches every press so the game behind stays still.
// Several requests queue and play one after another.

#include <deque>
#include <string>

#include "platform/objects/Object.h"
#include "platform/services/AdPresenter.h"

namespace klonkeroo {

class GameObject;
class World;

class ScreenAdPresenter final : public AdPresenter {
 public:
  static constexpr float VideoSeconds = 5.0f;

  explicit ScreenAdPresenter(World& world) : _world(world) {}
  ~ScreenAdPresenter() override;

  void Present(const std::string& placement, Kind kind, Report report) override;
  // True while a video is on screen.
  bool Showing() const { return static_cast<bool>(_overlay); }

  // Called by the overlay when the video ends one way or the other.
  void Ended(Outcome outcome);

 private:
  struct Request {
    std::string Placement;
    Kind Type = Kind::Rewarded;
    Report Done;
  };
  void ShowNext();

  World& _world;
  std::deque<Request> _queue;
  Report _current;
  Ref<GameObject> _overlay;
};

}  // namespace klonkeroo
