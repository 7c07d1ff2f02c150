/*
 * Returns the first place that fits: an environment path is taken as given, the two found from the
 * binary's own location must exist as directories, and the path built in is the fallback.
 */
#include "app/AssetsRoot.h"

#include <cstdlib>
#include <system_error>

namespace tw {

std::filesystem::path AssetsRoot() {
  if (const char* env = std::getenv("TILEWISE_ASSETS_DIR"); env && *env) return env;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const auto beside = exe.parent_path() / "assets";
    if (std::filesystem::is_directory(beside, ec)) return beside;
    // Installed: <prefix>/bin/tilewise reads <prefix>/share/tilewise.
    const auto installed = exe.parent_path().parent_path() / "share" / "tilewise";
    if (std::filesystem::is_directory(installed, ec)) return installed;
  }
  return TILEWISE_ASSETS_DIR;
}

}  // namespace tw
