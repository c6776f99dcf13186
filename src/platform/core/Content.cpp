/*
 * Reads JSON content and hands out checked values, throwing a ContentError with the file, the
 * place and the reason when a value does not fit. ReadContentText loads the text and
 * ParseContentText builds the document; a ContentNode then points into that document without
 * copying it, so the document must outlive its nodes and stay where it is. Nodes reached from one
 * another share an origin, from whose root path() searches for the value when an error is raised.
 */
#include "core/Content.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace {

// Appends the steps from `at` down to `target` to `out`; false when `target` is not below `at`.
bool PathTo(const nlohmann::json& at, const nlohmann::json* target, std::string& out) {
  // The length to cut back to after a branch that does not lead to the target. For
  // /templates/3/name, the tries under /templates/0 to /templates/2 are each undone before /3 and
  // then /name are kept.
  const std::size_t mark = out.size();
  if (at.is_array()) {
    // An array's values lie side by side, so a value directly in it is found by its address.
    if (!at.empty() && target >= &at[0] && target < &at[0] + at.size()) {
      out += '/';
      out += std::to_string(static_cast<std::size_t>(target - &at[0]));
      return true;
    }
    for (std::size_t i = 0; i < at.size(); ++i) {
      out += '/';
      out += std::to_string(i);
      if (PathTo(at[i], target, out)) return true;
      out.resize(mark);
    }
  } else if (at.is_object()) {
    // Object members do not lie side by side, so each one's address is compared before the search
    // goes into it.
    for (auto it = at.begin(); it != at.end(); ++it) {
      out += '/';
      out += it.key();
      if (&*it == target || PathTo(*it, target, out)) return true;
      out.resize(mark);
    }
  }
  return false;
}

}  // namespace

std::string ContentNode::path() const {
  std::string out = origin_->path;
  // PathTo looks only below its starting value, so the root is left out here: its path is the
  // origin's own.
  if (value_ != origin_->root) PathTo(*origin_->root, value_, out);
  return out;
}

ContentNode ContentNode::operator[](std::string_view key) const {
  if (!value_->is_object()) Fail("expected an object with \"" + std::string(key) + "\"");
  auto it = value_->find(key);
  // Fail throws, so the iterator is known to be valid when it is dereferenced below.
  if (it == value_->end()) Fail("missing \"" + std::string(key) + "\"");
  return ContentNode(*it, origin_);
}

ContentNode ContentNode::At(std::size_t index) const {
  if (!value_->is_array()) Fail("expected an array");
  if (index >= value_->size()) Fail("index " + std::to_string(index) + " out of range");
  return ContentNode((*value_)[index], origin_);
}

std::size_t ContentNode::Size() const {
  if (!value_->is_array()) Fail("expected an array");
  return value_->size();
}

float ContentNode::Float() const {
  if (!value_->is_number()) Fail("expected a number, found " + value_->dump());
  const double d = value_->get<double>();
  // The limit lies just under the largest float, about 3.4e38, so the narrowing below cannot
  // overflow.
  if (!std::isfinite(d) || std::fabs(d) > 3.0e38) Fail("number out of range: " + value_->dump());
  return static_cast<float>(d);
}

int ContentNode::Int() const {
  // The stored JSON type decides, so 3.0 is refused although its value is whole.
  if (!value_->is_number_integer()) Fail("expected a whole number, found " + value_->dump());
  const auto v = value_->get<long long>();
  if (v < -2147483648LL || v > 2147483647LL) Fail("whole number out of range: " + value_->dump());
  return static_cast<int>(v);
}

bool ContentNode::Bool() const {
  if (!value_->is_boolean()) Fail("expected true or false, found " + value_->dump());
  return value_->get<bool>();
}

std::string ContentNode::String() const {
  if (!value_->is_string()) Fail("expected a text, found " + value_->dump());
  return value_->get<std::string>();
}

Vec2 ContentNode::ToVec2() const {
  if (!value_->is_array() || value_->size() != 2) Fail("expected [x, y]");
  return {At(0).Float(), At(1).Float()};
}

Vec3 ContentNode::ToVec3() const {
  if (!value_->is_array() || (value_->size() != 2 && value_->size() != 3)) Fail("expected [x, y] or [x, y, z]");
  return {At(0).Float(), At(1).Float(), value_->size() == 3 ? At(2).Float() : 0.0f};
}

Color ContentNode::ToColor() const {
  if (value_->is_string()) {
    const std::string s = value_->get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    // Reads two digits, the high one first: "80" gives 8, then 8 * 16 + 0 = 128, and 128 / 255 is
    // about 0.502.
    auto hex = [&](std::size_t at) {
      unsigned v = 0;
      for (std::size_t i = at; i < at + 2; ++i) {
        char ch = s[i];
        v <<= 4;
        if (ch >= '0' && ch <= '9')
          v |= unsigned(ch - '0');
        else if (ch >= 'a' && ch <= 'f')
          v |= unsigned(ch - 'a' + 10);
        else if (ch >= 'A' && ch <= 'F')
          v |= unsigned(ch - 'A' + 10);
        else
          Fail("bad hex digit in colour \"" + s + "\"");
      }
      return static_cast<float>(v) / 255.0f;
    };
    return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
  }
  if (!value_->is_array() || (value_->size() != 3 && value_->size() != 4)) Fail("expected a colour [r, g, b(, a)]");
  Color c{At(0).Float(), At(1).Float(), At(2).Float(), value_->size() == 4 ? At(3).Float() : 1.0f};
  // Only the array form needs this check, since two hex digits cannot exceed 255 and so stay
  // within 0..1.
  for (float v : {c.r, c.g, c.b, c.a})
    if (v < 0 || v > 1) Fail("colour channel outside 0..1");
  return c;
}

std::string ReadContentText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(path, "", "cannot open the file");
  std::string text;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size > 0) {
    text.resize(static_cast<std::size_t>(size));
    in.read(text.data(), size);
    // The resize filled the text with zero bytes, so a short read would otherwise pass them on as
    // content.
    if (in.gcount() != size) throw ContentError(path, "", "cannot read the file");
  }
  return text;
}

nlohmann::json ParseContentText(const std::string& path, std::string_view text) {
  try {
    return nlohmann::json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
  } catch (const nlohmann::json::exception& e) {  // parse errors, and numbers too big for a double
    throw ContentError(path, "", std::string("not valid JSON: ") + e.what());
  }
}

nlohmann::json LoadContentFile(const std::string& path) { return ParseContentText(path, ReadContentText(path)); }

std::string AssetsDir() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("STRIKELINE_ASSETS"); env && *env) return env;
  return STRIKELINE_ASSETS_DIR;
}
