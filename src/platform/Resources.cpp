/*
 * Turns resource names into files below root_ and reads text from them. LoadText and FindFile both
 * pass the name through IsSafePath before they build a file path, and a refused name is logged
 * through Printable and then reported like a missing one. A file that is merely absent gives an
 * empty result without a log line, so callers decide whether that matters.
 */
#include "platform/Resources.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/Log.h"

namespace tw {
namespace {

// The path as one printable log line, whatever bytes it holds.
std::string Printable(std::string_view path) {
  std::string out = "\"";
  for (unsigned char c : path) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7f) {
      static const char* hex = "0123456789abcdef";
      out += "\\x";
      // The high four bits come first: byte 0x1f is written as \x1f.
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

void Refuse(std::string_view path) { LogWarning("resources", "refused unsafe path " + Printable(path)); }

bool IsRegularFile(const std::filesystem::path& p) {
  // With an error code the check does not throw; a path that cannot be examined counts as no file.
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

bool Resources::IsSafePath(std::string_view path) {
  if (path.empty()) return false;
  if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) return false;
  // "C:..." would name a drive on some systems; no resource starts that way.
  if (path.size() >= 2 && path[1] == ':' &&
      ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')))
    return false;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    std::string_view segment = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
    // An empty segment also covers a leading "/" (absolute) and a trailing one.
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
  if (!IsSafePath(path)) {
    Refuse(path);
    return std::nullopt;
  }
  for (const char* ext : {".json", ".txt"}) {
    std::filesystem::path file = root_ / (std::string(path) + ext);
    if (!IsRegularFile(file)) continue;
    std::ifstream in(file, std::ios::binary);
    if (!in) continue;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) continue;
    // An empty file gives an empty string, which callers can tell apart from the nullopt of a
    // missing one.
    return std::move(text).str();
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> Resources::FindFile(std::string_view path, std::string_view extension) const {
  // The extension is joined on after the path check, so a separator in it could add segments
  // nobody checked. The explicit length 3 keeps the NUL in the searched set.
  if (!IsSafePath(path) || extension.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
    Refuse(std::string(path) + std::string(extension));
    return std::nullopt;
  }
  std::filesystem::path file = root_ / (std::string(path) + std::string(extension));
  if (!IsRegularFile(file)) return std::nullopt;
  return file;
}

// Stepping back 4 characters is enough, as a newly joined match must straddle the cut. In
// ".js.jsonon" the cut at 3 leaves ".json", which the search from 0 then finds, so the result is
// empty.
std::string StripJson(std::string path) {
  static constexpr std::string_view kJson = ".json";
  // Re-scan a little before each cut: removing one occurrence can join the text around it into another.
  for (size_t at = path.find(kJson); at != std::string::npos;
       at = path.find(kJson, at >= kJson.size() - 1 ? at - (kJson.size() - 1) : 0))
    path.erase(at, kJson.size());
  return path;
}

}  // namespace tw
