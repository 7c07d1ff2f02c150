/*
 * Appends feedback messages to a file as JSON lines, first cutting long ones between UTF-8
 * letters.
 */
#include "shell/FeedbackFile.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace tw {

std::string FeedbackFile::Path() const {
  return folder_.empty() ? "" : (std::filesystem::path(folder_) / "feedback.jsonl").string();
}

std::string FeedbackFile::CutToLetters(const std::string& text, size_t maxLetters) {
  size_t letters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // A byte that does not continue a letter starts a new one.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      // The first letter too many starts at i, so the cut falls before it: "żółw" cut to 2 letters
      // ends after byte 4.
      if (letters == maxLetters) return text.substr(0, i);
      ++letters;
    }
  }
  return text;
}

bool FeedbackFile::Append(int64_t utcSeconds, int stars, const std::string& text) const {
  if (folder_.empty()) return false;
  const nlohmann::json line = {{"t", utcSeconds}, {"stars", stars}, {"text", CutToLetters(text, kMaxLetters)}};
  std::ofstream out(Path(), std::ios::binary | std::ios::app);
  if (!out) return false;
  // Invalid UTF-8 is replaced instead of throwing, and line breaks in the text are escaped, which
  // keeps a message on one line.
  out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  // Flushed before the stream is tested, so that a failed write shows in the result.
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace tw
