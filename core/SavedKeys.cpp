/*
 * Holds the two ordered tables of saved progress: the first-launch values and the later upgrade
 * steps. Each is built on first use and kept for the whole run, so the returned references stay
 * valid.
 */
#include "core/SavedKeys.h"

namespace klonkeroo::SavedKeys {

std::string Numbered(const std::string& family, int number) {
  // No separator or padding: any change to this form would look up different keys and miss the
  // values already saved.
  return family + std::to_string(number);
}

const std::vector<SavedKey>& FirstLaunch() {
  static const std::vector<SavedKey> keys = [] {
    std::vector<SavedKey> k = {
        {"Money", 0},      {"Level", 1},        {"Vibrate", 1},         {"Sound", 1},
        {"StartBoost", 0}, {"Keys", 0},         {"BatSkin", 0},         {"TrailSkin", 0},
        {"HandSkin", 0},   {"StartPrice", 500}, {"AdditionalPrice", 0}, {"ExtraMoneyCount", 200},
    };
    // The first skin of each family comes with the game.
    for (int n = 1; n <= kBatSkins; ++n) k.push_back({Numbered("OpenBatSkin", n), n == 1 ? 1 : 0});
    for (int n = 1; n <= kTrailSkins; ++n)
      k.push_back({Numbered("OpenTrailSkin", n), n == 1 ? 1 : 0});
    // Hand skins 7 to 9 (the chest skins) came later, with an upgrade step.
    for (int n = 1; n <= 6; ++n) k.push_back({Numbered("OpenHandSkin", n), n == 1 ? 1 : 0});
    // The number sits inside these keys, so Numbered cannot build them.
    for (int n = 1; n <= 3; ++n) k.push_back({"FinishSkin" + std::to_string(n) + "Opened", 0});
    k.push_back({"FinishSkinCurrentProgress", 0});
    k.push_back({"FinishSkinTotalProgress", 4});
    k.push_back({"FinishSkinCurrentNumber", 0});
    k.push_back({"RateDone", 0});
    k.push_back({"LastRateLevel", 0});
    return k;
  }();
  return keys;
}

const std::vector<UpgradeStep>& Upgrades() {
  static const std::vector<UpgradeStep> steps = {
      {"Update072",
       {{"OpenHandSkin7", 0},
        {"OpenHandSkin8", 0},
        {"OpenHandSkin9", 0},
        {"ChestSkin1Opened", 0},
        {"ChestSkin2Opened", 0},
        {"ChestSkin3Opened", 0},
        {"ChestSkinCurrentNumber", 0}}},
      {"Update081", {{"RageUsed", 0}}},
  };
  return steps;
}

}  // namespace klonkeroo::SavedKeys
