#pragma once
// The name of the one old file kept when a log file is rotated: ".1" before the extension
// ("analytics.jsonl" -> "analytics.1.jsonl"). The writer and the tools that read the log share it.
#include <filesystem>

namespace tw {

inline std::filesystem::path RotatedOldPath(const std::filesystem::path& file) {
  std::filesystem::path old = file;
  old.replace_extension(".1" + file.extension().string());
  return old;
}

}  // namespace tw
