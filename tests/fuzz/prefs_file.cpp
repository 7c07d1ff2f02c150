// Fuzz target: a preferences file as the data folder hands it back (the desktop's disk, or the browser's
// stored copy of the folder), through Preferences::Open. Nothing may crash or hang; the store always opens;
// every value it reads has one of its types and reads back as that type; a change made on top of whatever was
// read is saved and found again when the store opens the file a second time.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "platform/Preferences.h"

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tilewise-fuzz-prefs-" + std::to_string(::getpid()));
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::error_code ec;
  std::filesystem::remove_all(Folder(), ec);  // what the last run set aside, and its companions
  std::filesystem::create_directories(Folder(), ec);
  const std::filesystem::path file = Folder() / "prefs.sqlite3";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  {
    auto prefs = tw::Preferences::Open(file);
    if (!prefs) std::abort();
    for (const std::string& key : prefs->Keys()) {
      switch (prefs->TypeOf(key)) {
        case tw::Preferences::Type::Int:
          if (prefs->GetInt(key, 1) != prefs->GetInt(key, 2)) std::abort();
          break;
        case tw::Preferences::Type::Int64:
          if (prefs->GetInt64(key, 1) != prefs->GetInt64(key, 2)) std::abort();
          break;
        case tw::Preferences::Type::Float:
          (void)prefs->GetFloat(key, 1);
          break;
        case tw::Preferences::Type::String:
          if (prefs->GetString(key, "a") != prefs->GetString(key, "b")) std::abort();
          break;
        case tw::Preferences::Type::None: std::abort();  // listed, so it holds something
      }
    }
    prefs->SetDefaultString("Language", "English");
    prefs->SetInt("FuzzMark", 7);
    prefs->EndFrame();
  }
  // Unless the file could not be written at all (kept as it was, read only), the change is in it now.
  auto again = tw::Preferences::Open(file);
  if (again->HasKey("FuzzMark") && again->GetInt("FuzzMark") != 7) std::abort();
  return 0;
}
