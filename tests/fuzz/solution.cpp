// Fuzz target: a solution file through its reader. Whatever the reader accepts, the writer must write as
// JSON that reads back to the same records (the written text is a fixed point).
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "board/rules/SolutionText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string problem;
  const tw::SolutionRecords read = tw::SolutionFromJson(text, &problem);
  const std::string written = tw::SolutionToJson(read);
  if (nlohmann::json::parse(written, nullptr, false).is_discarded()) std::abort();
  std::string again;
  const tw::SolutionRecords reread = tw::SolutionFromJson(written, &again);
  if (!again.empty() || reread.tileinfos.size() != read.tileinfos.size()) std::abort();
  if (tw::SolutionToJson(reread) != written) std::abort();
  return 0;
}
