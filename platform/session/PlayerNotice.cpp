#include "platform/session/PlayerNotice.h"

#include "platform/events/EventLog.h"
#include "platform/objects/World.h"
#include "platform/timing/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace klonkeroo {

void PlayerNotice::Update() {
  if (Stays) return;
  // Real time: slow motion must not keep the notice up longer.
  Remaining -= Time::UnscaledDeltaTime();
  if (Remaining <= 0.0f) Destroy(GetGameObject());
}

namespace {

Text& Line(World& world, Transform& strip, const char* name, const std::string& text, float bottom,
           float top) {
  GameObject& label = world.CreateObject(name, &strip);
  RectTransform& rect = label.AddComponent<RectTransform>();
  rect.AnchorMin = {0.0f, bottom};
  rect.AnchorMax = {1.0f, top};
  rect.SizeDelta = {-40.0f, 0.0f};
  Text& words = label.AddComponent<Text>();
  words.SetText(text);
  words.Color = Color::White();
  words.RaycastTarget = false;
  return words;
}

}  // namespace

void PlayerNotice::Show(World& world, EventLog& events, const std::string& type,
                        const std::string& title, const std::string& detail, bool stays) {
  events.Record(type, {{"text", title + ": " + detail}});

  GameObject& root = world.CreateObject(ObjectName, nullptr, &world.PersistentScene());
  root.AddComponent<Canvas>().SortOrder = 9000;  // above the game's screens, below an advert
  root.AddComponent<PlayerNotice>().Stays = stays;
  GameObject& strip = world.CreateObject("Strip", &root.GetTransform());
  RectTransform& rect = strip.AddComponent<RectTransform>();
  rect.AnchorMin = {0.0f, 1.0f};
  rect.AnchorMax = {1.0f, 1.0f};
  rect.Pivot = {0.5f, 1.0f};
  rect.SizeDelta = {0.0f, 200.0f};
  Image& shade = strip.AddComponent<Image>();
  shade.Color = Color(0.45f, 0.08f, 0.08f, 0.9f);
  shade.RaycastTarget = false;  // the player keeps playing underneath
  // The headline reads at a glance; the reason, with the file, is there for whoever looks closer.
  Line(world, strip.GetTransform(), "Title", title, 0.45f, 0.95f);
  Line(world, strip.GetTransform(), "Detail", detail, 0.08f, 0.42f);
}

}  // namespace klonkeroo
