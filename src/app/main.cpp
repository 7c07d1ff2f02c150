// The tilewise executable: the game in a window, or headless under --automate / --screenshot.
#include <iostream>
#include <string>

#include "app/AssetsRoot.h"
#include "app/CategoryListing.h"
#include "app/GameApp.h"
#include "app/Options.h"
#include "platform/Resources.h"
#include "platform/sdl/RendererChoice.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
  // The window's renderer check runs in a process of its own (see RendererChoice.h).
  if (argc == 2 && std::string(argv[1]) == "--probe-opengl") return tw::RunOpenGlProbe();
#if defined(__GLIBC__)
  // Pictures come and go in blocks of megabytes. Left to itself, glibc raises the size it maps blocks from
  // after the first such block is freed, and later ones stay in the heap, resident, after they are freed.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  tw::Options options = tw::ParseOptions(argc, argv);
  if (!options.errors.empty()) {
    for (const auto& e : options.errors) std::cerr << "tilewise: " << e << "\n";
    std::cerr << tw::Usage();
    return 2;
  }
  if (options.help) {
    std::cout << tw::Usage() << "\n" << tw::CategoryListing(tw::Resources(tw::AssetsRoot()));
    return 0;
  }
  if (options.version) {
    std::cout << tw::VersionText() << "\n";
    return 0;
  }
  tw::GameApp app(std::move(options));
  return app.Run();
}
