#pragma once
// JSON text written straight into a string, for answers that are written often (the automation dump): no
// document is built. The text is the one a document's compact dump would give with invalid UTF-8 replaced:
// same escapes, same number forms (a float or double as the JSON library writes it, "null" for NaN and
// infinities). Objects keep the order the keys are written in; a writer that stands in for a document writes
// them in the document's (sorted) order.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out) {}

  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  // The name of the next member; a value (or a container) follows.
  JsonWriter& Key(std::string_view name);

  JsonWriter& Null();
  JsonWriter& Bool(bool value);
  JsonWriter& Int(int64_t value);
  JsonWriter& UInt(uint64_t value);
  JsonWriter& Number(double value);
  JsonWriter& String(std::string_view value);
  // An already written JSON value, copied as it stands.
  JsonWriter& Raw(std::string_view json);

  // Room for this many more bytes, for a caller that knows roughly how long its text gets.
  void Reserve(size_t bytes) { out_.reserve(out_.size() + bytes); }

  // A string in quotes with the library's escapes, appended to out.
  static void AppendQuoted(std::string& out, std::string_view value);

 private:
  // Text that needs no escape: printable ASCII without quote or backslash.
  static bool IsPlain(std::string_view text);
  // The comma before a member or an element when it is not the first of its container.
  void BeforeValue();

  std::string& out_;
  std::vector<char> empty_;  // per open container: 1 while nothing is written in it
  bool afterKey_ = false;
};

}  // namespace tw
