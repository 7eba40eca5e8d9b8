/*
 * Turns a text identifier into the string to show, in two steps: the enum value picks a key from a
 * fixed list of names, and that key is looked up in the current word table for the game's
 * language. Word builds on WordName, which reads the list. Enum and list are tied by position
 * alone, so their order must stay the same.
 */
#include "screens/WordIDs.h"

#include <array>

#include "platform/engine/Services.h"
#include "platform/services/WordTable.h"
#include "screens/GameLanguage.h"

namespace klonkeroo {

namespace {

const std::array<std::string, 39>& Names() {
  // WordIDs::REVIVE is 11, so "REVIVE" must sit at index 11. A new identifier needs its name at
  // the same position and the size raised in both places; with too few names the array still
  // compiles and its tail holds empty strings.
  static const std::array<std::string, 39> names = {"Level",
                                                    "Skins",
                                                    "SwipeToStart",
                                                    "BAT",
                                                    "TRAIL",
                                                    "HAND",
                                                    "UNLOCKRANDOM",
                                                    "GETRANDOMSKIN",
                                                    "RAGE",
                                                    "SWIPETOSMASH",
                                                    "FAILED",
                                                    "REVIVE",
                                                    "NOTHANKS",
                                                    "SKIP",
                                                    "VICTORY",
                                                    "NEWSKIN",
                                                    "REWARD",
                                                    "GETX5",
                                                    "NEXT",
                                                    "NEWWEAPON",
                                                    "YOUCLAIMEDIT",
                                                    "GETITNOW",
                                                    "TAPONENEMY",
                                                    "WANTTOFIGHTAGAINSTHUGGY",
                                                    "FIGHT",
                                                    "YOURREWARD",
                                                    "Claim",
                                                    "IsEnough",
                                                    "PrizeMachine",
                                                    "SUBMIT",
                                                    "LATER",
                                                    "BonusLevel",
                                                    "TapToContinue",
                                                    "NoInternet",
                                                    "LIKETHISGAME",
                                                    "TopPrize",
                                                    "SelectChest",
                                                    "WANTTOENABLERAGEMODE",
                                                    "HITHIMINTOTHEOTHERS"};
  // The static lives until the program ends, so the references WordName hands out stay valid.
  return names;
}

}  // namespace

const std::string& WordName(WordIDs id) {
  static const std::string unknown;
  // The cast wraps a negative value to a huge one, so the single upper bound below rejects both
  // ends: 38 gives the last name, while 39 and -1 give the empty string.
  const auto index = static_cast<std::size_t>(id);
  return index < Names().size() ? Names()[index] : unknown;
}

std::string Word(WordIDs id) {
  const ServiceSet& services = Services::Current();
  // Without a word table the key itself is shown, for example "Level".
  if (services.Words == nullptr) return WordName(id);
  return services.Words->Text(WordName(id), GameLanguage());
}

}  // namespace klonkeroo
