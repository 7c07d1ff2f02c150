// Fuzz target: a saved game file through its reader. Whatever the reader accepts, the writer must write a
// text that reads back to the same game (the written text is a fixed point).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "progress/SavedGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string problem;
  const std::optional<tw::SavedData> read = tw::ReadSavedGame(text, problem);
  if (!read) {
    if (problem.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const std::string written = tw::SavedGameText(*read);
  std::string again;
  const std::optional<tw::SavedData> reread = tw::ReadSavedGame(written, again);
  if (!reread || reread->removedtilesData.size() != read->removedtilesData.size() ||
      reread->enabledtilesData.size() != read->enabledtilesData.size())
    std::abort();
  if (tw::SavedGameText(*reread) != written) std::abort();
  return 0;
}
