#pragma once
// A category's display name in the current language.
#include <string>

namespace tw {

struct PageTexts;

class CategoryLanguageSetController {
 public:
  // The text field that names the category; "" for a name that is not one of ours.
  static std::string SwitchLanAction(const std::string& name, const PageTexts& texts);
};

}  // namespace tw
