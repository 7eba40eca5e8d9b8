#pragma once
// A label whose text comes from the word table: the Text on the same object shows the word in
// the player's language when the label first wakes.

#include "platform/objects/Component.h"
#include "screens/WordIDs.h"

namespace klonkeroo {

class LocalizedText : public Component {
 public:
  WordIDs Word = WordIDs::Level;

  void Awake() override;
};

}  // namespace klonkeroo
