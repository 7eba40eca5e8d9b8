/*
 * Writes the looked-up word into the label once, on waking.
 */
#include "screens/LocalizedText.h"

#include "platform/ui/Text.h"

namespace klonkeroo {

void LocalizedText::Awake() {
  // The member Word hides the function of that name, hence the qualifier.
  if (Text* label = GetComponent<Text>()) label->SetText(klonkeroo::Word(Word));
}

}  // namespace klonkeroo
