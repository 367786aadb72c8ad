// Every regular file under a directory with its bytes, to compare whole
// installations (a backup restored, a run that must leave files as they were).
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

// By path relative to the root; files under the directories named in
// `skip` (relative too) are left out.
using Tree = std::map<std::string, std::string>;
inline Tree TreeOf(const std::filesystem::path& root, const std::vector<std::string>& skip = {}) {
  namespace fs = std::filesystem;
  Tree tree;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    const std::string rel = fs::relative(it->path(), root).string();
    bool skipped = false;
    for (const std::string& s : skip) skipped = skipped || rel == s || rel.rfind(s + "/", 0) == 0;
    if (skipped) {
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file()) {
      std::ifstream in(it->path(), std::ios::binary);
      tree[rel] = std::string(std::istreambuf_iterator<char>(in), {});
    }
  }
  return tree;
}

}  // namespace testing_support
