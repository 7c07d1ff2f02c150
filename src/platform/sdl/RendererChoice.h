#pragma once
// Which SDL renderer the window draws with. Where the only OpenGL is a software one (llvmpipe, softpipe,
// SwiftShader: a virtual display, a machine without a graphics driver), SDL's default OpenGL renderer is
// slower than SDL's own software renderer and costs a hundred megabytes and some thirty threads, so the
// software renderer is taken then (with framebuffer acceleration off), unless the player names a renderer
// (--renderer) or SDL_RENDER_DRIVER does.
#include <functional>
#include <string>

namespace tw {

struct RendererChoice {
  std::string driver;  // an SDL render driver name; empty: SDL's default
  std::string why;     // for the log
};

// True for the renderer names of OpenGL implementations that draw on the processor.
bool IsSoftwareOpenGl(const std::string& glRenderer);

// envDriver: SDL_RENDER_DRIVER ("" when unset); asked: the --renderer option ("" or "auto": choose);
// glRenderer: asked only when choosing, the OpenGL renderer's name ("" when there is no OpenGL).
RendererChoice ChooseRenderer(const std::string& envDriver, const std::string& asked,
                              const std::function<std::string()>& glRenderer);

// The OpenGL renderer name of this display, read in a fresh process (`exe --probe-opengl`), so that this
// one never loads the OpenGL driver it may not use. Started early, read when the window opens.
class OpenGlProbe {
 public:
  OpenGlProbe() = default;
  ~OpenGlProbe();
  OpenGlProbe(const OpenGlProbe&) = delete;
  OpenGlProbe& operator=(const OpenGlProbe&) = delete;

  void Start(const std::string& exe);
  // The name, "" when the probe failed or gave no answer within timeoutMs.
  std::string Result(int timeoutMs);

 private:
  int pid_ = -1;
  int fd_ = -1;
};

// What the probe process does: opens a hidden OpenGL window and prints GL_RENDERER; exit code 0 on success.
int RunOpenGlProbe();

}  // namespace tw
