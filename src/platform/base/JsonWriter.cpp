/*
 * Builds JSON text by appending to one string and places the commas itself. A stack holds one flag
 * per open object or array, 1 until its first element, and keys and values alike pass through
 * BeforeValue, which reads the top flag. A key sets afterKey_, so the value after it takes no
 * comma. Correct nesting is left to the caller: keys and values must alternate inside an object,
 * and an End needs its matching Begin.
 */
#include "platform/base/JsonWriter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

namespace tw {

void JsonWriter::BeforeValue() {
  // The key has already written any comma: in {"a":1,"b":2} it comes from Key("b"), not from the
  // 2.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!empty_.empty()) {
    if (!empty_.back()) out_ += ',';
    empty_.back() = 0;
  }
}

JsonWriter& JsonWriter::BeginObject() {
  // Must come before the push, since the new object is an element of its parent; otherwise its own
  // flag could be cleared and a comma put before its first key.
  BeforeValue();
  out_ += '{';
  empty_.push_back(1);
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  out_ += '}';
  empty_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::BeginArray() {
  BeforeValue();
  out_ += '[';
  empty_.push_back(1);
  return *this;
}

JsonWriter& JsonWriter::EndArray() {
  out_ += ']';
  empty_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view name) {
  BeforeValue();
  if (IsPlain(name)) {
    // The common case in one copy: "name":
    const size_t at = out_.size();
    // Room for two quotes and the colon: the name id grows the string by 5.
    out_.resize(at + name.size() + 3);
    char* p = out_.data() + at;
    *p++ = '"';
    std::memcpy(p, name.data(), name.size());
    p += name.size();
    *p++ = '"';
    *p = ':';
  } else {
    AppendQuoted(out_, name);
    out_ += ':';
  }
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::Null() {
  BeforeValue();
  out_ += "null";
  return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
  BeforeValue();
  out_ += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::Int(int64_t value) {
  BeforeValue();
  // Large enough for any 64-bit value, as the longest takes 20 characters, so the result needs no
  // error check.
  std::array<char, 24> buf;
  char* end = std::to_chars(buf.data(), buf.data() + buf.size(), value).ptr;
  out_.append(buf.data(), end);
  return *this;
}

JsonWriter& JsonWriter::UInt(uint64_t value) {
  BeforeValue();
  std::array<char, 24> buf;
  char* end = std::to_chars(buf.data(), buf.data() + buf.size(), value).ptr;
  out_.append(buf.data(), end);
  return *this;
}

JsonWriter& JsonWriter::Number(double value) {
  BeforeValue();
  // JSON has no form for NaN or infinity.
  if (!std::isfinite(value)) {
    out_ += "null";
    return *this;
  }
  // The library's own shortest form, so that a number reads the same here as in any other answer.
  std::array<char, 64> buf;
  char* end = nlohmann::detail::to_chars(buf.data(), buf.data() + buf.size(), value);
  out_.append(buf.data(), end);
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view value) {
  BeforeValue();
  AppendQuoted(out_, value);
  return *this;
}

JsonWriter& JsonWriter::Raw(std::string_view json) {
  BeforeValue();
  // Copied unchecked, so it has to be one complete JSON value.
  out_ += json;
  return *this;
}

bool JsonWriter::IsPlain(std::string_view text) {
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') return false;
  }
  return true;
}

void JsonWriter::AppendQuoted(std::string& out, std::string_view value) {
  static constexpr char kHex[] = "0123456789abcdef";
  const size_t start = out.size();
  out += '"';
  if (IsPlain(value)) {
    out += value;
    out += '"';
    return;
  }
  const char* run = value.data();  // the start of the text not yet copied
  const char* const end = value.data() + value.size();
  for (const char* p = run; p != end; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') continue;
    if (c >= 0x80) {
      // Beyond ASCII the library decides what is valid UTF-8 and what it replaces; such text is rare here.
      out.resize(start);
      // dump writes the whole string with its quotes, which is why the output was first cut back
      // to start.
      out += nlohmann::json(std::string(value)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      return;
    }
    // Copies the plain stretch before this character at once: for a"b that is a, then comes the
    // escape, and b waits for the append after the loop.
    out.append(run, p);
    run = p + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: {
        // Other control bytes are spelled by their two hex digits: 0x1f ends in 001f.
        const char u[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
        out.append(u, sizeof u);
      }
    }
  }
  out.append(run, end);
  out += '"';
}

}  // namespace tw
