#pragma once
// The categories of the catalog with their level counts, for --help: what `--level CATEGORY N` accepts.
#include <string>

namespace tw {

class Resources;

// "Categories (--level CATEGORY N):" and a line per category, "  Welcome  1-25"; a line saying the catalog
// could not be read when it is missing.
std::string CategoryListing(const Resources& resources);

}  // namespace tw
