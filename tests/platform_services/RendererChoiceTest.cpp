// Which renderer the window takes: the player's or SDL's setting first, else SDL's software renderer where
// OpenGL only draws on the processor.
#include "platform/sdl/RendererChoice.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(RendererChoice, SoftwareOpenGlIsToldByItsRendererName) {
  for (const char* name : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Google SwiftShader",
                           "Software Rasterizer", "Mesa X11 swrast"})
    EXPECT_TRUE(IsSoftwareOpenGl(name)) << name;
  for (const char* name : {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", "Mesa Intel(R) UHD Graphics 620",
                           "NVIDIA GeForce GTX 1080/PCIe/SSE2", ""})
    EXPECT_FALSE(IsSoftwareOpenGl(name)) << name;
}

TEST(RendererChoice, TheEnvironmentThenTheOptionWinAndOnlyAChoiceProbesOpenGl) {
  int probes = 0;
  const auto llvmpipe = [&] {
    ++probes;
    return std::string("llvmpipe (LLVM 15.0.6, 256 bits)");
  };
  EXPECT_EQ(ChooseRenderer("opengl", "software", llvmpipe).driver, "opengl");
  EXPECT_EQ(ChooseRenderer("", "opengles2", llvmpipe).driver, "opengles2");
  EXPECT_EQ(probes, 0);
  const RendererChoice chosen = ChooseRenderer("", "auto", llvmpipe);
  EXPECT_EQ(chosen.driver, "software");
  EXPECT_NE(chosen.why.find("llvmpipe"), std::string::npos);
  EXPECT_EQ(ChooseRenderer("", "auto", [] { return std::string("Mesa Intel(R) UHD Graphics 620"); }).driver, "");
  EXPECT_EQ(ChooseRenderer("", "", [] { return std::string(); }).driver, "");  // no answer: SDL's default
}

}  // namespace
}  // namespace tw
