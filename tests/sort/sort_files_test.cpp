// What a sort leaves in the files: records kept, counts, number lists,
// backups, work files; run through the real program.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/sort/sort_fixture.h"

namespace sort_test {
namespace {

// These are references, so the case tables below, which store &kEquip or &kTasks, point at the
// shared layout objects themselves and not at copies.
const auto& kEquip = common::kEquipmentLayout;
const auto& kValve = common::kValveLayout;
const auto& kTasks = common::kScheduledTaskLayout;
const auto& kOffplan = common::kUnscheduledTaskLayout;

// The name is built from the number, so both rise together and a kept record can be recognised by
// field 2 alone.
common::Record Equip(const std::string& status, const std::string& number) {
  return MakeRecord(kEquip, {{1, status}, {2, number}, {3, "Item " + number}});
}
// One builder serves both task layouts, and the valve layout too, because it sets only fields 1 to
// 3.
common::Record Task(const common::Layout& layout, const std::string& status,
                    const std::string& number) {
  return MakeRecord(layout, {{1, status}, {2, number}, {3, "Task of " + number}});
}
// The status byte is NUL here, neither a letter in use nor the "T" of a freed record. The string
// keeps exactly layout.length bytes, otherwise every record after it in the file would be cut at
// the wrong place.
common::Record NeverWritten(const common::Layout& layout) {
  common::Record r(layout);
  r.bytes().assign(layout.length, '\0');
  return r;
}

using SortFiles = SortInstallation;

// Of six records only statuses F and C survive. T, a NUL status, an unknown X and a lower-case c
// are dropped, so the status is compared with its case. P-1A is stored after P-2 and must come
// first.
TEST_F(SortFiles, EquipmentKeepsComponentsWithItems) {
  writeRecords("EQUIP.LST", {Equip("F", "P-2"), Equip("C", "P-1A"), Equip("T", ""),
                             NeverWritten(kEquip), Equip("X", "OLD"), Equip("c", "low")});
  ASSERT_EQ(runSort({"EQUIP1"}), 0);
  EXPECT_EQ(column("EQUIP.LST", kEquip, 2), (std::vector<std::string>{"P-1A", "P-2"}));
  // Status and number are read separately, so this shows that the C moved along with P-1A.
  EXPECT_EQ(column("EQUIP.LST", kEquip, 1), (std::vector<std::string>{"C", "F"}));
  // The entry starts at 50 and must now hold the number of records kept.
  EXPECT_EQ(configEntry(19), "2");
}

// The layout must belong to the named file: it sets the record length both when the test writes
// the file and when it cuts the result into records.
struct InUseCase {
  const char* keyWord;
  const char* file;
  const common::Layout* layout;
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const InUseCase& c, std::ostream* os) {
  *os << c.keyWord;
}
class OnlyInUseKept : public SortInstallation, public ::testing::WithParamInterface<InUseCase> {};

// Status C, which the equipment sort keeps, is dropped from these files; only a capital F stays.
// B-2 is stored before A-3, so the expected order also proves that a sort took place.
TEST_P(OnlyInUseKept, ComponentsAndFreeRecordsGo) {
  const InUseCase& c = GetParam();
  writeRecords(c.file,
               {Task(*c.layout, "C", "C-1"), Task(*c.layout, "F", "B-2"), Task(*c.layout, "T", ""),
                NeverWritten(*c.layout), Task(*c.layout, "f", "low"), Task(*c.layout, "F", "A-3")});
  ASSERT_EQ(runSort({c.keyWord}), 0);
  EXPECT_EQ(column(c.file, *c.layout, 2), (std::vector<std::string>{"A-3", "B-2"}));
}

// Test names may hold only letters, digits and underscores, so each case is named by its key word;
// a file name would bring in a dot.
INSTANTIATE_TEST_SUITE_P(ValveAndTaskFiles, OnlyInUseKept,
                         ::testing::Values(InUseCase{"VALVE1", "VALVE.LST", &kValve},
                                           InUseCase{"TASKS1", "TASKS.LST", &kTasks},
                                           InUseCase{"TASKS4", "TASKS.VLV", &kTasks},
                                           InUseCase{"OFFPLAN1", "OFFPLAN.LST", &kOffplan},
                                           InUseCase{"OFFPLAN4", "OFFPLAN.VLV", &kOffplan}),
                         [](const auto& info) { return std::string(info.param.keyWord); });

// The free record in front forces the kept one to move from second to first place, so its fields
// are checked after a real move.
TEST_F(SortFiles, RecordsKeepEveryFieldAndEquipmentTailIsBlank) {
  common::Record full = Equip("F", "E-1");
  for (int f = 4; f <= 19; ++f) full.set(f, "field " + std::to_string(f));
  common::Record withTail = full;
  // Six bytes replace six at offset 353, so the record length is unchanged and only the tail
  // behind the fields differs from `full`.
  withTail.bytes().replace(353, 6, "ZZZZZZ");
  writeRecords("EQUIP.LST", {Equip("T", ""), withTail});
  ASSERT_EQ(runSort({"EQUIP1"}), 0);
  const auto records = readRecords("EQUIP.LST", kEquip);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].bytes().substr(0, 353), full.bytes().substr(0, 353));
  // The tail comes back as six blanks, not as the Z's that were stored: the sort does not copy
  // these bytes.
  EXPECT_EQ(records[0].bytes().substr(353), "      ");
}

// The number list follows the order before the sort, in capitals and padded to eight characters:
// v-9 becomes "V-9" and five blanks. The data file itself keeps the small letters.
TEST_F(SortFiles, ValveCountAndNumberListInTheOldOrder) {
  writeRecords("VALVE.LST",
               {Valve("F", "v-9"), Valve("T", ""), Valve("F", "A-1"), Valve("F", "m-5")});
  // A list from an earlier sort must be replaced as a whole, not added to.
  WriteFile(data("VALVE.HST"), "STALE   \r\n");
  ASSERT_EQ(runSort({"VALVE1"}), 0);
  EXPECT_EQ(column("VALVE.LST", kValve, 2), (std::vector<std::string>{"A-1", "m-5", "v-9"}));
  EXPECT_EQ(ReadFile(data("VALVE.HST")), CrLf({"V-9     ", "A-1     ", "M-5     "}));
  EXPECT_EQ(configEntry(23), "3");
}

// Components are listed together with items: P-100 has status C and still gets its line.
TEST_F(SortFiles, EquipmentNumberListInTheOldOrder) {
  writeRecords("EQUIP.LST", {Equip("F", "p-20"), Equip("C", "P-100"), Equip("F", "B-7")});
  ASSERT_EQ(runSort({"EQUIP2"}), 0);
  EXPECT_EQ(ReadFile(data("EQUIP.HST")), CrLf({"P-20    ", "P-100   ", "B-7     "}));
}

// The 36 lines are written with only the count changed.
TEST_F(SortFiles, ConfigurationRewrittenWithThirtySixLines) {
  writeRecords("VALVE.LST", {Valve("F", "A"), Valve("F", "B")});
  ASSERT_EQ(runSort({"VALVE1"}), 0);
  // Entry 0 of config is unused and skipped here, so entry 23, the valve count, sits at index 22.
  std::vector<std::string> expected(config.begin() + 1, config.end());
  expected[22] = "2";
  EXPECT_EQ(configLines(), expected);
}

TEST_F(SortFiles, TaskSortsLeaveConfigurationAlone) {
  // These values differ from the default 50 and from the 2 and 1 records kept below, so a count
  // stored here by mistake would show.
  config[20] = "7";
  config[21] = "9";
  writeConfig();
  const std::string before = ReadFile("MASTER.CFG");
  writeRecords("TASKS.LST", {Task(kTasks, "F", "B"), Task(kTasks, "F", "A")});
  writeRecords("OFFPLAN.LST", {Task(kOffplan, "F", "B"), Task(kOffplan, "T", "")});
  ASSERT_EQ(runSort({"TASKS1"}), 0);
  ASSERT_EQ(runSort({"OFFPLAN1"}), 0);
  EXPECT_EQ(ReadFile("MASTER.CFG"), before);
  EXPECT_EQ(column("OFFPLAN.LST", kOffplan, 2), (std::vector<std::string>{"B"}));
}

// Entry numbers run from 1 to 36 as in MASTER.CFG, which leaves 0 free to mean that the family has
// no stored count.
struct EmptyCase {
  const char* keyWord;
  const char* file;
  const common::Layout* layout;
  int capacityEntry;  // 0: none stored
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const EmptyCase& c, std::ostream* os) {
  *os << c.keyWord;
}
class NoRecordKept : public SortInstallation, public ::testing::WithParamInterface<EmptyCase> {};

// With only free records the sort still succeeds: the file shrinks to nothing, the stored count
// drops to 0 and the work files are removed as after any good run.
TEST_P(NoRecordKept, FileBecomesEmpty) {
  const EmptyCase& c = GetParam();
  writeRecords(c.file, {Task(*c.layout, "T", ""), Task(*c.layout, "T", "")});
  ASSERT_EQ(runSort({c.keyWord}), 0);
  EXPECT_EQ(ReadFile(data(c.file)), "");
  // The guard is needed because configEntry(0) would index one before the first line and throw.
  if (c.capacityEntry) {
    EXPECT_EQ(configEntry(c.capacityEntry), "0");
  }
  EXPECT_FALSE(anyWorkFile());
}

// A file that did not exist is created empty and sorts the same way.
TEST_P(NoRecordKept, MissingFileBecomesEmpty) {
  const EmptyCase& c = GetParam();
  // The fixture leaves DATA empty, so no record file exists when this run starts.
  ASSERT_EQ(runSort({c.keyWord}), 0);
  EXPECT_EQ(ReadFile(data(c.file)), "");
  if (c.capacityEntry) {
    EXPECT_EQ(configEntry(c.capacityEntry), "0");
  }
}

INSTANTIATE_TEST_SUITE_P(Families, NoRecordKept,
                         ::testing::Values(EmptyCase{"EQUIP1", "EQUIP.LST", &kEquip, 19},
                                           EmptyCase{"VALVE1", "VALVE.LST", &kValve, 23},
                                           EmptyCase{"TASKS1", "TASKS.LST", &kTasks, 0},
                                           EmptyCase{"OFFPLAN4", "OFFPLAN.VLV", &kOffplan, 0},
                                           EmptyCase{"PARTS1", "PARTS.LST", &common::kPartLayout,
                                                     18}),
                         [](const auto& info) { return std::string(info.param.keyWord); });

// Only an exact "1" turns backups on; a leading blank or an empty entry does not.
TEST_F(SortFiles, NoBackupWhenTheOptionIsNotOne) {
  for (const char* option : {"0", "", "Y", " 1"}) {
    config[25] = option;
    writeConfig();
    // The file is written again each round because the round before left it sorted.
    writeRecords("VALVE.LST", {Valve("F", "B"), Valve("F", "A")});
    ASSERT_EQ(runSort({"VALVE1"}), 0);
    EXPECT_FALSE(exists("VALVE.BAK")) << "option '" << option << "'";
  }
}

TEST_F(SortFiles, BackupHoldsTheOldFileOnEverySort) {
  config[25] = "1";
  writeConfig();
  const std::vector<common::Record> first = {Valve("F", "B"), Valve("T", ""), Valve("F", "A")};
  writeRecords("VALVE.LST", first);
  WriteFile(data("VALVE.BAK"), "an older backup");
  ASSERT_EQ(runSort({"VALVE1"}), 0);
  // The backup is a copy of the whole old file, with its order and its free record, and replaces
  // the older backup.
  EXPECT_EQ(ReadFile(data("VALVE.BAK")), Bytes(first));
  // This must be read before the second sort, whose backup has to equal the first sort's result
  // and not the original file.
  const std::string sorted = ReadFile(data("VALVE.LST"));
  ASSERT_EQ(runSort({"VALVE2"}), 0);
  EXPECT_EQ(ReadFile(data("VALVE.BAK")), sorted);
}

// Both files back up to TASKS.BAK, so the valve sort overwrites the backup of the equipment side.
// After the second run only the file sorted last can be restored from it.
TEST_F(SortFiles, ScheduledTaskFilesShareOneBackup) {
  config[25] = "1";
  writeConfig();
  const std::vector<common::Record> equipmentSide = {Task(kTasks, "F", "E-2"),
                                                     Task(kTasks, "F", "E-1")};
  const std::vector<common::Record> valveSide = {Task(kTasks, "F", "V-2"), Task(kTasks, "T", "")};
  writeRecords("TASKS.LST", equipmentSide);
  writeRecords("TASKS.VLV", valveSide);
  ASSERT_EQ(runSort({"TASKS1"}), 0);
  EXPECT_EQ(ReadFile(data("TASKS.BAK")), Bytes(equipmentSide));
  ASSERT_EQ(runSort({"TASKS4"}), 0);
  EXPECT_EQ(ReadFile(data("TASKS.BAK")), Bytes(valveSide));
  EXPECT_FALSE(exists("TASKS.VLV.BAK"));
}

// Here the valve file is the only one sorted, which shows that it writes OFFPLAN.BAK by itself.
TEST_F(SortFiles, UnscheduledTaskFilesShareOneBackup) {
  config[25] = "1";
  writeConfig();
  const std::vector<common::Record> valveSide = {Task(kOffplan, "F", "V-2")};
  writeRecords("OFFPLAN.VLV", valveSide);
  ASSERT_EQ(runSort({"OFFPLAN5"}), 0);
  EXPECT_EQ(ReadFile(data("OFFPLAN.BAK")), Bytes(valveSide));
}

// Records stored beyond the capacity are not lost: they follow the
// sorted ones in their old order, and the count covers them.
TEST_F(SortFiles, RecordsBeyondTheCapacityAreCarried) {
  // Capacity 3 covers C, the free record and A, which sort to A, C. Beyond it lie Z, a free record
  // and B: the free one is dropped and Z, B follow unsorted. That makes A, C, Z, B and a count of
  // 4, while the number list keeps the stored order C, A, Z, B.
  config[23] = "3";
  writeConfig();
  writeRecords("VALVE.LST", {Valve("F", "C"), Valve("T", ""), Valve("F", "A"), Valve("F", "Z"),
                             Valve("T", ""), Valve("F", "B")});
  ASSERT_EQ(runSort({"VALVE1"}), 0);
  EXPECT_EQ(column("VALVE.LST", kValve, 2), (std::vector<std::string>{"A", "C", "Z", "B"}));
  EXPECT_EQ(configEntry(23), "4");
  EXPECT_EQ(ReadFile(data("VALVE.HST")), CrLf({"C       ", "A       ", "Z       ", "B       "}));
}

// A capacity beyond three digits works; an empty one counts as 50; one
// that reads as no number examines nothing, so every record is carried.
TEST_F(SortFiles, CapacityOfManyDigitsOrNone) {
  struct Case {
    const char* capacity;
    std::vector<std::string> order;
  };
  // An empty capacity stands for 50 and covers both records, giving A, B. With "junk" neither is
  // examined, so both are carried as B, A, and the count still becomes 2.
  for (const Case& c :
       {Case{"100000", {"A", "B"}}, Case{"", {"A", "B"}}, Case{"junk", {"B", "A"}}}) {
    // The previous run stored "2" in MASTER.CFG; writing the whole configuration again puts this
    // round's capacity in its place.
    config[19] = c.capacity;
    writeConfig();
    writeRecords("EQUIP.LST", {Equip("F", "B"), Equip("F", "A")});
    ASSERT_EQ(runSort({"EQUIP1"}), 0);
    EXPECT_EQ(column("EQUIP.LST", kEquip, 2), c.order) << "capacity '" << c.capacity << "'";
    EXPECT_EQ(configEntry(19), "2");
  }
}

// A double quote or comma inside an item, or a line break or end-of-file
// mark, must not lose or double a record.
TEST_F(SortFiles, ItemsWithQuotesCommasAndLineBreaksKeepTheirRecords) {
  // The fourth name imitates the end of a quoted item followed by a number, as in work-file lines
  // of the form "X","Y",1. The \x1a escape ends before the m, which is no hex digit.
  const std::vector<std::string> names = {"say \"hi\", then", "line\r\nbreak", "end\x1amark",
                                          "\",\"7", "plain"};
  std::vector<common::Record> records;
  for (size_t i = 0; i < names.size(); ++i)
    records.push_back(MakeRecord(kValve, {{1, "F"}, {2, "N" + std::to_string(i)}, {3, names[i]}}));
  writeRecords("VALVE.LST", records);
  ASSERT_EQ(runSort({"VALVE2"}), 0);
  auto sorted = readRecords("VALVE.LST", kValve);
  ASSERT_EQ(sorted.size(), names.size());
  // The order of such names is not tested here, only that each of N0 to N4 occurs exactly once;
  // hence the sort before comparing.
  std::vector<std::string> numbers;
  for (const auto& r : sorted) numbers.push_back(r.get(2).substr(0, 2));
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(numbers, (std::vector<std::string>{"N0", "N1", "N2", "N3", "N4"}));
  for (const auto& r : sorted) {
    // The digit after N is the index of the source record, which works while there are at most ten
    // names. Comparing all bytes proves that the odd names came through unchanged.
    const int i = r.get(2)[1] - '0';
    EXPECT_EQ(r.bytes(), records[i].bytes());
  }
}

// More records than the rebuild takes in one piece: names in the reverse
// of the record order, every seventh record free, and the last records
// beyond the capacity.
TEST_F(SortFiles, LargeFileKeepsEveryRecordInOrder) {
  // Records 39991 to 40000 lie beyond the capacity. Two of them, 39991 and 39998, are multiples of
  // seven and free, so eight are carried.
  constexpr int kRecords = 40000;
  constexpr int kCapacity = 39990;
  config[23] = std::to_string(kCapacity);
  writeConfig();
  std::string bytes;
  std::vector<std::string> expected, carried;
  for (int n = 1; n <= kRecords; ++n) {
    char name[16];
    // Zero padding makes text order equal number order: record 1 is N039999 and record 39990 is
    // N000010. The carried records have the lowest names of all, so they would come first if they
    // were sorted by mistake.
    std::snprintf(name, sizeof name, "N%06d", kRecords - n);
    const bool free = n % 7 == 0;
    bytes +=
        (free ? Valve("T", "") : MakeRecord(kValve, {{1, "F"}, {2, std::to_string(n)}, {3, name}}))
            .bytes();
    if (free) continue;
    (n <= kCapacity ? expected : carried).push_back(std::to_string(n));
  }
  // Names fall as record numbers rise, so sorting by name means the highest number first, starting
  // with 39990. The carried numbers are added after the reversal because they keep their stored
  // order.
  std::reverse(expected.begin(), expected.end());
  expected.insert(expected.end(), carried.begin(), carried.end());
  WriteFile(data("VALVE.LST"), bytes);
  ASSERT_EQ(runSort({"VALVE2"}), 0);
  EXPECT_EQ(column("VALVE.LST", kValve, 2), expected);
  EXPECT_EQ(configEntry(23), std::to_string(expected.size()));
}

// Work files an earlier failed run left behind play no part.
TEST_F(SortFiles, StaleWorkFilesAreReplaced) {
  // Five stale records are more than the two being sorted, so a SORT.002 that was added to or only
  // partly overwritten would leave OLD records in the result.
  std::vector<common::Record> stale(5, Valve("F", "OLD"));
  writeRecords("SORT.002", stale);
  WriteFile(data("SORT.001"), CrLf({"\"X\",\"Y\",1", "\"X\",\"Y\",2"}));
  WriteFile(data("SORT.000"), "junk");
  writeRecords("VALVE.LST", {Valve("F", "B"), Valve("F", "A")});
  ASSERT_EQ(runSort({"VALVE1"}), 0);
  EXPECT_EQ(column("VALVE.LST", kValve, 2), (std::vector<std::string>{"A", "B"}));
  EXPECT_FALSE(anyWorkFile());
}

// Started from a record editor the program has a terminal: it shows its
// box there and sorts the same way.
TEST_F(SortFiles, RunsOnATerminal) {
  writeRecords("VALVE.LST", {Valve("F", "B"), Valve("F", "A")});
  std::string output;
  ASSERT_EQ(runSortOnTerminal({"VALVE1"}, output), 0);
  // The other runs use the memory console, so the box can be looked for only in what the
  // pseudo-terminal received.
  EXPECT_NE(output.find("SORTING RECORDS"), std::string::npos);
  EXPECT_EQ(column("VALVE.LST", kValve, 2), (std::vector<std::string>{"A", "B"}));
}

TEST_F(SortFiles, LogsTheStartUnlessTheUsersLogIsOff) {
  ASSERT_EQ(runSort({"VALVE1"}), 0);
  const std::string log = ReadFile("USER.LOG");
  EXPECT_EQ(log.substr(0, 30), "  SHELL to Sorting Program At ");
  // After the 30 characters of text come eight for the time and two for the line end. Only the
  // length is checked, since the time differs from run to run.
  EXPECT_EQ(log.size(), 30u + 8 + 2);
  // The log of the first run must go, or the check below would find it.
  fs::remove("USER.LOG");
  config[34] = "N";
  writeConfig();
  ASSERT_EQ(runSort({"VALVE1"}), 0);
  EXPECT_FALSE(fs::exists("USER.LOG"));
}

// An unknown key word (exact comparison) or none changes no data file and
// leaves no work file; the USER.LOG line is the only trace.
TEST_F(SortFiles, UnknownOrMissingKeyWordTouchesNoFile) {
  // Both files are out of order, so any sort started by a wrong key word would change their bytes.
  writeRecords("VALVE.LST", {Valve("F", "B"), Valve("T", ""), Valve("F", "A")});
  writeRecords("EQUIP.LST", {Equip("F", "E-2"), Equip("F", "E-1")});
  WriteFile(data("PARTS.LST"), std::string(416, 'p'));
  const std::string valves = ReadFile(data("VALVE.LST"));
  const std::string equipment = ReadFile(data("EQUIP.LST"));
  const std::string cfg = ReadFile("MASTER.CFG");
  // In turn: no argument, wrong case, a number with no sort, one argument too many, a missing
  // digit and a leading blank. All end with status 0, as nothing has failed.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {}, {"valve1"}, {"VALVE7"}, {"VALVE1", "X"}, {"VALVE"}, {" VALVE1"}}) {
    EXPECT_EQ(runSort(args), 0);
    EXPECT_EQ(ReadFile(data("VALVE.LST")), valves);
  }
  EXPECT_EQ(ReadFile(data("EQUIP.LST")), equipment);
  EXPECT_EQ(ReadFile(data("PARTS.LST")), std::string(416, 'p'));
  EXPECT_EQ(ReadFile("MASTER.CFG"), cfg);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(kDataDir)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  // The three files opened at every start exist beforehand, so this exact list rules out work
  // files, backups and number lists alike.
  EXPECT_EQ(names, (std::vector<std::string>{"EQUIP.LST", "PARTS.LST", "VALVE.LST"}));
  EXPECT_FALSE(fs::exists("RUXERR.LOG"));
}

// Every start opens the parts, equipment and valve files, whatever the key
// word; a missing one is created empty in its own directory.
TEST_F(SortFiles, StartCreatesMissingPartsEquipmentAndValveFiles) {
  // Each file gets its own directory, so one created under the wrong entry would be missed in its
  // place.
  for (const char* sub : {"P", "E", "V"}) fs::create_directory(sub);
  config[10] = "P\\";
  config[11] = "E\\";
  config[15] = "V\\";
  writeConfig();
  for (const char* keyWord : {"OFFPLAN1", "TASKS4", "NONE"}) {
    // Removing them each round makes every key word create them anew, even NONE, which sorts
    // nothing. In the first round there is nothing to remove, which fs::remove accepts.
    for (const char* file : {"P/PARTS.LST", "E/EQUIP.LST", "V/VALVE.LST"}) fs::remove(file);
    ASSERT_EQ(runSort({keyWord}), 0);
    for (const char* file : {"P/PARTS.LST", "E/EQUIP.LST", "V/VALVE.LST"}) {
      EXPECT_TRUE(fs::exists(file)) << keyWord << " " << file;
      EXPECT_EQ(ReadFile(file), "") << keyWord << " " << file;
    }
  }
}

}  // namespace
}  // namespace sort_test

namespace sort_test {
namespace {

// Stocked parts and parts kept on record only are both kept, every field
// byte for byte; the count of parts is stored in entry 18.
TEST_F(SortFiles, PartsKeepStockedAndOnRecordPartsByteForByte) {
  // Fields 4 to 24 each hold their own field number, so a field lost or exchanged in the copy
  // changes the bytes.
  const auto part = [](const std::string& status, const std::string& number) {
    Fields fields{{1, status}, {2, number}, {3, "Part " + number}};
    for (int f = 4; f <= 24; ++f) fields[f] = std::to_string(f);
    return MakeRecord(common::kPartLayout, fields);
  };
  const common::Record b = part("F", "B-2"), a = part("R", "A-1");
  writeRecords("PARTS.LST", {b, part("T", ""), a});
  ASSERT_EQ(runSort({"PARTS1"}), 0);
  // Comparing the whole file checks three things at once: A-1 comes before B-2, the free record is
  // gone and status R is kept beside F.
  EXPECT_EQ(ReadFile(data("PARTS.LST")), Bytes({a, b}));
  EXPECT_EQ(configEntry(18), "2");
  // Unlike the valve and equipment sorts, the parts sort writes no number list.
  EXPECT_FALSE(exists("PARTS.HST"));
}

}  // namespace
}  // namespace sort_test
