#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One entry of a content file's top-level list, found in the file's text without building it.
struct ScannedEntry {
  std::size_t begin = 0, end = 0;  // the entry's object, braces included
  std::string name;                // its "name"
};

// Finds the entries of the list `key` of a content file's root object ({"templates": [...]}) and
// checks, as it goes, that the whole text is JSON the content parser takes (comments allowed).
// Parsing an entry's text later gives exactly what parsing the whole file would have given there.
// Returns false for anything it does not plainly understand (bad JSON, an entry that is no object
// or has no simple "name", a number with an exponent, an escaped character code): the file is
// then parsed whole the ordinary way, which stops with the exact message.
bool ScanContentList(std::string_view text, std::string_view key, std::vector<ScannedEntry>& out);

// The same for a file whose root holds only lists of named entries, each of `keys` at most once
// (any may be missing: its list is empty). out[i] are the entries of keys[i]. Any other member
// of the root, like anything not plainly understood, gives false.
bool ScanContentLists(std::string_view text, std::span<const std::string_view> keys,
                      std::vector<std::vector<ScannedEntry>>& out);
