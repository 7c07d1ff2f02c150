#pragma once
// Read-only resources packed with the game under the resource root (assets/), named by "/"-separated
// paths without extension. Paths that could leave the root are refused as missing, with a log line.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

class Resources {
 public:
  explicit Resources(std::filesystem::path root);

  // True for a relative "/"-separated path with no "..", ".", empty segment, backslash, NUL or drive/absolute
  // prefix.
  static bool IsSafePath(std::string_view path);

  // Text resource: "<path>.json", else "<path>.txt". Nothing when missing or unsafe.
  std::optional<std::string> LoadText(std::string_view path) const;
  // Full file path of "<path><extension>" (extension with its dot, e.g. ".png"), when it exists and is safe.
  std::optional<std::filesystem::path> FindFile(std::string_view path, std::string_view extension) const;

  const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path root_;
};

// Removes every occurrence of ".json" from a path, as callers do before loading.
std::string StripJson(std::string path);

}  // namespace tw
