#pragma once
// The automation protocol: one JSON object per line in, one JSON answer per line out.
// Independent of the window and of the game: the front end supplies the frame stepping through
// AutomationHost, and each subsystem registers its own commands and dump sections.
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace tw {

class World;

// What the protocol needs from the running game.
class AutomationHost {
 public:
  virtual ~AutomationHost() = default;
  virtual void StepFrames(int n) = 0;         // run n fixed-step frames
  virtual void AdvanceSeconds(double s) = 0;  // run frames until s seconds of game time passed
  virtual World& GetWorld() = 0;
};

// Thrown by commands for a bad request; becomes {"ok":false,"error":message}.
class AutomationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Automation {
 public:
  // A command answers with a JSON object whose fields are added to {"ok":true}; throwing gives an error answer.
  using Command = std::function<nlohmann::json(const nlohmann::json& request)>;

  explicit Automation(AutomationHost& host);

  // Adds (or replaces) a command.
  void Register(const std::string& cmd, Command fn);
  // Adds a field to every "dump" answer. Keys "ok", "id", "frame", "time" and "tree" are taken.
  void RegisterDumpSection(const std::string& key, std::function<nlohmann::json()> fn);

  // The longest request line read; a longer one is answered with an error and skipped.
  static constexpr size_t kMaxLineBytes = size_t{1} << 20;

  // One request line -> one answer. Never throws. Lines nested deeper than 64 levels are refused unread.
  nlohmann::json Handle(const std::string& line);
  // Answers every line of `in` until "quit" or the end of input; returns the exit code.
  int Run(std::istream& in, std::ostream& out);
  // True once a "quit" request was answered.
  bool QuitRequested() const { return quit_; }

  // Typed request arguments for commands: throw AutomationError when absent (without a default) or mistyped.
  static int IntArg(const nlohmann::json& request, const std::string& key);
  static int IntArg(const nlohmann::json& request, const std::string& key, int def);
  static double NumberArg(const nlohmann::json& request, const std::string& key);
  // A number that fits a float (canvas coordinates, volumes); refused beyond float range.
  static float FloatArg(const nlohmann::json& request, const std::string& key);
  static std::string StringArg(const nlohmann::json& request, const std::string& key);
  static bool BoolArg(const nlohmann::json& request, const std::string& key, bool def);

  // An answer line as written by Run: compact, invalid UTF-8 replaced, no newline.
  static std::string Serialize(const nlohmann::json& answer);

 private:
  void RegisterBuiltins();
  nlohmann::json Dump(const nlohmann::json& request);

  AutomationHost& host_;
  std::map<std::string, Command> commands_;
  std::map<std::string, std::function<nlohmann::json()>> sections_;
  bool quit_ = false;
};

}  // namespace tw
