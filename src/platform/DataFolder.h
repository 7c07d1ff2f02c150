#pragma once
// The game's private, writable data folder (saved game, written solution files, preferences database).
#include <filesystem>
#include <fstream>
#include <string>

namespace tw {

class DataFolder {
 public:
  // Creates the folder when missing.
  explicit DataFolder(std::filesystem::path dir);

  // The folder given by --data-dir, else $TILEWISE_DATA_DIR, else $XDG_DATA_HOME/tilewise, else
  // ~/.local/share/tilewise. An empty override means "not given".
  static std::filesystem::path DefaultDir(const std::string& commandLineOverride = "");

  std::string Path() const { return dir_.string(); }
  // File arguments are either absolute paths inside the folder (as built from Path()) or names relative to it.
  bool Exists(const std::string& file) const;
  // The whole text; throws std::runtime_error when the file cannot be read.
  std::string ReadAllText(const std::string& file) const;
  // Replaces the file atomically: writes a temp file beside it, flushes it to disk, renames it over the old
  // one. A crash leaves the old file or the new one, never half of one. Throws on failure.
  void WriteAllText(const std::string& file, const std::string& text) const;
  // A new empty file opened for writing bytes.
  std::ofstream Create(const std::string& file) const;
  void Delete(const std::string& file) const;

 private:
  std::filesystem::path Resolve(const std::string& file) const;
  std::filesystem::path dir_;
};

}  // namespace tw
