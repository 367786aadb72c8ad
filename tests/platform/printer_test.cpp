#include "platform/printer.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/errors.h"
#include "platform/keys.h"
#include "tests/platform/process_fixtures.h"
#include "tests/support/harness.h"

namespace {

using namespace testing_support;

const std::string kPage1 = "ACME PLANT\r\nName....: VALVE CO\r\n\f\r\n";
const std::string kPage2 = "second job\r\n\f\r\n";

// The printer of the installation, not the scenario tests' memory printer.
class PrinterTest : public ScenarioTest {
 protected:
  PrinterTest() { plat::setPrinter(nullptr); }

  void printJob(const std::string& bytes) {
    // Sent in two parts, as listings are sent line by line.
    plat::printer().send(bytes.substr(0, 5));
    plat::printer().send(bytes.substr(5));
    plat::printer().endJob();
  }
  // The error number a job fails with, 0 when it prints.
  int jobError(const std::string& bytes) {
    return ErrorOf([&] { printJob(bytes); });
  }
};

TEST_F(PrinterTest, DefaultIsPrinterPrnAppendedJobByJob) {
  EnvSetting dest("RUX_PRINTER", std::nullopt);
  WriteFile("PRINTER.PRN", "earlier output\r\n");
  printJob(kPage1);
  EXPECT_EQ(ReadFile("PRINTER.PRN"), "earlier output\r\n" + kPage1);
  printJob(kPage2);
  EXPECT_EQ(ReadFile("PRINTER.PRN"), "earlier output\r\n" + kPage1 + kPage2);
}

TEST_F(PrinterTest, FileDestinationTakesDosNames) {
  std::filesystem::create_directory("spool");
  EnvSetting dest("RUX_PRINTER", "SPOOL\\LISTING.PRN");
  printJob(kPage1);
  printJob(kPage2);
  EXPECT_EQ(ReadFile("spool/LISTING.PRN"), kPage1 + kPage2);
  EXPECT_FALSE(std::filesystem::exists("PRINTER.PRN"));
}

TEST_F(PrinterTest, AJobWithNothingSentPrintsNothing) {
  EnvSetting dest("RUX_PRINTER", std::nullopt);
  plat::printer().endJob();
  EXPECT_FALSE(std::filesystem::exists("PRINTER.PRN"));
}

TEST_F(PrinterTest, PipeFeedsEachJobToTheCommandWithoutShell) {
  EnvSetting dest("RUX_PRINTER", "|CHILD_ARGS --stdin-to job.txt");
  printJob(kPage1);
  EXPECT_EQ(ReadFile("job.txt"), kPage1);
  printJob(kPage2);
  EXPECT_EQ(ReadFile("job.txt"), kPage2);
}

TEST_F(PrinterTest, PipeToAStandardCommand) {
  EnvSetting dest("RUX_PRINTER", "|tee -a out.txt");
  printJob(kPage1);
  printJob(kPage2);
  EXPECT_EQ(ReadFile("out.txt"), kPage1 + kPage2);
}

TEST_F(PrinterTest, PipeCommandOutputStaysOffTheScreen) {
  EnvSetting dest("RUX_PRINTER", "|" + ChildProgram() + " --stdin-to job.txt");
  fflush(stdout);
  int saved = dup(1);
  int capture = open("screen.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(capture, 1);
  close(capture);
  printJob(kPage1);
  dup2(saved, 1);
  close(saved);
  EXPECT_EQ(ReadFile("job.txt"), kPage1);
  EXPECT_EQ(ReadFile("screen.txt"), "");
}

TEST_F(PrinterTest, PipeWithShellCharactersRunsOnlyTheNamedCommand) {
  EnvSetting dest("RUX_PRINTER", "|CHILD_ARGS --stdin-to $(x);y|z");
  printJob(kPage1);
  EXPECT_EQ(ReadFile("$(x);y|z"), kPage1);
  EXPECT_EQ(EntriesOf("."), (std::set<std::string>{"$(x);y|z"}));
}

struct FaultCase {
  const char* what;
  std::string destination;
  int error;
};

TEST_F(PrinterTest, DestinationsThatCannotPrintRaiseThePrinterErrors) {
  std::filesystem::create_directory("adir");
  EnvSetting childFails("RUX_CHILD_EXIT", "1");
  const FaultCase cases[] = {
      {"missing directory", "NODIR\\LIST.PRN", plat::kDeviceFault},
      {"a directory", "adir", plat::kDeviceFault},
      {"unknown command", "|NOSUCHPRINTER -d lp0", plat::kDeviceFault},
      {"empty command", "|  ", plat::kDeviceFault},
      {"command fails", "|CHILD_ARGS --stdin-to job.txt", plat::kDeviceFault},
      {"full disk", "/dev/full", plat::kOutOfPaper},
  };
  for (const auto& c : cases) {
    EnvSetting dest("RUX_PRINTER", c.destination);
    EXPECT_EQ(jobError(kPage1), c.error) << c.what;
  }
  // The printer is usable again once the destination is.
  EnvSetting dest("RUX_PRINTER", "ok.prn");
  EXPECT_EQ(jobError(kPage2), 0);
  EXPECT_EQ(ReadFile("ok.prn"), kPage2);
}

TEST_F(PrinterTest, FileSizeLimitIsOutOfPaper) {
  EnvSetting dest("RUX_PRINTER", "big.prn");
  FileSizeLimit limit(10);
  EXPECT_EQ(jobError(kPage1), plat::kOutOfPaper);
}

TEST_F(PrinterTest, TheInstalledPrinterCanBeReplaced) {
  plat::MemoryPrinter memory;
  plat::setPrinter(&memory);
  plat::printer().send("x\r\n");
  plat::printer().endJob();
  EXPECT_EQ(memory.output, "x\r\n");
  EXPECT_EQ(memory.jobs, 1);
  plat::setPrinter(nullptr);
  EXPECT_NE(&plat::printer(), &memory);
}

}  // namespace
