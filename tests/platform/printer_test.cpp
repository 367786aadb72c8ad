/*
 * Sends jobs through plat::printer() and checks the bytes that reach a file or a command, or the
 * error number raised. RUX_PRINTER picks the destination, with a leading '|' for a command, and
 * RUX_PRINTER_ENCODING picks between UTF-8 and the PC bytes. A job is one or more send() calls
 * closed by endJob(), an order the fixture's helpers keep. The character conversion is also tested
 * directly, without a job.
 */
#include "platform/printer.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/errors.h"
#include "platform/keys.h"
#include "tests/platform/process_fixtures.h"
#include "tests/support/harness.h"

namespace {

using namespace testing_support;

// Plain ASCII, so the default conversion to UTF-8 leaves it unchanged and files can be compared
// with it byte for byte.
const std::string kPage1 = "ACME PLANT\r\nName....: VALVE CO\r\n\f\r\n";
const std::string kPage2 = "second job\r\n\f\r\n";

// The printer of the installation, not the scenario tests' memory printer.
class PrinterTest : public ScenarioTest {
 protected:
  PrinterTest() { plat::setPrinter(nullptr); }

  void printJob(const std::string& bytes) {
    // Sent in two parts, as listings are sent line by line.
    plat::printer().send(bytes.substr(0, 5));
    // The cut falls inside the first line, and the job needs at least five bytes or substr throws.
    plat::printer().send(bytes.substr(5));
    plat::printer().endJob();
  }
  // The error number a job fails with, 0 when it prints.
  int jobError(const std::string& bytes) {
    // Covers the sends and endJob() alike, so it does not matter which of them raises the error.
    return ErrorOf([&] { printJob(bytes); });
  }
};

TEST_F(PrinterTest, DefaultIsPrinterPrnAppendedJobByJob) {
  EnvSetting dest("RUX_PRINTER", std::nullopt);
  // Text already in the file must survive the first job as well as the second.
  WriteFile("PRINTER.PRN", "earlier output\r\n");
  printJob(kPage1);
  EXPECT_EQ(ReadFile("PRINTER.PRN"), "earlier output\r\n" + kPage1);
  printJob(kPage2);
  EXPECT_EQ(ReadFile("PRINTER.PRN"), "earlier output\r\n" + kPage1 + kPage2);
}

TEST_F(PrinterTest, FileDestinationTakesDosNames) {
  std::filesystem::create_directory("spool");
  // The backslash separates directories, and SPOOL must find the existing "spool" whatever its
  // case. The new file keeps the spelling given.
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
  // Only the second job is left, because the command is started anew for each job and this one
  // writes its file afresh.
  EXPECT_EQ(ReadFile("job.txt"), kPage2);
}

TEST_F(PrinterTest, PipeToAStandardCommand) {
  // With -a, tee adds to the file, so both jobs remain although each has its own process.
  EnvSetting dest("RUX_PRINTER", "|tee -a out.txt");
  printJob(kPage1);
  printJob(kPage2);
  EXPECT_EQ(ReadFile("out.txt"), kPage1 + kPage2);
}

TEST_F(PrinterTest, PipeCommandOutputStaysOffTheScreen) {
  EnvSetting dest("RUX_PRINTER", "|" + ChildProgram() + " --stdin-to job.txt");
  // Flushed first, or text still buffered would end up in screen.txt once descriptor 1 is
  // switched.
  fflush(stdout);
  int saved = dup(1);
  int capture = open("screen.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Descriptor 1 itself is replaced, because a child process inherits descriptors and knows
  // nothing of the parent's stdio streams.
  dup2(capture, 1);
  close(capture);
  printJob(kPage1);
  // Put back before the checks, so that their failure messages reach the real output.
  dup2(saved, 1);
  close(saved);
  EXPECT_EQ(ReadFile("job.txt"), kPage1);
  EXPECT_EQ(ReadFile("screen.txt"), "");
}

TEST_F(PrinterTest, PipeWithShellCharactersRunsOnlyTheNamedCommand) {
  EnvSetting dest("RUX_PRINTER", "|CHILD_ARGS --stdin-to $(x);y|z");
  printJob(kPage1);
  // The argument must arrive untouched and serve as a file name. A shell would have expanded $(x)
  // and split the line at ';' and '|'.
  EXPECT_EQ(ReadFile("$(x);y|z"), kPage1);
  EXPECT_EQ(EntriesOf("."), (std::set<std::string>{"$(x);y|z"}));
}

// A summary line of a listing as the programs print it: a box line, a
// phone number with its 0xFF blank, an accented name, a form feed.
const std::string kPcJob =
    std::string("\xC4\xC4\xC4\r\n") + "(217)\xFF" + "555-0134 Caf\x82\r\n\f\r\n";
// The same job in UTF-8: 0xC4 becomes U+2500 and 0x82 e acute, while 0xFF becomes an ordinary
// blank and the control codes stay.
const std::string kUtf8Job = "\u2500\u2500\u2500\r\n(217) 555-0134 Caf\u00E9\r\n\f\r\n";

struct EncodingCase {
  const char* name;
  std::optional<std::string> setting;  // RUX_PRINTER_ENCODING
  std::string destination;
  std::string written;  // file the job lands in
  std::string expected;
};
void PrintTo(const EncodingCase& c, std::ostream* os) {
  *os << c.name;
}

// WithParamInterface adds just the parameter. TestWithParam would bring in a second Test base
// beside the one from PrinterTest.
class PrinterEncoding : public PrinterTest, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(PrinterEncoding, JobsAreUtf8UnlessThePcBytesAreAskedFor) {
  const EncodingCase& c = GetParam();
  EnvSetting encoding("RUX_PRINTER_ENCODING", c.setting);
  EnvSetting dest("RUX_PRINTER", c.destination);
  printJob(kPcJob);
  EXPECT_EQ(ReadFile(c.written), c.expected);
}

// An empty setting counts as none. The encoding applies to files and commands alike, and its name
// is matched in any case.
INSTANTIATE_TEST_SUITE_P(
    Settings, PrinterEncoding,
    ::testing::Values(EncodingCase{"DefaultFileIsUtf8", std::nullopt, "job.prn", "job.prn",
                                   kUtf8Job},
                      EncodingCase{"EmptySettingIsUtf8", "", "job.prn", "job.prn", kUtf8Job},
                      EncodingCase{"PipeIsUtf8", std::nullopt, "|CHILD_ARGS --stdin-to job.txt",
                                   "job.txt", kUtf8Job},
                      EncodingCase{"Cp437KeepsThePcBytes", "cp437", "job.prn", "job.prn", kPcJob},
                      EncodingCase{"Cp437InAnyCase", "CP437", "|CHILD_ARGS --stdin-to job.txt",
                                   "job.txt", kPcJob}),
    [](const ::testing::TestParamInfo<EncodingCase>& info) {
      return std::string(info.param.name);
    });

struct GlyphCase {
  const char* name;
  std::string pc, utf8;
};
void PrintTo(const GlyphCase& c, std::ostream* os) {
  *os << c.name;
}

class PrintGlyphs : public ::testing::TestWithParam<GlyphCase> {};

TEST_P(PrintGlyphs, PcBytesBecomeTheirUnicodeCharacters) {
  EXPECT_EQ(plat::PrintBytesAsUtf8(GetParam().pc), GetParam().utf8);
}

// 0xFF must become a plain blank, not a no-break space, while its neighbour 0xFE stays a square.
// The phone number's literal is split so that the digits do not join the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Bytes, PrintGlyphs,
    ::testing::Values(GlyphCase{"AsciiUnchanged", "Name....: ACME ~ 12", "Name....: ACME ~ 12"},
                      GlyphCase{"ControlCodesKept", "a\tb\r\n\f\r\n", "a\tb\r\n\f\r\n"},
                      GlyphCase{"PhoneBlankIsABlank",
                                "(330)\xFF"
                                "555",
                                "(330) 555"},
                      GlyphCase{"BoxCorners", "\xC9\xCD\xBB\xC8\xBC",
                                "\u2554\u2550\u2557\u255A\u255D"},
                      GlyphCase{"ShadesAndBlocks", "\xB0\xB1\xB2\xDB", "\u2591\u2592\u2593\u2588"},
                      GlyphCase{"LettersAndSigns", "\x81\x9C\xE1\xF8", "\u00FC\u00A3\u00DF\u00B0"},
                      GlyphCase{"SquareJustBelowThePhoneBlank", "\xFE", "\u25A0"}),
    [](const ::testing::TestParamInfo<GlyphCase>& info) { return std::string(info.param.name); });

struct FaultCase {
  const char* what;
  std::string destination;
  int error;
};

TEST_F(PrinterTest, DestinationsThatCannotPrintRaiseThePrinterErrors) {
  std::filesystem::create_directory("adir");
  // Makes the helper program end with status 1; only the "command fails" case runs it.
  EnvSetting childFails("RUX_CHILD_EXIT", "1");
  // /dev/full can be opened but refuses every write for lack of space, which is why it counts as
  // out of paper and not as a device fault.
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
  // Only this job's text may be there; nothing of the failed jobs may carry over.
  EXPECT_EQ(ReadFile("ok.prn"), kPage2);
}

TEST_F(PrinterTest, FileSizeLimitIsOutOfPaper) {
  EnvSetting dest("RUX_PRINTER", "big.prn");
  // The first line of kPage1 alone is 12 bytes, so the job cannot fit. Hitting the limit must give
  // the same error as a full disk.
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
  // The printer is set by address and memory is local, so it has to be taken out before the test
  // ends.
  plat::setPrinter(nullptr);
  EXPECT_NE(&plat::printer(), &memory);
}

}  // namespace
