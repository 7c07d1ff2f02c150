// Fuzz target: the catalog's and a category file's entry readers on the same text.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Log.h"
#include "progress/DataController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    tw::SetLogSink([](std::string_view) {});
    return true;
  }();
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  tw::ReadCategoryEntries(text, "catalog");
  tw::ReadLevelEntries(text, "category file");
  return 0;
}
