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

class JsonWriter;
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
  // The same for a field that writes its JSON text itself (no document is built for it).
  void RegisterDumpWriter(const std::string& key, std::function<void(JsonWriter&)> fn);

  // The longest request line read; a longer one is answered with an error and skipped.
  static constexpr size_t kMaxLineBytes = size_t{1} << 20;

  // One request line -> its answer line as Run writes it (without the newline). Never throws. Lines nested
  // deeper than 64 levels are refused unread.
  std::string Answer(const std::string& line);
  // The same answer as a document.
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
  // An answer's fields as JSON texts by key; written in key order, as a document would be.
  using Fields = std::map<std::string, std::string>;
  // A dump field: one of the two is set.
  struct Section {
    std::function<nlohmann::json()> document;
    std::function<void(JsonWriter&)> writer;
  };

  void RegisterBuiltins();
  void CheckSectionKey(const std::string& key) const;
  // The "dump" answer's fields, "ok" included, assembled as text: the dump is asked for after every move.
  Fields Dump(const nlohmann::json& request);
  static std::string Join(const Fields& fields);

  AutomationHost& host_;
  std::map<std::string, Command> commands_;
  std::map<std::string, Section> sections_;
  bool quit_ = false;
};

}  // namespace tw
