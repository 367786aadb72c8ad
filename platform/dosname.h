// DOS file names to host paths.
//
// Backslashes become slashes; a drive letter "X:" becomes the directory of
// the setting RUX_DRIVE_X (default: the root "/" for every drive); each
// component is matched without regard to case against what exists, so
// "uswork.000" and "USWORK.000" name one file (an exact match wins, then the
// first in sorted order); a component that does not exist keeps the
// spelling the program gave.  Native paths work too.  An empty name is
// error 64.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// Two names that differ at most in the case of their letters A-Z, as DOS
// compared file and program names.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

std::string HostPath(const std::string& dosName);

bool FileExists(const std::string& dosName);
bool DirectoryExists(const std::string& dosName);
// Removes a file; a missing file is error 53, a missing directory 76.
void RemoveFile(const std::string& dosName);
// Removes a file when it exists; never throws.
void RemoveFileIfExists(const std::string& dosName);
// NAME ... AS: a missing source is error 53, an existing target 58.
void RenameFile(const std::string& from, const std::string& to);
// Creates one directory (MKDIR); an existing one is error 75, a missing
// parent 76.
void MakeDirectory(const std::string& dosName);
// CHDIR: changes the current directory, error 76 when it does not exist.
void ChangeDirectory(const std::string& dosName);
// The host path of the current directory.
std::string CurrentDirectory();

}  // namespace plat
