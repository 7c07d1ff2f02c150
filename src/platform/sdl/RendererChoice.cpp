/*
 * Decides which SDL render driver to ask for, and finds the OpenGL renderer's name in a child
 * process. Start spawns the executable with its stdout on a pipe, RunOpenGlProbe is the child's
 * side and prints one line, and Result collects that line and ends the child. ChooseRenderer takes
 * the name through a callback, which it calls only when neither the environment nor the option has
 * settled the matter.
 */
#include "platform/sdl/RendererChoice.h"

#include "platform/sdl/SystemLibraries.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

extern char** environ;

namespace tw {

bool IsSoftwareOpenGl(const std::string& glRenderer) {
  // Lower-cased so that the substring search ignores case: "SwiftShader Device" matches
  // "swiftshader".
  std::string name = glRenderer;
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* software : {"llvmpipe", "softpipe", "swiftshader", "software rasterizer", "swrast"})
    if (name.find(software) != std::string::npos) return true;
  return false;
}

RendererChoice ChooseRenderer(const std::string& envDriver, const std::string& asked,
                              const std::function<std::string()>& glRenderer) {
  if (!envDriver.empty()) return {envDriver, "SDL_RENDER_DRIVER"};
  if (!asked.empty() && asked != "auto") return {asked, "--renderer"};
  const std::string gl = glRenderer ? glRenderer() : "";
  if (gl.empty()) return {"", "no OpenGL renderer name found"};
  if (IsSoftwareOpenGl(gl)) return {"software", "OpenGL draws on the processor (" + gl + ")"};
  return {"", "OpenGL renderer " + gl};
}

OpenGlProbe::~OpenGlProbe() {
  if (fd_ >= 0) ::close(fd_);
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

void OpenGlProbe::Start(const std::string& exe) {
  int fds[2];
  // Close-on-exec keeps both pipe ends out of the child, except the copy that dup2 makes as its
  // stdout. With the parent's write end closed too, the child's exit gives Result its end of file.
  if (::pipe2(fds, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(exe.c_str()), const_cast<char*>("--probe-opengl"), nullptr};
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (rc != 0) {
    ::close(fds[0]);
    return;
  }
  pid_ = pid;
  fd_ = fds[0];
}

std::string OpenGlProbe::Result(int timeoutMs) {
  std::string out;
  // One deadline covers all the reads, so a child that trickles output cannot extend the wait. A
  // timeout of 0 or less skips reading altogether.
  const auto deadline = SDL_GetTicks64() + static_cast<Uint64>(std::max(0, timeoutMs));
  while (fd_ >= 0) {
    const Uint64 now = SDL_GetTicks64();
    if (now >= deadline) break;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(deadline - now)) <= 0) break;
    char buf[256];
    const ssize_t n = ::read(fd_, buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
    if (out.size() > 4096) break;
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);  // done or too slow: either way it has nothing more to say
    ::waitpid(pid_, nullptr, 0);
    // With both members back at -1, a second call returns "" and the destructor has nothing left
    // to kill.
    pid_ = -1;
  }
  // Only a finished line counts: "llvmpi" cut off by the deadline has no newline and gives "".
  const size_t end = out.find('\n');
  return end == std::string::npos ? std::string() : out.substr(0, end);
}

int RunOpenGlProbe() {
  ChooseVideoDriver();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  int rc = 1;
  SDL_Window* window = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (context) {
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(kGlRenderer) : nullptr;
    if (name) {
      // Printed while the context still exists, since the string belongs to it.
      std::printf("%s\n", reinterpret_cast<const char*>(name));
      rc = 0;
    }
    SDL_GL_DeleteContext(context);
  }
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  std::fflush(stdout);
  return rc;
}

}  // namespace tw
