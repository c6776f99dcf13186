#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/Math.h"

// A content file that cannot be used: it names the file, the place inside it and the reason.
class ContentError : public std::runtime_error {
 public:
  ContentError(const std::string& file, const std::string& path, const std::string& reason)
      : std::runtime_error(file + ": " + (path.empty() ? "/" : path) + ": " + reason),
        file_(file),
        path_(path),
        reason_(reason) {}
  const std::string& file() const { return file_; }
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string file_, path_, reason_;
};

// A read-only view of one JSON value in a content file that knows where it is, so every check
// can say exactly what is wrong and where. Stepping in costs no text: the place is worked out
// from the file's root only when a message needs it.
class ContentNode {
 public:
  ContentNode(const nlohmann::json& value, std::string file, std::string path = "")
      : value_(&value), origin_(std::make_shared<const Origin>(Origin{&value, std::move(file), std::move(path)})) {}

  const nlohmann::json& json() const { return *value_; }
  const std::string& file() const { return origin_->file; }
  // The JSON pointer of this value in its file ("/templates/3/name"); built on asking.
  std::string path() const;

  bool Has(std::string_view key) const { return value_->is_object() && value_->contains(key); }
  ContentNode operator[](std::string_view key) const;  // required member
  ContentNode At(std::size_t index) const;
  std::size_t Size() const;  // array length (an error if not an array)
  bool IsArray() const { return value_->is_array(); }
  bool IsObject() const { return value_->is_object(); }

  // Typed reads. Without a fallback the member is required.
  float Float() const;
  float Float(std::string_view key) const { return (*this)[key].Float(); }
  float Float(std::string_view key, float fallback) const { return Has(key) ? Float(key) : fallback; }
  int Int() const;
  int Int(std::string_view key) const { return (*this)[key].Int(); }
  int Int(std::string_view key, int fallback) const { return Has(key) ? Int(key) : fallback; }
  bool Bool() const;
  bool Bool(std::string_view key, bool fallback) const { return Has(key) ? (*this)[key].Bool() : fallback; }
  std::string String() const;
  std::string String(std::string_view key) const { return (*this)[key].String(); }
  std::string String(std::string_view key, std::string fallback) const {
    return Has(key) ? String(key) : std::move(fallback);
  }
  Vec2 ToVec2() const;
  Vec3 ToVec3() const;    // [x, y] or [x, y, z]
  Color ToColor() const;  // [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb[aa]"

  [[noreturn]] void Fail(const std::string& reason) const { throw ContentError(file(), path(), reason); }

 private:
  // Where a tree of nodes starts: its root value, its file and the root's own path there.
  struct Origin {
    const nlohmann::json* root;
    std::string file;
    std::string path;
  };
  ContentNode(const nlohmann::json& value, const std::shared_ptr<const Origin>& origin)
      : value_(&value), origin_(origin) {}
  const nlohmann::json* value_;
  std::shared_ptr<const Origin> origin_;
};

// Reads and parses a content file; a missing file or bad JSON is a ContentError.
nlohmann::json LoadContentFile(const std::string& path);
// The two halves of it: the file's text (a missing file is a ContentError), and that text (or a
// piece of it) parsed, bad JSON being a ContentError naming `path`.
std::string ReadContentText(const std::string& path);
nlohmann::json ParseContentText(const std::string& path, std::string_view text);
// The folder content is read from: STRIKELINE_ASSETS (environment), else the build's assets/.
std::string AssetsDir();
