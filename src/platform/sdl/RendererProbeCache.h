#pragma once
// The OpenGL renderer name that the probe process found, kept per machine in the player's cache folder, so
// that a start on the same machine, display and graphics driver need not spawn the probe again. The key holds
// everything that decides the answer; when any of it changes the probe runs again and the file is rewritten.
#include <filesystem>
#include <string>
#include <vector>

namespace tw {

// What decides the probe's answer, as one line: the machine id, the display kind and name, the environment
// settings that steer OpenGL, and the modification times of the graphics driver folders that exist (they
// change when a driver is installed, removed or replaced).
std::string RendererProbeKey(const std::string& machineId, const std::string& display,
                             const std::vector<std::filesystem::path>& driverFolders);

// The key of this machine and display, read from /etc/machine-id, the environment and the usual driver folders.
std::string CurrentRendererProbeKey();

// ${XDG_CACHE_HOME:-~/.cache}/tilewise/renderer-probe; empty when neither is known.
std::filesystem::path DefaultRendererProbeCacheFile();

class RendererProbeCache {
 public:
  RendererProbeCache(std::filesystem::path file, std::string key);

  // The cached renderer name, "" when the file is missing, malformed or written under another key.
  std::string Read() const;
  // Replaces the file atomically; a failure only means the probe runs again next time.
  void Write(const std::string& glRenderer) const;

 private:
  std::filesystem::path file_;
  std::string key_;
};

}  // namespace tw
