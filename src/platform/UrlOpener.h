#pragma once
// Opens a web address outside the game (the system's browser or store). The headless backend only records
// what was asked, for tests and the automation dump.
#include <string>
#include <vector>

namespace tw {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Opens an http or https address; false (and nothing opened) for any other address or when it failed.
  virtual bool Open(const std::string& url) = 0;
  // Whether the address may leave the game: plain http(s), no control characters.
  static bool IsWebAddress(const std::string& url);
};

class RecordingUrlOpener : public UrlOpener {
 public:
  bool Open(const std::string& url) override;
  std::vector<std::string> opened;
  bool opens = true;  // false: every address fails to open, as on a machine with no browser
};

}  // namespace tw
