// The line printer stand-in.  RUX_PRINTER names where print jobs go:
//   a file name (DOS or native): each job is appended to it;
//   "|command words": each job is fed to the command's standard input
//     (run directly, without a shell, its own output discarded so it
//     cannot write over the screen).
//   "pdf:NAME.PDF": each job becomes a PDF file of its own (pdfprinter.h).
// Unset or empty: the file PRINTER.PRN in the current directory.
// RUX_PRINTER_ENCODING "cp437" sends the PC bytes unchanged; unset or any
// other value, jobs are UTF-8 text.
#include "platform/printer.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/childprocess.h"
#include "platform/command.h"
#include "platform/dosname.h"
#include "platform/errors.h"
#include "platform/keydecoder.h"
#include "platform/pdfprinter.h"
#include "platform/replacefile.h"

namespace plat {

namespace {

constexpr const char* kDefaultDestination = "PRINTER.PRN";

[[noreturn]] void PrinterFault(int err, const std::string& detail) {
  throw RuntimeError(IsDiskFull(err) ? kOutOfPaper : kDeviceFault,
                     detail + (err ? std::string(": ") + std::strerror(err) : ""));
}

constexpr unsigned char kPhoneBlank = 255;

// The setting is read at the start of each job, as the destination is.
bool PcBytesWanted() {
  const char* e = getenv("RUX_PRINTER_ENCODING");
  return e && strcasecmp(e, "cp437") == 0;
}

std::string Destination() {
  const char* d = getenv("RUX_PRINTER");
  return d && *d ? d : kDefaultDestination;
}

// The program of a "|command" destination: a path as given, a bare name
// looked up like any command.
std::string PipeProgram(const std::string& word) {
  if (word.find('/') == std::string::npos) return FindProgram(word);
  return IsProgramFile(word) ? word : "";
}

class ConfiguredPrinter : public Printer {
 public:
  ~ConfiguredPrinter() override { closeFile(); }

  void send(const std::string& pcBytes) override {
    if (!inJob_) startJob();
    if (pdf_) {  // the PDF maps the PC's characters to its font itself
      job_ += pcBytes;
      return;
    }
    const std::string bytes = pcBytes_ ? pcBytes : PrintBytesAsUtf8(pcBytes);
    if (piped_) {
      job_ += bytes;
      return;
    }
    if (int err = WriteAll(fd_, bytes); err != 0) {
      closeFile();
      PrinterFault(err, "writing " + destination_);
    }
  }

  void endJob() override {
    if (!inJob_) return;
    if (pdf_) {
      inJob_ = false;
      WritePdfJob(destination_, std::exchange(job_, {}));
    } else if (piped_) {
      runPipe();
    } else if (int err = closeFile(); err != 0) {
      PrinterFault(err, "closing " + destination_);
    }
  }

 private:
  // The destination is read at the start of every job, so a changed
  // setting counts from the next printout on.
  void startJob() {
    destination_ = Destination();
    pcBytes_ = PcBytesWanted();
    pdf_ = IsPdfDestination(destination_);
    piped_ = !pdf_ && destination_[0] == '|';
    job_.clear();
    if (piped_) {
      words_ = SplitCommandLine(destination_.substr(1));
      if (words_.empty()) PrinterFault(0, "no printer command in " + destination_);
      program_ = PipeProgram(words_[0]);
      if (program_.empty()) PrinterFault(0, "printer command not found: " + words_[0]);
    } else if (!pdf_) {
      openFile();
    }
    inJob_ = true;
  }

  void openFile() {
    std::string path;
    try {
      path = HostPath(destination_);
    } catch (const RuntimeError&) {
      PrinterFault(0, "bad printer file " + destination_);
    }
    fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd_ < 0) PrinterFault(errno, "opening " + destination_);
  }

  int closeFile() {
    inJob_ = false;
    if (fd_ < 0) return 0;
    int err = close(fd_) == 0 ? 0 : errno;
    fd_ = -1;
    return err;
  }

  // The whole job becomes the command's standard input through an
  // in-memory file, so a slow or early-ending command cannot block us or
  // break the write.
  void runPipe() {
    inJob_ = false;
    std::string job = std::move(job_);
    job_.clear();
    int mem = memfd_create("printjob", MFD_CLOEXEC);
    if (mem < 0) PrinterFault(errno, "printer job for " + destination_);
    int err = WriteAll(mem, job);
    if (err == 0 && lseek(mem, 0, SEEK_SET) < 0) err = errno;
    if (err != 0) {
      close(mem);
      PrinterFault(err, "printer job for " + destination_);
    }
    ChildIo io;
    io.stdinFd = mem;
    io.discardOutput = true;
    ChildOutcome child = RunChild(program_, {words_.begin() + 1, words_.end()}, io);
    close(mem);
    if (!child.started) PrinterFault(child.error, "starting " + program_);
    if (child.status != 0) {
      PrinterFault(0, destination_ + " ended with status " + std::to_string(child.status));
    }
  }

  bool inJob_ = false;
  bool piped_ = false;
  bool pcBytes_ = false;
  bool pdf_ = false;
  int fd_ = -1;
  std::string destination_;
  std::string job_;
  std::vector<std::string> words_;
  std::string program_;
};

ConfiguredPrinter& configuredPrinter() {
  static ConfiguredPrinter p;
  return p;
}
Printer* currentPrinter = nullptr;

}  // namespace

std::string PrintBytesAsUtf8(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 128)
      out += c;
    else if (code == kPhoneBlank)
      out += ' ';
    else
      out += Cp437Glyph(code);
  }
  return out;
}

Printer& printer() {
  return currentPrinter ? *currentPrinter : configuredPrinter();
}
void setPrinter(Printer* p) {
  currentPrinter = p;
}

}  // namespace plat
