#pragma once
// Running the analytics report tool as a user does, and reading its chart back with a PNG reader of its own
// (SDL_image), so that a fault in the tool's encoder cannot hide behind the same fault in the check.
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace tw::test {

struct ToolRun {
  int exitCode = -1;
  std::string output;  // standard output and error, interleaved
};

inline ToolRun RunTool(std::vector<std::string> args) {
  ToolRun run;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return run;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], 1);
    dup2(pipeFds[1], 2);
    close(pipeFds[0]);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipeFds[1]);
  char buffer[4096];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, static_cast<size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  return run;
}

struct DecodedPicture {
  bool ok = false;
  int width = 0, height = 0;
  std::set<std::tuple<int, int, int>> colors;
};

inline DecodedPicture DecodePng(const std::string& path) {
  DecodedPicture picture;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return picture;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  if (!rgb) return picture;
  picture.ok = true;
  picture.width = rgb->w;
  picture.height = rgb->h;
  for (int y = 0; y < rgb->h; ++y) {
    const auto* row = static_cast<const unsigned char*>(rgb->pixels) + y * rgb->pitch;
    for (int x = 0; x < rgb->w; ++x) picture.colors.emplace(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
  }
  SDL_FreeSurface(rgb);
  return picture;
}

}  // namespace tw::test
