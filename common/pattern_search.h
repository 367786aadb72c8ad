// The record search of the editors: a pattern typed in a small box, the
// records gone through one by one with a "Searching..." line, the first
// whose key contains the pattern found, "File Not Found" otherwise.
#pragma once

#include <functional>
#include <string>

namespace common {

constexpr int kSearchPatternWidth = 26;

// The text, upper-cased, contains the pattern without trailing blanks,
// upper-cased (leading blanks of the pattern count; a blank pattern is in
// every text).
bool ContainsPattern(const std::string& text, const std::string& pattern);

struct SearchBox {
  std::string promptTitle;  // while the pattern is typed
  std::string searchTitle;  // while the records are gone through
  int promptAttr = 0;
  int textAttr = 0;
};

// A new search: the box, the request line, and 26 blanks edited in upper
// case; the result is the pattern.
void AskSearchPattern(const SearchBox& box, std::string& pattern);

// Reads record n into the searcher's buffer and gives its key; false when
// the record lies past the end of the file.
using SearchRead = std::function<bool(long n, std::string& key)>;

// Goes through the records after `after` up to the capacity: the number
// of the first record of the file whose key contains the pattern, or 0.
// A new search shows its pattern and the dots of its progress.
long ScanForPattern(const SearchBox& box, const std::string& pattern, bool newSearch, long after,
                    long capacity, const SearchRead& read);

// The box without title and "File Not Found"; waits for one key.
void ShowFileNotFound(const SearchBox& box);

}  // namespace common
