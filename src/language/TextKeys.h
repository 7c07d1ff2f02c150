#pragma once
// The keys of the language files and the text field each one fills ("[watchad]" fills watchadText).
#include <span>
#include <string>
#include <string_view>

#include "look/PageTexts.h"

namespace tw {

struct TextKey {
  std::string_view key;              // as written inside the brackets, letter case included
  std::string PageTexts::*field;
};

// Every key, one per text field.
std::span<const TextKey> TextKeys();
// The entry of a key; nullptr for a name that is not a key.
const TextKey* FindTextKey(std::string_view key);

}  // namespace tw
