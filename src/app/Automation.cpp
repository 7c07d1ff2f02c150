/*
 * Turns request lines into answer lines. Run reads a bounded line, Answer parses it, finds the
 * command in a table and wraps its result or its exception as JSON, and the line is written and
 * flushed before the next is read. A "dump" takes its own path: Dump collects each field as
 * finished JSON text and Join strings them together, so no document of the whole scene is built.
 * The argument readers throw AutomationError, which Answer turns into an error answer, so commands
 * need no error handling of their own.
 */
#include "app/Automation.h"

#include <cmath>
#include <istream>
#include <limits>
#include <optional>
#include <ostream>

#include <nlohmann/json.hpp>

#include "platform/Preferences.h"
#include "platform/SceneObject.h"
#include "platform/base/JsonLimits.h"
#include "platform/base/JsonWriter.h"
#include "platform/World.h"

namespace tw {
using nlohmann::json;

namespace {

// Bounds that keep one request from stalling the session: ten minutes of game time at the fixed step. A client
// that wants longer sends more requests, and gets an answer (and a chance to stop) between them.
constexpr int kMaxFrames = 36'000;
constexpr double kMaxSeconds = 600;
// Error texts quote parts of the request; a huge request must not come back whole.
constexpr size_t kMaxErrorBytes = 300;
// Shorter than the cap on the whole message, so the closing quote after a long command name still
// fits.
constexpr size_t kMaxQuotedName = 64;

// At most max bytes of text, cut at a character boundary, with "..." when cut.
std::string Capped(const std::string& text, size_t max) {
  if (text.size() <= max) return text;
  // text[end] is the first byte left out. While it is a UTF-8 continuation byte (10xxxxxx),
  // cutting there would split a character, so the cut moves back: with a two-byte character on
  // bytes 299 and 300 and max 300, 299 bytes stay. The dots come on top of max.
  size_t end = max;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end) + "...";
}

json Error(const std::string& message) { return {{"ok", false}, {"error", Capped(message, kMaxErrorBytes)}}; }

// {"active","children","name","on"}; children only when there are any.
void Tree(JsonWriter& out, const SceneObject& object, bool parentActive) {
  // "on" is the object's own switch, "active" also needs every ancestor on: a child that is on
  // under a parent that is off gives "on" true and "active" false. Keys are written in
  // alphabetical order.
  const bool active = parentActive && object.ActiveSelf();
  out.BeginObject().Key("active").Bool(active);
  if (!object.Children().empty()) {
    out.Key("children").BeginArray();
    for (const auto& child : object.Children()) Tree(out, *child, active);
    out.EndArray();
  }
  out.Key("name").String(object.Name()).Key("on").Bool(object.ActiveSelf()).EndObject();
}

const char* TypeName(Preferences::Type type) {
  switch (type) {
    case Preferences::Type::Int: return "int";
    case Preferences::Type::Int64: return "int64";
    case Preferences::Type::Float: return "float";
    case Preferences::Type::String: return "string";
    case Preferences::Type::None: break;
  }
  return "none";
}

// The type has to be the one TypeOf gave for this key, since it alone picks the getter. None gives
// a JSON null.
json PrefValue(const Preferences& prefs, const std::string& key, Preferences::Type type) {
  switch (type) {
    case Preferences::Type::Int: return prefs.GetInt(key);
    case Preferences::Type::Int64: return prefs.GetInt64(key);
    case Preferences::Type::Float: return prefs.GetFloat(key);
    case Preferences::Type::String: return prefs.GetString(key);
    case Preferences::Type::None: break;
  }
  return nullptr;
}

// The reference points into the request, so it is valid only as long as the request is.
const json& Field(const json& request, const std::string& key) {
  auto it = request.find(key);
  if (it == request.end()) throw AutomationError("missing \"" + key + "\"");
  return *it;
}

}  // namespace

// Built-ins go in first, so a later Register under the same name replaces them; "dump" is the
// exception, as Answer picks it out before looking at the table.
Automation::Automation(AutomationHost& host) : host_(host) { RegisterBuiltins(); }

void Automation::Register(const std::string& cmd, Command fn) { commands_[cmd] = std::move(fn); }

// Sections share one map with the fields that Dump and Answer fill themselves, so a section under
// one of these names would overwrite a fixed field or be overwritten by it.
void Automation::CheckSectionKey(const std::string& key) const {
  if (key == "ok" || key == "id" || key == "frame" || key == "time" || key == "tree")
    throw std::invalid_argument("dump section name \"" + key + "\" is taken");
}

void Automation::RegisterDumpSection(const std::string& key, std::function<json()> fn) {
  CheckSectionKey(key);
  // Replaces an earlier section of either kind under the key, and leaves the other function empty:
  // Dump tells the kinds apart by whether writer is set.
  sections_[key] = Section{std::move(fn), {}};
}

void Automation::RegisterDumpWriter(const std::string& key, std::function<void(JsonWriter&)> fn) {
  CheckSectionKey(key);
  sections_[key] = Section{{}, std::move(fn)};
}

// Goes through the text, so direct callers get what a client would read. Parsing is told not to
// throw.
json Automation::Handle(const std::string& line) { return json::parse(Answer(line), nullptr, false); }

std::string Automation::Answer(const std::string& line) {
  // Bounded before anything walks it: answering copies "id", and copies recurse.
  std::string problem;
  const json request = ParseBoundedJson(line, kJsonMaxDepth, kMaxLineBytes, &problem);
  if (request.is_discarded()) return Serialize(Error("malformed JSON: " + problem));
  if (!request.is_object()) return Serialize(Error("a request must be a JSON object"));

  json answer;
  auto cmd = request.find("cmd");
  // Looked up before the command runs, so that error answers carry the id too. The two returns
  // above have no object to take one from.
  const auto id = request.find("id");
  if (cmd == request.end() || !cmd->is_string()) {
    answer = Error("a request needs \"cmd\" as a string");
  } else if (*cmd == "dump") {
    try {
      // A successful dump leaves here as text; a failed one falls through to the common end, which
      // adds the id. Fields hold JSON texts, hence the id is serialized before it goes in.
      Fields fields = Dump(request);
      if (id != request.end()) fields["id"] = Serialize(*id);
      return Join(fields);
    } catch (const std::exception& e) {
      answer = Error(e.what());
    } catch (...) {
      answer = Error("command failed");
    }
  } else if (auto it = commands_.find(cmd->get<std::string>()); it == commands_.end()) {
    answer = Error("unknown command \"" + Capped(cmd->get<std::string>(), kMaxQuotedName) + "\"");
  } else {
    try {
      json result = it->second(request);
      answer = {{"ok", true}};
      if (result.is_object()) {
        // The protocol owns "ok" and "id": a command returning {"ok":false,"x":1} is still
        // answered with "ok" true and "x" 1. Failure is reported by throwing.
        for (auto& [k, v] : result.items())
          if (k != "ok" && k != "id") answer[k] = v;
      } else if (!result.is_null()) {
        // A bare value such as 5 becomes "result":5; a null result leaves just {"ok":true}.
        answer["result"] = std::move(result);
      }
    } catch (const std::exception& e) {
      answer = Error(e.what());
    } catch (...) {
      answer = Error("command failed");
    }
  }
  if (id != request.end()) answer["id"] = *id;
  return Serialize(answer);
}

std::string Automation::Join(const Fields& fields) {
  // Two braces, and per field two quotes, a colon and a comma. For {"ok":true} that is 2 + 2 + 4 +
  // 4 = 12, one more than needed as the last field has no comma. Escapes in a key may still make
  // the line grow.
  size_t size = 2;
  for (const auto& [key, text] : fields) size += key.size() + text.size() + 4;
  std::string line;
  line.reserve(size);
  line += '{';
  for (const auto& [key, text] : fields) {
    // Longer than the opening brace means a field is already there.
    if (line.size() > 1) line += ',';
    JsonWriter::AppendQuoted(line, key);
    line += ':';
    line += text;
  }
  line += '}';
  return line;
}

namespace {

// Reads one line without its '\n' (and a trailing '\r'), keeping at most max bytes; the rest of a longer line
// is read past and dropped. False at the end of input with nothing read.
bool ReadBoundedLine(std::istream& in, std::string& line, size_t max, bool& tooLong) {
  line.clear();
  tooLong = false;
  std::streambuf* buf = in.rdbuf();
  if (!buf) return false;
  bool any = false;
  for (;;) {
    // Kept as an int: as a char, byte 0xFF could not be told from the end of input. Reading the
    // buffer directly leaves the stream's state alone, so the end is marked by hand below.
    const int c = buf->sbumpc();
    if (c == std::char_traits<char>::eof()) break;
    // Tells an empty line, which is returned as such, from the end of input. A last line without a
    // newline still counts as a line.
    any = true;
    if (c == '\n') break;
    // One byte more than the limit is kept, so that a '\r' right after the limit is not taken for content.
    if (line.size() <= max) line.push_back(static_cast<char>(c));
    else tooLong = true;
  }
  if (!any) {
    in.setstate(std::ios::eofbit);
    return false;
  }
  // Exactly max bytes plus '\r' shrink back to max and pass; max + 1 bytes of content stay over
  // the limit and are caught by the next check.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > max) tooLong = true;
  return true;
}

}  // namespace

int Automation::Run(std::istream& in, std::ostream& out) {
  std::string line;
  bool tooLong = false;
  // quit_ is tested before the read, so the answer to "quit" is already out and no further line is
  // waited for.
  while (!quit_ && ReadBoundedLine(in, line, kMaxLineBytes, tooLong)) {
    if (tooLong) {
      out << Serialize(Error("request line longer than " + std::to_string(kMaxLineBytes) + " bytes; skipped"))
          << '\n' << std::flush;
      // Nobody can receive answers any more, so the session ends with a failure code.
      if (!out) return 1;
      continue;
    }
    // Blank lines get no answer, so a client must not count one for them.
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    const std::string answer = Answer(line);
    // What an answer shows is on disk before the answer goes: a kill after it loses none of it.
    if (Preferences* prefs = host_.GetWorld().GetServices().prefs) prefs->Flush();
    out << answer << '\n' << std::flush;
    if (!out) return 1;
  }
  return 0;
}

std::string Automation::Serialize(const json& answer) {
  // Without the replace handler dump() throws on invalid UTF-8, and Answer serializes outside its
  // try blocks. No indent keeps the answer on one line.
  return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

int Automation::IntArg(const json& request, const std::string& key) {
  const json& v = Field(request, key);
  // Goes by how the number was written: 2 passes, 2.0 is a float and is refused.
  if (!v.is_number_integer()) throw AutomationError("\"" + key + "\" must be an integer");
  // JSON integers reach 64 bits, and a plain get<int>() would narrow them silently.
  const std::optional<int> n = ExactInt32(v);
  if (!n) throw AutomationError("\"" + key + "\" is out of range");
  return *n;
}

int Automation::IntArg(const json& request, const std::string& key, int def) {
  // The default stands in for an absent key alone; a present null or text still throws.
  return request.contains(key) ? IntArg(request, key) : def;
}

double Automation::NumberArg(const json& request, const std::string& key) {
  const json& v = Field(request, key);
  if (!v.is_number()) throw AutomationError("\"" + key + "\" must be a number");
  return v.get<double>();
}

float Automation::FloatArg(const json& request, const std::string& key) {
  const double v = NumberArg(request, key);
  // Checked before the cast, because converting a double beyond float's range is undefined
  // behaviour.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
    throw AutomationError("\"" + key + "\" is out of range");
  return static_cast<float>(v);
}

std::string Automation::StringArg(const json& request, const std::string& key) {
  const json& v = Field(request, key);
  if (!v.is_string()) throw AutomationError("\"" + key + "\" must be a string");
  return v.get<std::string>();
}

bool Automation::BoolArg(const json& request, const std::string& key, bool def) {
  auto it = request.find(key);
  if (it == request.end()) return def;
  if (!it->is_boolean()) throw AutomationError("\"" + key + "\" must be true or false");
  return it->get<bool>();
}

void Automation::RegisterBuiltins() {
  // Both helpers ask the host for the world on each call and are copied into the commands, so they
  // outlive this method.
  auto clockFields = [this] {
    World& world = host_.GetWorld();
    return json{{"frame", world.FrameCount()}, {"time", world.Time()}};
  };
  auto prefs = [this]() -> Preferences& {
    Preferences* p = host_.GetWorld().GetServices().prefs;
    if (!p) throw AutomationError("no preferences store");
    return *p;
  };

  Register("step", [this, clockFields](const json& req) {
    int frames = IntArg(req, "frames", 1);
    // Zero is allowed: it steps nothing and just reads the clock.
    if (frames < 0 || frames > kMaxFrames)
      throw AutomationError("\"frames\" must be 0 to " + std::to_string(kMaxFrames) +
                            " (ten minutes of game time per request; send more requests for longer)");
    host_.StepFrames(frames);
    return clockFields();
  });

  Register("advance", [this, clockFields](const json& req) {
    double seconds = NumberArg(req, "seconds");
    if (!std::isfinite(seconds) || seconds < 0 || seconds > kMaxSeconds)
      throw AutomationError("\"seconds\" must be 0 to " + std::to_string(static_cast<int>(kMaxSeconds)) +
                            " (ten minutes of game time per request; send more requests for longer)");
    host_.AdvanceSeconds(seconds);
    return clockFields();
  });

  Register("pref_get", [prefs](const json& req) {
    std::string key = StringArg(req, "key");
    Preferences& p = prefs();
    Preferences::Type type = p.TypeOf(key);
    json answer = {{"key", key}, {"present", type != Preferences::Type::None}};
    if (type != Preferences::Type::None) {
      answer["type"] = TypeName(type);
      answer["value"] = PrefValue(p, key, type);
    }
    return answer;
  });

  Register("pref_set", [prefs](const json& req) {
    std::string key = StringArg(req, "key");
    int given = 0;
    // Counted before the store is touched, so a request with both "int" and "string" gives 2 and
    // changes nothing.
    for (const char* field : {"int", "int64", "float", "string"}) given += req.contains(field) ? 1 : 0;
    if (given != 1) throw AutomationError("pref_set needs exactly one of \"int\", \"int64\", \"float\", \"string\"");
    Preferences& p = prefs();
    if (req.contains("int")) {
      p.SetInt(key, IntArg(req, "int"));
    } else if (req.contains("int64")) {
      const json& v = req["int64"];
      // The parser keeps non-negative integers as unsigned, so 9223372036854775808 passes the
      // first test; get<int64_t>() would wrap it to a negative number, hence the upper bound.
      if (!v.is_number_integer() ||
          (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())))
        throw AutomationError("\"int64\" must be a 64-bit integer");
      p.SetInt64(key, v.get<int64_t>());
    } else if (req.contains("float")) {
      p.SetFloat(key, FloatArg(req, "float"));
    } else {
      p.SetString(key, StringArg(req, "string"));
    }
    return json{{"key", key}};
  });

  Register("pref_list", [prefs](const json&) {
    Preferences& p = prefs();
    json all = json::object();
    for (const std::string& key : p.Keys()) {
      Preferences::Type type = p.TypeOf(key);
      all[key] = {{"type", TypeName(type)}, {"value", PrefValue(p, key, type)}};
    }
    return json{{"prefs", std::move(all)}};
  });

  // Answered as text (see Answer); the entry lists the command and serves direct callers.
  Register("dump", [this](const json& req) { return json::parse(Join(Dump(req)), nullptr, false); });

  Register("commands", [this](const json&) {
    json names = json::array();
    // The map is ordered, so the names come out sorted.
    for (const auto& [name, fn] : commands_) names.push_back(name);
    return json{{"commands", std::move(names)}};
  });

  Register("quit", [this](const json&) {
    // Just a flag: Run still writes this answer before its loop ends.
    quit_ = true;
    return json::object();
  });
}

Automation::Fields Automation::Dump(const json& request) {
  World& world = host_.GetWorld();
  const SceneObject* top = &world.Root();
  if (request.contains("path")) {
    std::string path = StringArg(request, "path");
    top = world.Root().Find(path);
    if (!top) throw AutomationError("no object at \"" + path + "\"");
  }
  // A dump from a path starts below the root, so the state of the ancestors is asked for here;
  // "active" then reads the same as in a full dump.
  const bool parentActive = top->Parent() ? top->Parent()->ActiveInHierarchy() : true;
  Fields fields;
  fields["ok"] = "true";
  JsonWriter(fields["frame"]).UInt(world.FrameCount());
  JsonWriter(fields["time"]).Number(world.Time());
  std::string& tree = fields["tree"];
  tree.reserve(1 << 12);
  {
    JsonWriter out(tree);
    Tree(out, *top, parentActive);
  }
  // An exception from one section stays in that section's field, so the rest of the dump still
  // arrives with "ok" true.
  for (const auto& [key, section] : sections_) {
    std::string& text = fields[key];
    try {
      if (section.writer) {
        JsonWriter out(text);
        section.writer(out);
      } else {
        text = Serialize(section.document());
      }
    } catch (const std::exception& e) {
      // A writer may have stopped half-way: the field is the error alone.
      text.clear();
      JsonWriter(text).BeginObject().Key("error").String(e.what()).EndObject();
    }
  }
  return fields;
}

}  // namespace tw
