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
// under a temporary name (TemporaryName), flushed to disk and renamed over
// it, so on any failure the target is exactly as it was and no temporary
// file remains; one that a killed process leaves is removed later by
// RemoveStaleTemporaries.
// A new file gets the usual mode (0666 less the umask), a replaced one
// keeps its mode.  Returns 0 or errno.
// Data files are forced to disk before the rename, so a power cut leaves
// the old or the new file; a work file only needs the atomic rename.
enum class Durability { DataFile, WorkFile };
int ReplaceFile(const std::string& target, const std::function<int(int fd)>& fill,
                Durability durability = Durability::DataFile);

// The temporary of a replacement is named "." + the target's name + "." +
// host + "." + process id + "." + six random characters, so a clean-up
// can tell which process on which host writes it.

// This host's name as a temporary's name holds it: letters, digits and
// '-' kept, any other character (a dot of a domain name) as '_'.
const std::string& TemporaryHostName();

// The name of the temporary for the file `fileName` written by process
// `pid` of `host`, with "XXXXXX" as its random part (mkstemp's template).
std::string TemporaryName(const std::string& fileName, const std::string& host, long pid);

// Who writes a temporary: host and process id; `pid` is 0 for a name that
// is not a temporary of ReplaceFile.
struct TemporaryWriter {
  std::string host;
  long pid = 0;
};
TemporaryWriter WriterOfTemporary(const std::string& name);

// The directory where the temporary for `target` is written: the target's
// own, or that of the file a symbolic link points to.
std::string ReplacementDirectory(const std::string& target);

// Removes from the host directory `dir` the temporaries that a process of
// this host left when it was stopped half way (killed, a power cut): those
// whose process no longer runs.  The temporaries of running processes,
// another user's included, of other hosts sharing the directory, and every
// other file are left alone.  Returns how many were removed; what cannot
// be read or removed is passed over.
int RemoveStaleTemporaries(const std::string& dir);

}  // namespace plat
