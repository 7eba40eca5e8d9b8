#include "autoplay/ScreenInSight.h"

#include <string_view>

#include "core/GameController.h"
#include "platform/objects/Transform.h"
#include "platform/ui/Button.h"
#include "player/Player.h"
#include "screens/GameUI.h"

namespace klonkeroo {

namespace {

bool Shown(const GameObject* object) {
  return object != nullptr && object->ActiveInHierarchy();
}

// How the attract mode answers each pop-up: it passes most offers by, takes the rage offer when
// it has made up its mind to, and claims the bonus mini-game's money. The first pop-up up with
// its button shown is answered.
struct OfferAnswerRule {
  GameUI::Offer Offer;
  std::string_view Operation;
  std::string_view Taken;  // the answer when the bot takes the offer; empty: never
};
constexpr OfferAnswerRule kOfferAnswers[] = {
    {GameUI::Offer::RateRequest, "LaterClick", ""},
    {GameUI::Offer::HuggySkin, "CancelHuggySkinClick", ""},
    {GameUI::Offer::RageMode, "CancelRageModeClick", "EnableRageModeClick"},
    {GameUI::Offer::StartBoosters, "NoThanksButtonClick", ""},
    {GameUI::Offer::BonusFinish, "ClaimButtonClick", ""},
};

}  // namespace

const GameObject* ButtonFor(const GameObject* root, std::string_view operation) {
  if (!Shown(root)) return nullptr;
  if (const Button* button = root->GetComponent<Button>();
      button != nullptr && button->Operation == operation)
    return root;
  for (const Transform* child : root->GetTransform().Children()) {
    if (const GameObject* found = ButtonFor(&child->GetGameObject(), operation)) return found;
  }
  return nullptr;
}

const GameObject* OfferAnswer(const GameUI& ui, bool takeRage) {
  for (const OfferAnswerRule& rule : kOfferAnswers) {
    const bool take = takeRage && rule.Offer == GameUI::Offer::RageMode && !rule.Taken.empty();
    if (const GameObject* answer =
            ButtonFor(ui.OfferShown(rule.Offer), take ? rule.Taken : rule.Operation))
      return answer;
  }
  return nullptr;
}

Sight LookAt(const GameUI& ui) {
  if (ui.WinScreen() != nullptr) return Sight::WinScreen;
  if (ui.LoseScreen() != nullptr) return Sight::LoseScreen;
  if (OfferAnswer(ui) != nullptr) return Sight::Offer;
  const GameController* controller = GameController::Instance.Get();
  if (controller == nullptr) return Sight::Nothing;
  if (!controller->IsGame())
    return ui.StartScreen() != nullptr ? Sight::StartScreen : Sight::Nothing;
  const Player* player = Player::Instance.Get();
  return player != nullptr && player->IsAlive() ? Sight::Play : Sight::Nothing;
}

const char* SightName(Sight sight) {
  switch (sight) {
    case Sight::Nothing:
      return "none";
    case Sight::StartScreen:
      return "start";
    case Sight::Play:
      return "play";
    case Sight::WinScreen:
      return "win";
    case Sight::LoseScreen:
      return "lose";
    case Sight::Offer:
      return "offer";
  }
  return "none";
}

}  // namespace klonkeroo
