// DOS file names to host paths.
//
// Backslashes become slashes; a drive letter "X:" becomes the directory of
// the setting RUX_DRIVE_X (default: the root "/" for C:, otherwise
// "/mnt/x"); each component is matched without regard to case against what
// exists, so "uswork.000" and "USWORK.000" name one file; a component that
// does not exist keeps the spelling the program gave.  Native paths work too.
#pragma once

#include <string>

namespace plat {

std::string HostPath(const std::string& dosName);

bool FileExists(const std::string& dosName);
bool DirectoryExists(const std::string& dosName);
// Removes a file; a missing file is error 53.
void RemoveFile(const std::string& dosName);
// Removes a file when it exists; never throws.
void RemoveFileIfExists(const std::string& dosName);
void RenameFile(const std::string& from, const std::string& to);
// Creates one directory (MKDIR); errors as run-time errors.
void MakeDirectory(const std::string& dosName);
// CHDIR: changes the current directory, error 76 when it does not exist.
void ChangeDirectory(const std::string& dosName);
std::string CurrentDirectory();

}  // namespace plat
