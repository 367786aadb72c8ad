// Low-level file access for the files, the command interpreter and the
// printer: whole reads and complete writes that report errno, and atomic
// replacement of a file.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace plat {

// Reads the whole host file `path` into `data`; 0 or errno (a directory
// is EISDIR).
int ReadAll(const std::string& path, std::string& data);

// The size of an open file (0 when it cannot be told).
off_t FileSize(int fd);

// Writes all bytes (retrying short writes and interrupts); 0 or errno.
// A file-size limit gives EFBIG instead of ending the program.
int WriteAll(int fd, const char* data, size_t size);
inline int WriteAll(int fd, const std::string& bytes) {
  return WriteAll(fd, bytes.data(), bytes.size());
}

// Replaces the host file `target` with what `fill` writes to the fd it is
// given (returning 0 or errno).  The new file is written beside the target
// under a temporary name, flushed to disk and renamed over it, so on any
// failure the target is exactly as it was and no temporary file remains.
// A new file gets the usual mode (0666 less the umask), a replaced one
// keeps its mode.  Returns 0 or errno.
// Data files are forced to disk before the rename, so a power cut leaves
// the old or the new file; a work file only needs the atomic rename.
enum class Durability { DataFile, WorkFile };
int ReplaceFile(const std::string& target, const std::function<int(int fd)>& fill,
                Durability durability = Durability::DataFile);

}  // namespace plat
