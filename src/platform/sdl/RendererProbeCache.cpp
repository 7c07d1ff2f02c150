#include "platform/sdl/RendererProbeCache.h"

#include "platform/DataFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace tw {
namespace fs = std::filesystem;

namespace {

constexpr const char* kHeader = "tilewise renderer probe 1";

// Keeps the key and the name on one line each whatever the environment holds.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

std::string RendererProbeKey(const std::string& machineId, const std::string& display,
                             const std::vector<fs::path>& driverFolders) {
  std::string key = "machine=" + machineId + ";display=" + display;
  for (const auto& folder : driverFolders) {
    std::error_code ec;
    const auto time = fs::last_write_time(folder, ec);
    if (ec) continue;  // a folder this machine does not have
    key += ";" + folder.string() + "=" + std::to_string(static_cast<long long>(time.time_since_epoch().count()));
  }
  return OneLine(key);
}

std::string CurrentRendererProbeKey() {
  std::string machineId;
  std::ifstream("/etc/machine-id") >> machineId;
  // The display the window opens on, as the video driver choice sees it: Wayland first, then X11.
  std::string display = !Env("SDL_VIDEODRIVER").empty() ? "sdl:" + Env("SDL_VIDEODRIVER") + ":" : "";
  if (!Env("WAYLAND_DISPLAY").empty()) display += "wayland:" + Env("WAYLAND_DISPLAY");
  else display += "x11:" + Env("DISPLAY");
  // Settings that make Mesa or the vendor dispatch pick another driver.
  for (const char* name : {"LIBGL_ALWAYS_SOFTWARE", "GALLIUM_DRIVER", "MESA_LOADER_DRIVER_OVERRIDE",
                           "__GLX_VENDOR_LIBRARY_NAME", "__EGL_VENDOR_LIBRARY_FILENAMES"})
    if (!Env(name).empty()) display += std::string(";") + name + "=" + Env(name);
  static const std::vector<fs::path> driverFolders = {
      "/usr/lib/x86_64-linux-gnu/dri", "/usr/lib/aarch64-linux-gnu/dri", "/usr/lib64/dri", "/usr/lib/dri",
      // Vendor drivers (NVIDIA's among them) put their GL libraries here and register with glvnd.
      "/usr/lib/x86_64-linux-gnu", "/usr/lib/aarch64-linux-gnu", "/usr/lib64", "/usr/share/glvnd/egl_vendor.d"};
  return RendererProbeKey(machineId, display, driverFolders);
}

fs::path DefaultRendererProbeCacheFile() {
  const std::string cache = Env("XDG_CACHE_HOME");
  // The base directory convention ignores a relative setting.
  if (!cache.empty() && fs::path(cache).is_absolute()) return fs::path(cache) / "tilewise" / "renderer-probe";
  const std::string home = Env("HOME");
  if (home.empty()) return {};
  return fs::path(home) / ".cache" / "tilewise" / "renderer-probe";
}

RendererProbeCache::RendererProbeCache(fs::path file, std::string key)
    : file_(std::move(file)), key_(OneLine(std::move(key))) {}

std::string RendererProbeCache::Read() const {
  if (file_.empty()) return "";
  std::ifstream in(file_, std::ios::binary);
  std::string header, key, name, rest;
  if (!std::getline(in, header) || header != kHeader) return "";
  if (!std::getline(in, key) || key != key_) return "";
  if (!std::getline(in, name) || name.empty() || name.size() > 512) return "";
  if (std::getline(in, rest) && !rest.empty()) return "";  // more than was written
  return name;
}

void RendererProbeCache::Write(const std::string& glRenderer) const {
  if (file_.empty() || glRenderer.empty()) return;
  try {
    DataFolder folder(file_.parent_path());
    folder.WriteAllText(file_.filename().string(),
                        std::string(kHeader) + "\n" + key_ + "\n" + OneLine(glRenderer) + "\n");
  } catch (const std::exception&) {
    // A read-only or full cache folder: the probe simply runs again at the next start.
  }
}

}  // namespace tw
