#pragma once
// The command line of the `tilewise` executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"

namespace tw {

struct Options {
  std::string dataDir;                 // --data-dir DIR (empty: the default folder)
  std::optional<uint64_t> seed;        // --seed N (none: the system's source of randomness picks one)
  std::optional<DateTime> now;         // --now YYYY-MM-DDTHH:MM[:SS]: start the virtual clock there
  bool automate = false;               // --automate: headless, JSON lines on stdin/stdout
  bool gallery = false;                // --gallery
  std::string screenshotPath;          // --screenshot PATH
  int screenshotFrames = 30;           // --frames N: frames to run before the screenshot
  std::string levelCategory;           // --level CATEGORY N
  int levelNumber = 0;
  int width = 540, height = 960;       // --size WxH
  bool sizeGiven = false;              // --size was given: it wins over the window's remembered size
  std::string ads;                     // --ads available|none|fail-show: sponsored breaks for this run
  bool audioDevice = false;            // --audio-device: headless runs play through the audio device too
  std::string renderer = "auto";       // --renderer auto|software|opengl|...: the window's SDL renderer
  bool help = false;                   // --help / -h
  bool version = false;                // --version
  std::vector<std::string> errors;     // one message per unknown or malformed option
};

// Parses the arguments after the program name. Both "--opt value" and "--opt=value" are accepted.
Options ParseOptions(const std::vector<std::string>& args);
Options ParseOptions(int argc, char** argv);

// Why a screenshot may not be written at path (empty when it may): a NUL byte in it, an empty name, or an
// existing target that is not a regular file (a device, a folder, a pipe). The game writes where it is told
// otherwise; the write itself goes through a temporary file beside the target.
std::string ScreenshotPathProblem(const std::string& path);

// The help text printed by --help and after option errors.
std::string Usage();

// What --version prints: "tilewise <version>" (the version is the project's, set in CMakeLists.txt).
std::string VersionText();

}  // namespace tw
