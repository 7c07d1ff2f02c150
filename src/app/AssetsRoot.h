#pragma once
// Where the game's resources are: $TILEWISE_ASSETS_DIR, assets/ beside the binary, the installed
// <prefix>/share/tilewise, or the source tree's assets/ of the build.
#include <filesystem>

namespace tw {

std::filesystem::path AssetsRoot();

}  // namespace tw
