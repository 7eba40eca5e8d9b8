/*
 * Shows adverts as a timed overlay and reports how each ended. Present queues a request, and
 * ShowNext takes the oldest, builds its objects and ties an AdVideoOverlay to the presenter. The
 * countdown running out and a press on Skip both lead to Ended, which removes the overlay, calls
 * the request's report and turns to the queue again. The reference to the overlay doubles as the
 * "showing" state.
 */
#include "platform/session/ScreenAdPresenter.h"

#include <cmath>

#include "platform/objects/World.h"
#include "platform/session/AdVideoOverlay.h"
#include "platform/timing/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace klonkeroo {
namespace {

RectTransform& Place(GameObject& o, Vector2 anchorMin, Vector2 anchorMax, Vector2 size,
                     Vector2 at) {
  RectTransform& rect = o.AddComponent<RectTransform>();
  rect.AnchorMin = anchorMin;
  rect.AnchorMax = anchorMax;
  rect.SizeDelta = size;
  rect.AnchoredPosition = at;
  return rect;
}

Text& Label(World& world, Transform& parent, const char* name, const std::string& text, Vector2 at,
            Vector2 size) {
  GameObject& o = world.CreateObject(name, &parent);
  // Both anchors sit at the parent's centre, so `at` is an offset from there, with positive y
  // upwards.
  Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, size, at);
  Text& label = o.AddComponent<Text>();
  label.SetText(text);
  label.Color = Color::White();
  // A press on the word "Skip" has to reach the button under it, so labels take none.
  label.RaycastTarget = false;
  return label;
}

}  // namespace

// Counts in unscaled time, so a paused or slowed game does not hold the advert up.
void AdVideoOverlay::Update() {
  Remaining -= Time::UnscaledDeltaTime();
  if (_countdown != nullptr) {
    // Rounded up, so 4.2 seconds left reads "5" and "0" appears only when the time is out; the
    // clamp keeps a late frame from showing a negative number.
    _countdown->SetText(std::to_string(static_cast<int>(std::ceil(std::max(Remaining, 0.0f)))));
  }
  if (Remaining <= 0.0f && _presenter != nullptr) {
    ScreenAdPresenter* presenter = _presenter;
    _presenter = nullptr;  // ends once
    // Keep this the last step: Ended asks the world to destroy the object this component sits on.
    presenter->Ended(AdPresenter::Outcome::Finished);
  }
}

ScreenAdPresenter::~ScreenAdPresenter() {
  if (GameObject* overlay = _overlay.Get()) {
    if (auto* video = overlay->GetComponent<AdVideoOverlay>()) video->Bind(nullptr, nullptr);
  }
}

void ScreenAdPresenter::Present(const std::string& placement, Kind kind, Report report) {
  _queue.push_back({placement, kind, std::move(report)});
  // While an advert is up the request just waits; Ended will call ShowNext for it.
  if (!Showing()) ShowNext();
}

void ScreenAdPresenter::ShowNext() {
  if (_queue.empty()) return;
  Request request = std::move(_queue.front());
  _queue.pop_front();
  // Held apart from the queue until Ended hands it the outcome.
  _current = std::move(request.Done);

  GameObject& root = _world.CreateObject("AdVideo", nullptr, &_world.PersistentScene());
  root.AddComponent<Canvas>().SortOrder = 10000;  // above every screen of the game
  GameObject& backdrop = _world.CreateObject("Backdrop", &root.GetTransform());
  // Anchors at opposite corners with no extra size stretch the backdrop over the whole canvas.
  Place(backdrop, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Image& shade = backdrop.AddComponent<Image>();
  shade.Color = Color(0.05f, 0.05f, 0.08f, 0.96f);
  shade.RaycastTarget = true;  // the game behind gets no presses while the advert runs
  Label(_world, root.GetTransform(), "Title", "Advertisement", {0, 300}, {900, 120});
  // What the player gets out of it, in words; the placement is for the reports, not for people.
  const char* promise = request.Type == Kind::Rewarded ? "Watch to the end for your reward"
                                                       : "The game goes on right after";
  Label(_world, root.GetTransform(), "Placement", promise, {0, 150}, {900, 80});
  Text& countdown = Label(_world, root.GetTransform(), "Countdown",
                          std::to_string(static_cast<int>(VideoSeconds)), {0, -50}, {300, 160});
  GameObject& skip = _world.CreateObject("Skip", &root.GetTransform());
  Place(skip, {0.5f, 0.5f}, {0.5f, 0.5f}, {360, 140}, {0, -500});
  Image& skipFace = skip.AddComponent<Image>();
  skipFace.Color = Color(0.9f, 0.9f, 0.95f, 1.0f);
  skipFace.Sprite = klonkeroo::Sprite{"rounded:40"};
  Button& skipButton = skip.AddComponent<Button>();
  skipButton.AddListener([this] { Ended(Outcome::Skipped); });
  Text& skipText = Label(_world, skip.GetTransform(), "Label", "Skip", {0, 0}, {300, 100});
  skipText.Color = Color(0.1f, 0.1f, 0.15f, 1.0f);

  AdVideoOverlay& video = root.AddComponent<AdVideoOverlay>();
  video.Remaining = VideoSeconds;
  // The overlay keeps a pointer to the countdown label, which is why the label is made first.
  video.Bind(this, &countdown);
  // From here on Showing() is true and Ended has something to end.
  _overlay = Ref<GameObject>(&root);
}

void ScreenAdPresenter::Ended(Outcome outcome) {
  GameObject* overlay = _overlay.Get();
  // With no advert on screen there is nothing to report, so a stray call does nothing.
  if (overlay == nullptr) return;
  // Once unbound, a further Update of this overlay cannot end the advert that follows it.
  if (auto* video = overlay->GetComponent<AdVideoOverlay>()) video->Bind(nullptr, nullptr);
  _world.Destroy(*overlay);
  _overlay = nullptr;
  // Moved to a local first, since a report that presents another advert would put that one's
  // report into _current.
  Report report = std::move(_current);
  _current = nullptr;
  if (report) report(outcome);
  ShowNext();
}

}  // namespace klonkeroo
