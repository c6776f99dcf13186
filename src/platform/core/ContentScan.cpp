#include "core/ContentScan.h"

// A start used to build the whole document of every template file, hundreds of kilobytes of
// enemies and screens the first scene never shows, and then copy it out again. This scanner only
// walks the text: it checks it is JSON, notes where each entry is and what it is called, and
// leaves the parsing of an entry to the first time it is used. It is deliberately timid: whatever
// could make the real parser disagree with it, it hands back to the real parser.

namespace {

class Scanner {
 public:
  explicit Scanner(std::string_view text) : t_(text) {}

  bool AtEnd() { return Space() && i_ == t_.size(); }
  std::size_t at() const { return i_; }

  // Whitespace and comments.
  bool Space() {
    for (;;) {
      while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r')) ++i_;
      if (i_ + 1 >= t_.size() || t_[i_] != '/') return true;
      if (t_[i_ + 1] == '/') {
        while (i_ < t_.size() && t_[i_] != '\n' && t_[i_] != '\r') ++i_;
      } else if (t_[i_ + 1] == '*') {
        const std::size_t close = t_.find("*/", i_ + 2);
        if (close == std::string_view::npos) return false;
        i_ = close + 2;
      } else {
        return false;
      }
    }
  }

  bool Take(char c) {
    if (!Space() || i_ >= t_.size() || t_[i_] != c) return false;
    ++i_;
    return true;
  }
  bool Next(char c) { return Space() && i_ < t_.size() && t_[i_] == c; }

  // A string; its text lands in `plain` (it has no escapes then, or the scan gives up).
  bool String(std::string_view* plain) {
    if (!Take('"')) return false;
    const std::size_t start = i_;
    bool escaped = false;
    while (i_ < t_.size()) {
      const unsigned char c = static_cast<unsigned char>(t_[i_]);
      if (c == '"') {
        if (plain) {
          if (escaped) return false;
          *plain = t_.substr(start, i_ - start);
        }
        ++i_;
        return true;
      }
      if (c < 0x20) return false;
      if (c == '\\') {
        if (++i_ >= t_.size()) return false;
        const char e = t_[i_];
        // \u codes (and their surrogate pairs) are left to the real parser.
        if (e != '"' && e != '\\' && e != '/' && e != 'b' && e != 'f' && e != 'n' && e != 'r' && e != 't') return false;
        escaped = true;
        ++i_;
      } else if (c < 0x80) {
        ++i_;
      } else if (!Utf8()) {
        return false;
      }
    }
    return false;
  }

  bool Value(int depth) {
    if (depth > 200 || !Space() || i_ >= t_.size()) return false;
    const char c = t_[i_];
    if (c == '{') {
      ++i_;
      if (Take('}')) return true;
      do {
        if (!String(nullptr) || !Take(':') || !Value(depth + 1)) return false;
      } while (Take(','));
      return Take('}');
    }
    if (c == '[') {
      ++i_;
      if (Take(']')) return true;
      do {
        if (!Value(depth + 1)) return false;
      } while (Take(','));
      return Take(']');
    }
    if (c == '"') return String(nullptr);
    if (c == 't') return Word("true");
    if (c == 'f') return Word("false");
    if (c == 'n') return Word("null");
    return Number();
  }

 private:
  bool Word(std::string_view w) {
    if (t_.substr(i_, w.size()) != w) return false;
    i_ += w.size();
    return true;
  }

  bool Digits() {
    const std::size_t from = i_;
    while (i_ < t_.size() && t_[i_] >= '0' && t_[i_] <= '9') ++i_;
    return i_ > from;
  }

  // -?(0|[1-9][0-9]*)(.[0-9]+)? ; exponents (which can overflow) and numbers long enough to are
  // the real parser's.
  bool Number() {
    const std::size_t from = i_;
    if (i_ < t_.size() && t_[i_] == '-') ++i_;
    if (i_ < t_.size() && t_[i_] == '0') {
      ++i_;
    } else if (!Digits()) {
      return false;
    }
    if (i_ < t_.size() && t_[i_] == '.') {
      ++i_;
      if (!Digits()) return false;
    }
    if (i_ < t_.size() && (t_[i_] == 'e' || t_[i_] == 'E')) return false;
    return i_ - from < 300;
  }

  // One well-formed UTF-8 sequence of two to four bytes (the ranges of RFC 3629).
  bool Utf8() {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(i_ + k < t_.size() ? t_[i_ + k] : 0); };
    const unsigned char b0 = byte(0);
    int n = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      n = 1;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      n = 2;
      if (b0 == 0xE0) lo = 0xA0;
      if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      n = 3;
      if (b0 == 0xF0) lo = 0x90;
      if (b0 == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    for (int k = 1; k <= n; ++k) {
      const unsigned char b = byte(static_cast<std::size_t>(k));
      if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) return false;
    }
    i_ += static_cast<std::size_t>(n) + 1;
    return true;
  }

  std::string_view t_;
  std::size_t i_ = 0;
};

// One entry of the list: an object whose own "name" is a plain string, given once.
bool Entry(Scanner& s, ScannedEntry& e) {
  if (!s.Next('{')) return false;
  e.begin = s.at();
  s.Take('{');
  bool named = false;
  if (!s.Take('}')) {
    do {
      std::string_view key;
      if (!s.String(&key) || !s.Take(':')) return false;
      if (key == "name") {
        std::string_view name;
        if (named || !s.String(&name)) return false;
        e.name.assign(name);
        named = true;
      } else if (!s.Value(2)) {
        return false;
      }
    } while (s.Take(','));
    if (!s.Take('}')) return false;
  }
  e.end = s.at();
  return named;
}

}  // namespace

bool ScanContentList(std::string_view text, std::string_view key, std::vector<ScannedEntry>& out) {
  out.clear();
  Scanner s(text);
  bool found = false;
  if (!s.Take('{') || s.Take('}')) return false;
  do {
    std::string_view k;
    if (!s.String(&k) || !s.Take(':')) return false;
    if (k != key) {
      if (!s.Value(1)) return false;
      continue;
    }
    if (found || !s.Take('[')) return false;
    found = true;
    if (s.Take(']')) continue;
    do {
      out.emplace_back();
      if (!Entry(s, out.back())) return false;
    } while (s.Take(','));
    if (!s.Take(']')) return false;
  } while (s.Take(','));
  return found && s.Take('}') && s.AtEnd();
}

bool ScanContentLists(std::string_view text, std::span<const std::string_view> keys,
                      std::vector<std::vector<ScannedEntry>>& out) {
  out.assign(keys.size(), {});
  std::vector<bool> seen(keys.size(), false);
  Scanner s(text);
  if (!s.Take('{')) return false;
  if (!s.Take('}')) {
    do {
      std::string_view k;
      if (!s.String(&k) || !s.Take(':')) return false;
      std::size_t which = 0;
      while (which < keys.size() && keys[which] != k) ++which;
      if (which == keys.size() || seen[which] || !s.Take('[')) return false;
      seen[which] = true;
      if (s.Take(']')) continue;
      do {
        out[which].emplace_back();
        if (!Entry(s, out[which].back())) return false;
      } while (s.Take(','));
      if (!s.Take(']')) return false;
    } while (s.Take(','));
    if (!s.Take('}')) return false;
  }
  return s.AtEnd();
}
