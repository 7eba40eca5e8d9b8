#pragma once
// The bot in the chest room, opened over the win screen when three keys are saved: it opens
// chests one after another, each once, while its keys last, and then leaves by the "no thanks"
// button rather than watch a video for more keys. What the room paid goes into the run's record
// as an "autoplayChestRoom" event (`money`).

#include <cstdint>
#include <set>

namespace klonkeroo {

class ChestWindow;
class GameObject;

class ChestRoomPlay {
 public:
  // The button to press now while the room is open (the next chest, or the way out); null
  // when the room is not open, which also forgets the chests pressed in it.
  const GameObject* Answer();
  // The answer has been pressed.
  void Pressed(const GameObject& button);

 private:
  // The room shown now, looked for again only once the world has changed.
  const ChestWindow* OpenRoom();

  std::uint64_t _lookedAt = 0;  // the world's stamp when the room was last looked for
  const ChestWindow* _room = nullptr;
  std::set<std::int32_t> _opened;  // chest numbers pressed in the room open now
  bool _open = false;
  std::int32_t _moneyAtOpen = 0;
};

}  // namespace klonkeroo
