#pragma once
// The identifiers of the game's texts in the word table (assets/words/<language>.json).

#include <cstdint>
#include <string>

namespace klonkeroo {

enum class WordIDs : std::int32_t {
  Level = 0,
  Skins = 1,
  SwipeToStart = 2,
  BAT = 3,
  TRAIL = 4,
  HAND = 5,
  UNLOCKRANDOM = 6,
  GETRANDOMSKIN = 7,
  RAGE = 8,
  SWIPETOSMASH = 9,
  FAILED = 10,
  REVIVE = 11,
  NOTHANKS = 12,
  SKIP = 13,
  VICTORY = 14,
  NEWSKIN = 15,
  REWARD = 16,
  GETX5 = 17,
  NEXT = 18,
  NEWWEAPON = 19,
  YOUCLAIMEDIT = 20,
  GETITNOW = 21,
  TAPONENEMY = 22,
  WANTTOFIGHTAGAINSTHUGGY = 23,
  FIGHT = 24,
  YOURREWARD = 25,
  Claim = 26,
  IsEnough = 27,
  PrizeMachine = 28,
  SUBMIT = 29,
  LATER = 30,
  BonusLevel = 31,
  TapToContinue = 32,
  NoInternet = 33,
  LIKETHISGAME = 34,
  TopPrize = 35,
  SelectChest = 36,
  WANTTOENABLERAGEMODE = 37,
  HITHIMINTOTHEOTHERS = 38,
};

// The identifier's name, which is its key in the word table ("Level", "SwipeToStart", ...).
const std::string& WordName(WordIDs id);
// The text of `id` in the player's language (English when the table lacks it).
std::string Word(WordIDs id);

}  // namespace klonkeroo
