/*
 * Turns command line arguments into an Options value and supplies the texts printed about them.
 * The argc/argv overload copies its arguments into strings and hands them to the vector overload,
 * which walks them once with a single index that the value reader also moves forward. Problems
 * don't stop the walk: each adds a message to the errors list, so one run can report several, and
 * the caller has to look at that list before using the other fields.
 */
#include "app/Options.h"

#include <charconv>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>

namespace tw {
namespace {

// Accepts text only if all of it is a number: "12x" fails because parsing ends before the text
// does, and a number too big for T fails through ec. Signs are refused up front, since from_chars
// would take a minus for a signed T. Go by the result, not by out: "12x" returns false but has
// already stored 12.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  if (text.empty() || text[0] == '+' || text[0] == '-') return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// A window side: positive and small enough for any screen.
bool ParseSide(std::string_view text, int& out) { return ParseNumber(text, out) && out > 0 && out <= 16384; }

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  size_t i = 0;
  while (i < args.size()) {
    std::string name = args[i++];
    std::optional<std::string> inlineValue;
    // Only names with two dashes are split, at the first '=', so "--data-dir=a=b" gives the value
    // "a=b". The value is copied out before resize cuts it off the name.
    if (name.rfind("--", 0) == 0) {
      if (size_t eq = name.find('='); eq != std::string::npos) {
        inlineValue = name.substr(eq + 1);
        name.resize(eq);
      }
    }
    // Takes the option's next value; records an error when it is missing.
    auto value = [&](std::string& out) {
      // The inline value is used up by the first call, so an option with two values goes on to the
      // next argument: "--level=Basic 3" yields "Basic", then "3".
      if (inlineValue) {
        out = *inlineValue;
        inlineValue.reset();
        return true;
      }
      if (i < args.size()) {
        out = args[i++];
        return true;
      }
      o.errors.push_back(name + " needs a value");
      return false;
    };
    auto noValue = [&] {
      if (inlineValue) o.errors.push_back(name + " takes no value");
    };

    std::string v;
    if (name == "--help" || name == "-h") {
      noValue();
      o.help = true;
    } else if (name == "--version") {
      noValue();
      o.version = true;
    } else if (name == "--automate") {
      noValue();
      o.automate = true;
    } else if (name == "--gallery") {
      noValue();
      o.gallery = true;
    } else if (name == "--data-dir") {
      if (value(v)) {
        // "--data-dir=" does supply a value, an empty one, so it gets past value() and has to be
        // caught here; an empty dataDir would mean the default folder.
        if (v.empty()) o.errors.push_back("--data-dir needs a folder");
        else o.dataDir = v;
      }
    } else if (name == "--seed") {
      uint64_t seed = 0;
      if (value(v)) {
        if (ParseNumber(v, seed)) o.seed = seed;
        else o.errors.push_back("--seed needs a non-negative integer, got '" + v + "'");
      }
    } else if (name == "--now") {
      if (value(v)) {
        o.now = DateTime::Parse(v);
        if (!o.now) o.errors.push_back("--now needs YYYY-MM-DDTHH:MM[:SS], got '" + v + "'");
      }
    } else if (name == "--screenshot") {
      if (value(v)) {
        if (const std::string problem = ScreenshotPathProblem(v); !problem.empty())
          o.errors.push_back("--screenshot: " + problem);
        else o.screenshotPath = v;
      }
    } else if (name == "--frames") {
      if (value(v) && !(ParseNumber(v, o.screenshotFrames) && o.screenshotFrames > 0))
        o.errors.push_back("--frames needs a positive integer, got '" + v + "'");
    } else if (name == "--level") {
      std::string number;
      // The category is read before the number, and && stops after a missing category, so that
      // reports one error instead of two.
      if (value(v) && value(number)) {
        if (v.empty()) o.errors.push_back("--level needs a category name");
        if (!(ParseNumber(number, o.levelNumber) && o.levelNumber > 0))
          o.errors.push_back("--level needs a level number from 1, got '" + number + "'");
        o.levelCategory = v;
      }
    } else if (name == "--size") {
      if (value(v)) {
        // "540x960" splits at index 3 into "540" and "960". In "540x" the second part is empty,
        // which ParseNumber refuses, and "540x960x2" fails on "960x2".
        size_t x = v.find_first_of("xX");
        if (x == std::string::npos || !ParseSide(std::string_view(v).substr(0, x), o.width) ||
            !ParseSide(std::string_view(v).substr(x + 1), o.height))
          o.errors.push_back("--size needs WIDTHxHEIGHT, got '" + v + "'");
        else o.sizeGiven = true;
      }
    } else if (name == "--ads") {
      if (value(v)) {
        if (v == "available" || v == "none" || v == "fail-show") o.ads = v;
        else o.errors.push_back("--ads needs available, none or fail-show, got '" + v + "'");
      }
    } else if (name == "--audio-device") {
      o.audioDevice = true;
    } else if (name == "--renderer") {
      if (value(v)) {
        // Checks only the spelling; a well-formed name that matches no driver passes here.
        if (v.empty() || v.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos)
          o.errors.push_back("--renderer needs auto or an SDL render driver name, got '" + v + "'");
        else o.renderer = v;
      }
    } else if (name.empty() || name[0] != '-') {
      o.errors.push_back("unexpected argument '" + name + "'");
    } else {
      o.errors.push_back("unknown option '" + name + "'");
    }
  }
  return o;
}

// The empty check has to come first, because back() needs at least one character.
std::string ScreenshotPathProblem(const std::string& path) {
  namespace fs = std::filesystem;
  if (path.empty()) return "needs a file";
  if (path.find('\0') != std::string::npos) return "the path contains a NUL byte";
  // With an error code, status doesn't throw. A missing target, or one whose status can't be read,
  // counts as not existing and passes this test. Links are followed, so a link to a device is
  // refused.
  std::error_code ec;
  const fs::file_status target = fs::status(path, ec);
  if (fs::exists(target) && !fs::is_regular_file(target))
    return "\"" + path + "\" exists and is not a regular file";
  // Existing folders were refused above; this catches a path such as "shots/" where no such folder
  // exists yet.
  if (path.back() == '/') return "\"" + path + "\" names a folder";
  return "";
}

Options ParseOptions(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ParseOptions(args);
}

// The defaults quoted here, such as 30 frames and 540x960, are plain text repeating the initial
// values in Options, so change both together.
std::string Usage() {
  return "Usage: tilewise [options]\n"
         "\n"
         "  --data-dir DIR          keep preferences and saved games in DIR\n"
         "                          (default: $TILEWISE_DATA_DIR, $XDG_DATA_HOME/tilewise or\n"
         "                          ~/.local/share/tilewise)\n"
         "  --seed N                seed of the random source, for runs that must repeat\n"
         "                          (default: a new seed from the system every run)\n"
         "  --now YYYY-MM-DDTHH:MM[:SS]\n"
         "                          start a virtual clock at this local time\n"
         "  --automate              run headless, reading JSON commands from stdin and\n"
         "                          answering on stdout (see docs/automation.md)\n"
         "  --gallery               show the gallery of pages and panels\n"
         "  --screenshot PATH       run headless, save a PNG of the screen to PATH and exit\n"
         "  --frames N              frames to run before the screenshot (default 30)\n"
         "  --level CATEGORY N      open level N of CATEGORY directly\n"
         "  --size WxH              window or screenshot size in pixels (default 540x960)\n"
         "  --ads MODE              sponsored breaks this run: available, none or fail-show\n"
         "  --audio-device          headless runs play through the audio device, in step with\n"
         "                          game time (e.g. SDL's disk driver records it)\n"
         "  --renderer NAME         the window's renderer: auto (default), software, opengl,\n"
         "                          opengles2, ... (SDL_RENDER_DRIVER wins over it)\n"
         "  --version               print the version and exit\n"
         "  -h, --help              show this help\n";
}

std::string VersionText() { return std::string("tilewise ") + TILEWISE_VERSION; }

}  // namespace tw
