/*
 * Checks that DOS-style names, in any case and with backslashes or drive letters, reach the right
 * entry on a host whose file names are case-sensitive. The tests make real files under fixed
 * spellings in a temporary current directory, then ask for them under others; HostPath shows the
 * chosen path, while the calls that remove, rename, make and enter are judged by what is left on
 * disk. Failures are compared as platform error numbers, which the last two tests trace back to
 * errno, with the path deciding between a missing file and a missing directory.
 */
#include "platform/dosname.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "platform/errors.h"
#include "tests/platform/process_fixtures.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

class DosNameTest : public ::testing::Test {
 protected:
  TempDir dir;
};

TEST_F(DosNameTest, NamesDifferingInCaseAreOneFile) {
  WriteFile("USWORK.000", "x");
  for (const char* name : {"uswork.000", "USWORK.000", "Uswork.000"}) {
    EXPECT_EQ(plat::HostPath(name), "USWORK.000") << name;
    EXPECT_TRUE(plat::FileExists(name)) << name;
  }
  // Looking a name up under another case must not add an entry, so the directory still lists the
  // one file.
  EXPECT_EQ(EntriesOf("."), std::set<std::string>{"USWORK.000"});
}

TEST_F(DosNameTest, EveryComponentOfANestedPathIsMatched) {
  WriteFile("Data/Sub/Valve.lst", "x");
  EXPECT_EQ(plat::HostPath("DATA\\SUB\\VALVE.LST"), "Data/Sub/Valve.lst");
  EXPECT_EQ(plat::HostPath("data/sub/valve.lst"), "Data/Sub/Valve.lst");
  EXPECT_EQ(plat::HostPath("DATA\\SUB\\"), "Data/Sub/");
  EXPECT_TRUE(plat::DirectoryExists("data\\SUB\\"));
  // Existing is not enough: a directory is no file for FileExists, and a file is no directory for
  // DirectoryExists.
  EXPECT_FALSE(plat::FileExists("data\\SUB"));
  EXPECT_FALSE(plat::DirectoryExists("data\\sub\\valve.lst"));
}

TEST_F(DosNameTest, NamesThatDoNotExistKeepTheProgramsSpelling) {
  fs::create_directory("Data");
  EXPECT_EQ(plat::HostPath("DATA\\New.Txt"), "Data/New.Txt");
  // NEWDIR matches nothing, so there is no directory to look the later parts up in; they keep
  // their case and only the separators change.
  EXPECT_EQ(plat::HostPath("NEWDIR\\Sub\\X.LST"), "NEWDIR/Sub/X.LST");
  plat::MakeDirectory("data\\Reports");
  EXPECT_TRUE(fs::is_directory("Data/Reports"));
  EXPECT_EQ(plat::HostPath("DATA\\REPORTS"), "Data/Reports");
}

TEST_F(DosNameTest, AnExactMatchWinsOverOthersDifferingInCase) {
  for (const char* name : {"a.txt", "A.TXT", "A.txt"}) WriteFile(name, name);
  // A.TXT sorts ahead of A.txt, so taking the first match regardless of case would give the wrong
  // file here.
  EXPECT_EQ(plat::HostPath("A.txt"), "A.txt");
  EXPECT_EQ(plat::HostPath("a.txt"), "a.txt");
  // Without an exact match the first in sorted order is taken, every time.
  EXPECT_EQ(plat::HostPath("a.TXT"), "A.TXT");
  // Upper-case letters sort before lower-case ones, giving A.TXT, A.txt, a.txt; the lower-case a
  // in the request does not favour a.txt.
  EXPECT_EQ(plat::HostPath("a.Txt"), "A.TXT");
}

TEST_F(DosNameTest, DotsAndRelativePartsAreKept) {
  WriteFile("Data/PARTS.LST", "x");
  fs::create_directory("Other");
  EXPECT_EQ(plat::HostPath(".\\data\\parts.lst"), "./Data/PARTS.LST");
  // The pair Other/.. is not folded away, though OTHER is still matched to its spelling on disk.
  EXPECT_EQ(plat::HostPath("OTHER\\..\\DATA\\Parts.Lst"), "Other/../Data/PARTS.LST");
  EXPECT_EQ(plat::HostPath("data\\\\parts.lst"), "Data/PARTS.LST");
  EXPECT_TRUE(plat::FileExists("other\\..\\data\\parts.lst"));
}

TEST_F(DosNameTest, NativeAbsolutePathsWork) {
  WriteFile("Plant/data/EQUIP.LST", "x");
  const std::string root = fs::current_path().string();
  EXPECT_EQ(plat::HostPath(root + "/plant/DATA/equip.lst"), root + "/Plant/data/EQUIP.LST");
  EXPECT_EQ(plat::HostPath(root + "/Plant/data/"), root + "/Plant/data/");
}

TEST_F(DosNameTest, DriveLetterIsTheDirectoryOfItsSetting) {
  WriteFile("cdrive/INVENTOR/PARTS.LST", "x");
  const std::string drive = (fs::current_path() / "cdrive").string();
  EnvSetting c("RUX_DRIVE_C", drive);
  EXPECT_EQ(plat::HostPath("C:\\inventor\\parts.lst"), drive + "/INVENTOR/PARTS.LST");
  EXPECT_EQ(plat::HostPath("c:\\INVENTOR\\"), drive + "/INVENTOR/");
  // Without a separator after the colon the name still starts at the drive's directory.
  EXPECT_EQ(plat::HostPath("C:INVENTOR\\PARTS.LST"), drive + "/INVENTOR/PARTS.LST");
  EXPECT_TRUE(plat::FileExists("c:\\Inventor\\Parts.Lst"));
  // A setting that ends in a slash must not put a double slash into the result.
  EnvSetting slash("RUX_DRIVE_C", drive + "/");
  EXPECT_EQ(plat::HostPath("C:\\INVENTOR\\PARTS.LST"), drive + "/INVENTOR/PARTS.LST");
}

TEST_F(DosNameTest, ADriveWithoutSettingIsTheRoot) {
  EnvSetting d("RUX_DRIVE_D", std::nullopt);
  EXPECT_EQ(plat::HostPath("D:\\"), "/");
  EXPECT_EQ(plat::HostPath("d:"), "/");
  EXPECT_EQ(plat::HostPath("D:\\NOWHERE.XYZ\\A.LST"), "/NOWHERE.XYZ/A.LST");
}

TEST_F(DosNameTest, AnEmptyNameIsABadFileName) {
  EXPECT_EQ(ErrorOf([] { plat::HostPath(""); }), plat::kBadFileName);
  EXPECT_FALSE(plat::FileExists(""));
  EXPECT_FALSE(plat::DirectoryExists(""));
}

TEST_F(DosNameTest, RemovingFiles) {
  WriteFile("WORK.TMP", "x");
  plat::RemoveFile("work.tmp");
  EXPECT_FALSE(fs::exists("WORK.TMP"));
  EXPECT_EQ(ErrorOf([] { plat::RemoveFile("WORK.TMP"); }), plat::kFileNotFound);
  EXPECT_EQ(ErrorOf([] { plat::RemoveFile("NODIR\\WORK.TMP"); }), plat::kPathNotFound);
  // ErrorOf gives 0 when nothing is thrown; a missing file and even an empty name are no error for
  // this variant.
  EXPECT_EQ(ErrorOf([] { plat::RemoveFileIfExists("WORK.TMP"); }), 0);
  EXPECT_EQ(ErrorOf([] { plat::RemoveFileIfExists(""); }), 0);
  // A directory is not a file to remove.
  fs::create_directory("KEEP");
  plat::RemoveFileIfExists("keep");
  EXPECT_TRUE(fs::is_directory("KEEP"));
}

TEST_F(DosNameTest, RenamingFiles) {
  WriteFile("Data/USWORK.000", "new");
  plat::RenameFile("DATA\\uswork.000", "DATA\\USWORK.LST");
  EXPECT_EQ(ReadFile("Data/USWORK.LST"), "new");
  EXPECT_FALSE(fs::exists("Data/USWORK.000"));

  // As NAME on the PC: an existing target is refused and keeps its bytes.
  WriteFile("Data/OTHER.LST", "other");
  EXPECT_EQ(ErrorOf([] { plat::RenameFile("data\\other.lst", "data\\uswork.lst"); }),
            plat::kFileAlreadyExists);
  EXPECT_EQ(ReadFile("Data/USWORK.LST"), "new");
  EXPECT_EQ(ReadFile("Data/OTHER.LST"), "other");

  EXPECT_EQ(ErrorOf([] { plat::RenameFile("DATA\\GONE.LST", "DATA\\X.LST"); }),
            plat::kFileNotFound);
  // The source exists, so the missing directory must be noticed on the target's side.
  EXPECT_EQ(ErrorOf([] { plat::RenameFile("DATA\\OTHER.LST", "NODIR\\X.LST"); }),
            plat::kPathNotFound);
  // Names differing only in case are one file: renaming is no change.
  EXPECT_EQ(ErrorOf([] { plat::RenameFile("DATA\\OTHER.LST", "data\\other.lst"); }), 0);
  EXPECT_EQ(ReadFile("Data/OTHER.LST"), "other");
}

TEST_F(DosNameTest, MakingDirectories) {
  plat::MakeDirectory("INVENTOR");
  EXPECT_TRUE(fs::is_directory("INVENTOR"));
  // A case-sensitive host would accept a second directory spelled this way, so the existing
  // INVENTOR has to be found first.
  EXPECT_EQ(ErrorOf([] { plat::MakeDirectory("inventor"); }), plat::kPathFileAccessError);
  EXPECT_EQ(ErrorOf([] { plat::MakeDirectory("NODIR\\SUB"); }), plat::kPathNotFound);
}

TEST_F(DosNameTest, ChangingTheCurrentDirectory) {
  const fs::path start = fs::current_path();
  fs::create_directories("Plant/Data");
  WriteFile("Plant/FILE.TXT", "x");
  plat::ChangeDirectory("PLANT\\DATA");
  EXPECT_EQ(fs::path(plat::CurrentDirectory()), start / "Plant/Data");
  plat::ChangeDirectory("..\\..");
  EXPECT_EQ(fs::path(plat::CurrentDirectory()), start);
  EXPECT_EQ(ErrorOf([] { plat::ChangeDirectory("MISSING"); }), plat::kPathNotFound);
  EXPECT_EQ(ErrorOf([] { plat::ChangeDirectory("PLANT\\FILE.TXT"); }), plat::kPathNotFound);
  EXPECT_EQ(fs::current_path(), start);
}

struct ErrnoCase {
  int err;
  int number;
};

// Only the errno is known here, so ENOENT is 53 whatever part of the path is missing; 0, which
// names no error, still gets a number, 57.
TEST(ErrorNumberTest, HostErrorsBecomeTheNearestPlatformError) {
  const ErrnoCase cases[] = {
      {ENOENT, 53}, {ENOTDIR, 76}, {EACCES, 70}, {EPERM, 70},   {EROFS, 70},
      {ENOSPC, 61}, {EDQUOT, 61},  {EFBIG, 61},  {EIO, 57},     {ENAMETOOLONG, 64},
      {EINVAL, 64}, {EISDIR, 75},  {EBUSY, 75},  {ETXTBSY, 75}, {EMFILE, 52},
      {ENFILE, 52}, {EBADF, 52},   {EXDEV, 74},  {ENOMEM, 57},  {0, 57},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::ErrorNumberFromErrno(c.err), c.number) << c.err;
}

TEST(ErrorNumberTest, AMissingDirectoryOnTheWayIsPathNotFound) {
  TempDir dir;
  fs::create_directory("DATA");
  WriteFile("FILE.TXT", "x");
  EXPECT_EQ(plat::PathErrorNumber(ENOENT, "DATA/MISSING.LST"), plat::kFileNotFound);
  EXPECT_EQ(plat::PathErrorNumber(ENOENT, "MISSING.LST"), plat::kFileNotFound);
  // The host reports ENOENT both for a missing file and for a missing directory before it, so the
  // path has to tell them apart: DATA exists above, NODIR does not.
  EXPECT_EQ(plat::PathErrorNumber(ENOENT, "NODIR/MISSING.LST"), plat::kPathNotFound);
  EXPECT_EQ(plat::PathErrorNumber(ENOENT, "FILE.TXT/MISSING.LST"), plat::kPathNotFound);
  // EACCES keeps its meaning although NODIR is missing too.
  EXPECT_EQ(plat::PathErrorNumber(EACCES, "NODIR/MISSING.LST"), plat::kPermissionDenied);
  try {
    plat::ThrowPathError(ENOENT, "NODIR/X.LST");
    FAIL();
  } catch (const plat::RuntimeError& e) {
    EXPECT_EQ(e.number, plat::kPathNotFound);
    EXPECT_NE(std::string(e.what()).find("NODIR/X.LST"), std::string::npos);
  }
}

}  // namespace
