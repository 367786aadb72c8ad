// Random record files: equal-length records numbered from 1.
#pragma once

#include <cstdio>
#include <string>

namespace plat {

class RecordFile {
 public:
  RecordFile() = default;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  RecordFile(RecordFile&& o) noexcept;
  RecordFile& operator=(RecordFile&& o) noexcept;
  ~RecordFile();

  // Opens (creating an empty file when missing) with the record length.
  void open(const std::string& dosName, int recordLength);
  void close();
  bool isOpen() const { return fd_ >= 0; }

  // Reads record n (1-based) into `record` (resized to the length).  A
  // record past the end reads as zero bytes (neither "F" nor "T") and sets
  // eof(); reading a record inside the file clears it.
  void read(long n, std::string& record);
  // Writes record n whole (cut or padded with blanks to the length); a gap
  // before it is filled with zero bytes.
  void write(long n, const std::string& record);
  // The end-of-file condition of the last read.
  bool eof() const { return eof_; }
  // Number of whole records in the file.
  long recordCount() const;
  int recordLength() const { return length_; }
  const std::string& name() const { return name_; }

 private:
  int fd_ = -1;
  int length_ = 0;
  bool eof_ = false;
  std::string name_;
};

}  // namespace plat
