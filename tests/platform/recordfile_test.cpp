/*
 * Checks fixed-length record access by comparing what a plat::RecordFile reads, counts and reports
 * with the raw bytes on disk. The fixture writes a VALVE.LST of two records, and the tests open it
 * or a file of their own, then look at the result both through the object and directly with
 * ReadFile or file_size. Expected contents come from the same record builder as the input, so the
 * padding rule is written in one place. Failures are compared as error numbers, and where a failed
 * call could have changed the file, its bytes are compared too.
 */
#include "platform/recordfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <utility>

#include "platform/errors.h"
#include "tests/platform/process_fixtures.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

// One status byte, three for the number and two for the name: Rec('F', "101", "AB") fills a record
// exactly.
constexpr int kLength = 6;

// One record: status, number and a two-letter name, as the layouts store them.
std::string Rec(char status, const std::string& number, const std::string& name) {
  std::string r = std::string(1, status) + number + name;
  // Pads a short record with blanks and would cut a long one, so the result is kLength bytes
  // whatever is passed.
  r.resize(kLength, ' ');
  return r;
}

std::string Zeros(size_t n) {
  return std::string(n, '\0');
}

class RecordFileTest : public ::testing::Test {
 protected:
  RecordFileTest() { WriteFile("VALVE.LST", Rec('F', "101", "AB") + Rec('T', "   ", "  ")); }

  // Starts from an empty string each time, so a result cannot contain anything left by an earlier
  // read. Tests ask eof() afterwards, as it describes the latest read.
  std::string readRecord(long n) {
    std::string r;
    file.read(n, r);
    return r;
  }

  // Declared before file, so it is built first and destroyed last: the record file is gone before
  // its directory is.
  TempDir dir;
  plat::RecordFile file;
};

TEST_F(RecordFileTest, RecordsInsideTheFileReadWithoutEndOfFile) {
  // The name on disk is in capitals, so this also checks that open finds a file whatever the case
  // of the name.
  file.open("valve.lst", kLength);
  EXPECT_EQ(readRecord(1), Rec('F', "101", "AB"));
  EXPECT_FALSE(file.eof());
  // The last record is still inside: no end of file yet.
  EXPECT_EQ(readRecord(2), Rec('T', "   ", "  "));
  EXPECT_FALSE(file.eof());
  EXPECT_EQ(file.recordCount(), 2);
}

TEST_F(RecordFileTest, ARecordPastTheEndIsZeroBytesAndSetsEndOfFile) {
  file.open("VALVE.LST", kLength);
  EXPECT_EQ(readRecord(3), Zeros(kLength));
  EXPECT_TRUE(file.eof());
  EXPECT_EQ(readRecord(1000000), Zeros(kLength));
  EXPECT_TRUE(file.eof());
  // Reading inside again clears it.
  readRecord(1);
  EXPECT_FALSE(file.eof());
  // Nothing was added by reading.
  EXPECT_EQ(file.recordCount(), 2);
  EXPECT_EQ(fs::file_size("VALVE.LST"), 2u * kLength);
}

TEST_F(RecordFileTest, AShortLastRecordKeepsItsBytesPaddedWithBlanksAndIsNotTheEnd) {
  WriteFile("VALVE.LST", Rec('F', "101", "AB") + "F10");
  file.open("VALVE.LST", kLength);
  // Nine bytes hold one whole record. Record 2 starts at byte 6 and has three bytes, so it can be
  // read; record 3 would start at byte 12, past the end.
  EXPECT_EQ(file.recordCount(), 1);
  EXPECT_EQ(readRecord(2), "F10   ");
  EXPECT_FALSE(file.eof());
  EXPECT_EQ(readRecord(3), Zeros(kLength));
  EXPECT_TRUE(file.eof());
}

TEST_F(RecordFileTest, WritingPastTheEndFillsTheGapWithZeroBytes) {
  file.open("NEW.LST", kLength);
  EXPECT_EQ(file.recordCount(), 0);
  // Record 3 starts at byte 12, so the empty file needs twelve zero bytes before it.
  file.write(3, Rec('F', "303", "CC"));
  // Each write is in the file at once, before any close.
  EXPECT_EQ(ReadFile("NEW.LST"), Zeros(2 * kLength) + Rec('F', "303", "CC"));
  EXPECT_EQ(file.recordCount(), 3);
  EXPECT_EQ(readRecord(1), Zeros(kLength));
  // A gap record has the same bytes as a record past the end; only eof() tells the two apart.
  EXPECT_FALSE(file.eof());
}

TEST_F(RecordFileTest, WritingPastAShortLastRecordCompletesItWithBlanks) {
  WriteFile("VALVE.LST", Rec('F', "101", "AB") + "F10");
  file.open("VALVE.LST", kLength);
  // The file has 9 bytes and record 4 starts at byte 18: bytes 9 to 11 become blanks to finish
  // record 2, and bytes 12 to 17, the whole of record 3, become zeros.
  file.write(4, Rec('F', "404", "DD"));
  EXPECT_EQ(ReadFile("VALVE.LST"),
            Rec('F', "101", "AB") + "F10   " + Zeros(kLength) + Rec('F', "404", "DD"));
  EXPECT_EQ(readRecord(2), "F10   ") << "read as before the write";
}

TEST_F(RecordFileTest, WritesReplaceOneRecordWhole) {
  file.open("VALVE.LST", kLength);
  file.write(2, "F2");          // padded with blanks
  // Done after record 2 is written, so bytes beyond the length would show up there as YYZZ.
  file.write(1, "T999XXYYZZ");  // cut at the length
  EXPECT_EQ(ReadFile("VALVE.LST"), "T999XXF2    ");
  EXPECT_EQ(file.recordCount(), 2);
}

TEST_F(RecordFileTest, RecordCountIgnoresAShortTail) {
  // Sizes on both sides of the multiples of six: 11 bytes are one record and 12 are two.
  const struct {
    size_t bytes;
    long count;
  } cases[] = {{0, 0}, {5, 0}, {6, 1}, {11, 1}, {12, 2}, {13, 2}};
  for (const auto& c : cases) {
    WriteFile("COUNT.LST", std::string(c.bytes, 'x'));
    // No close comes between rounds, so open must also work on an object that is already open.
    file.open("COUNT.LST", kLength);
    EXPECT_EQ(file.recordCount(), c.count) << c.bytes << " bytes";
  }
}

TEST_F(RecordFileTest, OpeningCreatesAMissingFileEmpty) {
  fs::create_directory("Data");
  // Differs from the directory on disk in case and separator. Both are adapted to find the file,
  // while name() gives back the text as passed.
  file.open("DATA\\OFFPLAN.LST", kLength);
  EXPECT_TRUE(file.isOpen());
  EXPECT_EQ(file.name(), "DATA\\OFFPLAN.LST");
  EXPECT_EQ(file.recordLength(), kLength);
  EXPECT_TRUE(fs::exists("Data/OFFPLAN.LST"));
  EXPECT_EQ(fs::file_size("Data/OFFPLAN.LST"), 0u);
}

TEST_F(RecordFileTest, OpenFailuresAreRunTimeErrors) {
  WriteFile("FILE.TXT", "x");
  fs::create_directory("ADIR");
  EXPECT_EQ(ErrorOf([&] { file.open("NODIR\\VALVE.LST", kLength); }), plat::kPathNotFound);
  EXPECT_EQ(ErrorOf([&] { file.open("FILE.TXT\\VALVE.LST", kLength); }), plat::kPathNotFound);
  EXPECT_EQ(ErrorOf([&] { file.open("ADIR", kLength); }), plat::kPathFileAccessError);
  EXPECT_EQ(ErrorOf([&] { file.open("VALVE.LST", 0); }), plat::kIllegalFunctionCall);
  EXPECT_FALSE(file.isOpen());
  // A failed open must not create the missing directory on the way.
  EXPECT_FALSE(fs::exists("NODIR"));
}

TEST_F(RecordFileTest, AFileWithoutWritePermissionIsPermissionDenied) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  chmod("VALVE.LST", 0444);
  EXPECT_EQ(ErrorOf([&] { file.open("VALVE.LST", kLength); }), plat::kPermissionDenied);
}

TEST_F(RecordFileTest, BadRecordNumbersAndClosedFiles) {
  std::string r;
  EXPECT_EQ(ErrorOf([&] { file.read(1, r); }), plat::kBadFileNameOrNumber);
  EXPECT_EQ(ErrorOf([&] { file.write(1, "F"); }), plat::kBadFileNameOrNumber);
  file.open("VALVE.LST", kLength);
  for (long n : {0L, -1L}) {
    EXPECT_EQ(ErrorOf([&] { file.read(n, r); }), plat::kBadFileNameOrNumber) << n;
    EXPECT_EQ(ErrorOf([&] { file.write(n, "F"); }), plat::kBadFileNameOrNumber) << n;
  }
  // The largest 64-bit long: multiplied by six bytes a record it does not fit a file offset, so it
  // must be refused and not wrap round to some other position.
  EXPECT_EQ(ErrorOf([&] { file.write(0x7fffffffffffffffL, "F"); }), plat::kBadFileNameOrNumber);
  file.close();
  EXPECT_FALSE(file.isOpen());
  EXPECT_EQ(file.recordCount(), 0);
  EXPECT_EQ(ReadFile("VALVE.LST"), Rec('F', "101", "AB") + Rec('T', "   ", "  "));
}

TEST_F(RecordFileTest, AFullDiskLeavesNoPartOfTheRecord) {
  file.open("VALVE.LST", kLength);
  {
    // Fourteen bytes leave room for two of record 3's six. Those two must not stay in the file,
    // and the limit ends with the block so that the same write can succeed afterwards.
    FileSizeLimit limit(2 * kLength + 2);
    EXPECT_EQ(ErrorOf([&] { file.write(3, Rec('F', "303", "CC")); }), plat::kDiskFull);
  }
  EXPECT_EQ(ReadFile("VALVE.LST"), Rec('F', "101", "AB") + Rec('T', "   ", "  "));
  file.write(3, Rec('F', "303", "CC"));
  EXPECT_EQ(file.recordCount(), 3);
}

TEST_F(RecordFileTest, AFullDiskPastAShortLastRecordLeavesItAsItWas) {
  WriteFile("VALVE.LST", Rec('F', "101", "AB") + "F10");
  file.open("VALVE.LST", kLength);
  {
    // From 9 bytes up to the limit of 14 there is room for the three blanks that complete record 2
    // and two bytes of the gap. All of them must be gone after the failure.
    FileSizeLimit limit(2 * kLength + 2);
    EXPECT_EQ(ErrorOf([&] { file.write(4, Rec('F', "404", "DD")); }), plat::kDiskFull);
  }
  EXPECT_EQ(ReadFile("VALVE.LST"), Rec('F', "101", "AB") + "F10");
}

TEST_F(RecordFileTest, MovingHandsTheOpenFileOver) {
  file.open("VALVE.LST", kLength);
  plat::RecordFile other(std::move(file));
  EXPECT_FALSE(file.isOpen());
  ASSERT_TRUE(other.isOpen());
  std::string r;
  other.read(1, r);
  EXPECT_EQ(r, Rec('F', "101", "AB"));

  plat::RecordFile third;
  // Gives the target an open file and another record length, so the move has to replace file, name
  // and length together.
  third.open("OTHER.LST", 2);
  third = std::move(other);
  EXPECT_EQ(third.recordLength(), kLength);
  EXPECT_EQ(third.name(), "VALVE.LST");
  third.write(2, Rec('F', "202", "BB"));
  EXPECT_EQ(ReadFile("VALVE.LST"), Rec('F', "101", "AB") + Rec('F', "202", "BB"));
}

}  // namespace
