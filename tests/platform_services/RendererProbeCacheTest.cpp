// The renderer probe's answer is kept per machine, display and graphics driver: a start with the same key reads
// it back, anything else (another key, a missing or damaged file) asks the probe again and rewrites the file.
#include "platform/sdl/RendererProbeCache.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tw {
namespace {
namespace fs = std::filesystem;

TEST(RendererProbeCache, TheKeyFollowsTheMachineTheDisplayAndTheDriverFoldersThatExist) {
  test::TempDir dir;
  fs::create_directories(dir / "dri");
  const std::vector<fs::path> folders = {dir / "dri", dir / "missing"};
  const std::string key = RendererProbeKey("abc123", "x11::0", folders);
  EXPECT_EQ(key, RendererProbeKey("abc123", "x11::0", folders));
  EXPECT_EQ(key.find("missing"), std::string::npos);  // folders this machine lacks are left out
  EXPECT_NE(key, RendererProbeKey("def456", "x11::0", folders));
  EXPECT_NE(key, RendererProbeKey("abc123", "wayland:wayland-0", folders));
  EXPECT_EQ(RendererProbeKey("a\nb", "x11", {}).find('\n'), std::string::npos);

  // A driver installed or replaced touches its folder.
  fs::last_write_time(dir / "dri", fs::last_write_time(dir / "dri") + std::chrono::seconds(5));
  EXPECT_NE(key, RendererProbeKey("abc123", "x11::0", folders));
}

TEST(RendererProbeCache, OnlyAWellFormedFileUnderTheSameKeyAnswers) {
  test::TempDir dir;
  const fs::path file = dir / "cache" / "tilewise" / "renderer-probe";
  const RendererProbeCache cache(file, "machine=abc;display=x11::0");
  EXPECT_EQ(cache.Read(), "");  // nothing written yet
  cache.Write("llvmpipe (LLVM 15.0.6, 256 bits)");
  EXPECT_EQ(cache.Read(), "llvmpipe (LLVM 15.0.6, 256 bits)");
  EXPECT_EQ(RendererProbeCache(file, "machine=abc;display=wayland:wayland-0").Read(), "");
  cache.Write("");  // no answer is never kept
  EXPECT_EQ(cache.Read(), "llvmpipe (LLVM 15.0.6, 256 bits)");

  const std::string header = "tilewise renderer probe 1\n";
  const std::string key = "machine=abc;display=x11::0\n";
  for (const std::string& damaged :
       {std::string(), std::string("\x00\xff garbage", 10), header, header + key, header + key + "\n",
        "tilewise renderer probe 0\n" + key + "llvmpipe\n", header + key + "llvmpipe\nextra line\n",
        header + key + std::string(600, 'x') + "\n"}) {
    test::WriteFile(file, damaged);
    EXPECT_EQ(cache.Read(), "") << damaged;
  }
  cache.Write("Mesa Intel(R) UHD Graphics 620");  // rewritten over the damaged file
  EXPECT_EQ(cache.Read(), "Mesa Intel(R) UHD Graphics 620");
}

TEST(RendererProbeCache, AnUnwritableFolderOnlyMeansNoCache) {
  test::TempDir dir;
  dir.Write("blocker", "a file where the folder should be");
  const RendererProbeCache cache(dir / "blocker" / "renderer-probe", "k");
  cache.Write("llvmpipe");
  EXPECT_EQ(cache.Read(), "");
  EXPECT_EQ(RendererProbeCache({}, "k").Read(), "");
}

}  // namespace
}  // namespace tw
