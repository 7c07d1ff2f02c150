#pragma once
// Where the rating panel's feedback goes: one JSON line per message (time, stars, text) appended to
// "feedback.jsonl" in the data folder. There is no server to send it to.
#include <cstdint>
#include <string>

namespace tw {

class FeedbackFile {
 public:
  static constexpr size_t kMaxLetters = 2000;

  explicit FeedbackFile(std::string folder) : folder_(std::move(folder)) {}
  // Appends the message (cut to kMaxLetters code points); false when it could not be written.
  bool Append(int64_t utcSeconds, int stars, const std::string& text) const;
  std::string Path() const;
  // The text cut to at most maxLetters code points, never inside a letter.
  static std::string CutToLetters(const std::string& text, size_t maxLetters);

 private:
  std::string folder_;
};

}  // namespace tw
