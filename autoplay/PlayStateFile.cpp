/*
 * Turns the running game into one line of JSON and swaps it into place on disk. Write decides
 * whether a snapshot is due and handles the file, Describe reads the HUD, level, player and saved
 * values, and DescribeButtons adds the list of buttons. That list depends on the snapshot before
 * it: _buttons is compared with the new positions and then replaced, so a button's stillness time
 * builds up over successive calls.
 */
#include "autoplay/PlayStateFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "autoplay/ScreenInSight.h"
#include "core/GameController.h"
#include "core/GlobalGameManager.h"
#include "enemies/Enemy.h"
#include "platform/engine/Debug.h"
#include "platform/input/Input.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/scenes/SceneManager.h"
#include "platform/session/AdVideoOverlay.h"
#include "platform/timing/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiHitTest.h"
#include "platform/ui/UiLayout.h"
#include "player/Player.h"
#include "screens/GameUI.h"

namespace klonkeroo {

namespace {

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      // Six characters and the terminator take seven of the eight bytes.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

const char* Flag(bool value) {
  return value ? "true" : "false";
}

}  // namespace

void PlayStateFile::Write(bool paused) {
  // While the game stays paused only the first call writes; an unpaused call resets _paused, so
  // the next pause is written again. After a failure nothing more is tried.
  if (Path.empty() || _failed || (paused && _paused)) return;
  _paused = paused;
  const std::filesystem::path file(Path);
  const std::filesystem::path temporary = Path + ".new";
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  {
    // The inner block ends the stream before the rename, because its destructor flushes and closes
    // the file.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << Describe(paused);
    if (!out) error = std::make_error_code(std::errc::io_error);
  }
  if (!error) std::filesystem::rename(temporary, file, error);
  if (error) {
    // Said once: a test waiting on the file then fails on its time-out with this in the log.
    _failed = true;
    Debug::EngineError("cannot write the play state to " + Path + ": " + error.message());
  }
}

std::string PlayStateFile::Describe(bool paused) {
  const GameUI* ui = GameUI::Instance.Get();
  const GameController* controller = GameController::Instance.Get();
  const GlobalGameManager* global = GlobalGameManager::Instance.Get();
  const Player* player = Player::Instance.Get();
  int alive = 0, dead = 0;
  if (controller != nullptr) {
    for (const Ref<GameObject>& listed : controller->Enemies) {
      const GameObject* object = listed.Get();
      const Enemy* enemy = object != nullptr ? object->GetComponent<Enemy>() : nullptr;
      // Entries whose object is gone or carries no Enemy count as neither alive nor dead.
      if (enemy == nullptr) continue;
      ++(enemy->IsAlive ? alive : dead);
    }
  }
  // Each object looked up above may be null, as between scenes, so its fields fall back to -1,
  // false or "none" and the JSON keeps the same keys.
  std::ostringstream s;
  s << "{\"frame\": " << Time::FrameCount() << ", \"time\": " << Time::UnscaledTime()
    << ", \"scene\": " << Quoted(SceneManager::GetActiveSceneName())
    << ", \"level\": " << (global != nullptr ? global->Level() : -1)
    << ", \"money\": " << Prefs::GetInt("Money")
    << ", \"sound\": " << Flag(Prefs::GetInt("Sound") != 0)
    << ", \"screen\": " << Quoted(SightName(ui != nullptr ? LookAt(*ui) : Sight::Nothing))
    << ", \"riding\": " << Flag(controller != nullptr && controller->IsGame())
    << ", \"playerAlive\": " << Flag(player != nullptr && player->IsAlive())
    << ", \"enemiesAlive\": " << alive << ", \"enemiesDead\": " << dead
    << ", \"lesson\": " << (ui != nullptr ? ui->LessonShown() : -1)
    << ", \"chestRoom\": " << Flag(ui != nullptr && ui->ChestRoom() != nullptr) << ", \"advert\": "
    << Flag(GetGameObject().GetWorld().FindObjectOfType<AdVideoOverlay>() != nullptr)
    << ", \"paused\": " << Flag(paused) << ", \"buttons\": " << DescribeButtons() << "}\n";
  return s.str();
}

std::string PlayStateFile::DescribeButtons() {
  const World& world = GetGameObject().GetWorld();
  const int width = Screen::Width(), height = Screen::Height();
  const float now = Time::UnscaledTime();
  // Filled afresh on each call, so a button that was hidden or covered for one snapshot loses its
  // history and starts again from zero.
  std::map<std::string, Still> seen;
  std::ostringstream s;
  s << "[";
  bool first = true;
  for (const UiElement& element : UiLayout::DrawList(world, width, height)) {
    const Button* button = element.Object->GetComponent<Button>();
    if (button == nullptr || !button->Enabled() || !button->Interactable) continue;
    const Vector2 centre = element.ScreenRect.Center();
    // Covered by something else (an advert, a veil) or off the screen: a press would not reach it.
    if (UiHitTest::Pick(world, centre, width, height) != element.Object) continue;
    const std::string path = element.Object->Path();
    Still still{centre, now};
    if (const auto before = _buttons.find(path); before != _buttons.end()) {
      const Vector2 moved = centre - before->second.Centre;
      // The comparison is with the spot where the stillness began, not with the last frame, so a
      // slow slide adds up. At 0.6 pixels a frame the first move passes (0.36), the second is 1.2
      // pixels away (1.44) and restarts the time.
      if (moved.x * moved.x + moved.y * moved.y <= 1.0f) still = before->second;
    }
    seen[path] = still;
    // The y is flipped for window pixels: at height 720 a centre at 100 is written as 620.
    s << (first ? "" : ", ") << "{\"operation\": " << Quoted(button->Operation)
      << ", \"path\": " << Quoted(path) << ", \"x\": " << static_cast<int>(centre.x)
      << ", \"y\": " << static_cast<int>(static_cast<float>(height) - centre.y)
      << ", \"still\": " << now - still.Since << "}";
    first = false;
  }
  _buttons = std::move(seen);
  s << "]";
  return s.str();
}

}  // namespace klonkeroo
