// Writes the demo installation: configuration files in the installation
// directory and a small plant's data in DATA\, every record built from
// field values through the common record layouts.
//
//   make_demo <installation directory>
//
// The record files that the editors browse up to a capacity are filled
// with free records up to that capacity.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/layouts.h"
#include "common/lineprinter.h"
#include "common/numbers.h"
#include "platform/dosname.h"
#include "platform/errors.h"
#include "platform/recordfile.h"
#include "platform/textfile.h"

namespace {

namespace fs = std::filesystem;
using common::Layout;
using common::Record;

// Relative to the installation directory, which main makes the current one before anything is
// written. The closing backslash lets Data simply append a file name, and the same text goes into
// MASTER.CFG as the directory entries.
constexpr const char* kDataDir = "DATA\\";
// Used twice, and the two must agree: as the number of records the browsed files are filled to,
// and as the capacity entries of MASTER.CFG. Keep every filled list below 50, for fillTo does not
// cut a longer one and later steps need a free record.
constexpr int kCapacity = 50;

std::string Data(const std::string& file) {
  return kDataDir + file;
}

// ---------------------------------------------------------------------
// Field values

struct Company {
  // The key by which valves and part details name a company. CompanyName compares it exactly, so a
  // misspelt one gives an empty name and no error.
  const char* id;
  const char* name;
  const char* address;
  const char* city;
  const char* state;
  const char* zip;
  const char* phone;  // ten digits
  const char* contact;
  const char* extension;
  const char* fax;  // ten digits, or "" for none
};

// The valves refer to these by id, as do the manufacturer fields of kPartDetails. An id changed
// here has to be changed there.
const std::vector<Company> kManufacturers = {
    {"M100", "GOULDS PUMPS", "240 Fall Street", "Seneca Falls", "NY", "13148", "3155680200",
     "Frank Delaney", "214", "3155680211"},
    {"M110", "FISHER CONTROLS", "205 South Center Street", "Marshalltown", "IA", "50158",
     "6417543011", "Ruth Amundsen", "31", "6417542830"},
    {"M120", "BALDOR ELECTRIC", "5711 R.S. Boreham Jr. Street", "Fort Smith", "AR", "72901",
     "5016464711", "Carl Whitfield", "", "5016485792"},
    {"M130", "SKF BEARING CO", "1111 Adams Avenue", "Norristown", "PA", "19403", "6106304800",
     "Janet Moore", "112", ""},
    {"M140", "INGERSOLL AIR", "800 Beaty Street", "Davidson", "NC", "28036", "7048965000",
     "Tom Braddock", "45", "7048965010"},
    {"M150", "CRANE VALVE", "104 North Chicago Street", "Joliet", "IL", "60432", "8157277250",
     "Maria Pokorny", "", "8157277251"},
    {"M160", "GRINNELL CORP", "3 Tyco Park", "Exeter", "NH", "03833", "6037781200", "Ed Lindqvist",
     "301", ""},
    {"M170", "DODGE POWER TRANS", "6040 Ponders Court", "Greenville", "SC", "29615", "8642974800",
     "Wes Harlan", "18", "8642818400"},
    {"M180", "LINCOLN LUBRICATION", "One Lincoln Way", "St. Louis", "MO", "63120", "3143832500",
     "Betty Sandoval", "", "3143831010"},
    {"M190", "CLEAVER BROOKS", "11950 West Lake Park Drive", "Milwaukee", "WI", "53224",
     "4143595000", "Gary Novak", "77", "4143590610"},
    {"M200", "GATES RUBBER", "900 South Broadway", "Denver", "CO", "80209", "3037445000",
     "Linda Cho", "", ""},
    {"M210", "KEYSTONE VALVE", "9600 West Gulf Bank", "Houston", "TX", "77040", "7139379600",
     "Hank Russo", "52", "7139379601"},
};

// Kept apart from the manufacturers because it becomes VENDOR.LST; CompanyField is told which of
// the two lists to search.
const std::vector<Company> kVendors = {
    {"V100", "OHIO VALLEY INDUSTRIAL", "455 Cleveland Avenue", "Canton", "OH", "44702",
     "3304552010", "Mike Szabo", "12", "3304552099"},
    {"V110", "BEARING DISTRIBUTORS INC", "8000 Hub Parkway", "Cleveland", "OH", "44125",
     "2166424100", "Sandra Klein", "", "2166420040"},
    {"V120", "MOTION INDUSTRIES", "3320 Brookpark Road", "Cleveland", "OH", "44134", "2163984560",
     "Dave Ortiz", "220", ""},
    {"V130", "GRAINGER", "1001 Lorain Road", "Akron", "OH", "44305", "3307842211", "Pat Kellerman",
     "", "3307840222"},
    {"V140", "TRI-STATE VALVE SUPPLY", "77 Mill Street", "Wheeling", "WV", "26003", "3042331770",
     "Ron Abernathy", "8", "3042331771"},
    {"V150", "BUCKEYE PUMP & SUPPLY", "2150 Harding Highway", "Lima", "OH", "45804", "4192245530",
     "Kay Lutz", "", "4192245531"},
    {"V160", "CANTON ELECTRIC MOTOR", "611 Tuscarawas Street", "Canton", "OH", "44702",
     "3304567821", "Joe Bartek", "3", ""},
    {"V170", "MCMASTER SUPPLY", "600 North County Line Rd", "Elmhurst", "IL", "60126", "6308333300",
     "Order Desk", "", "6308341234"},
    {"V180", "STARK HYDRAULICS", "1920 Navarre Road", "Massillon", "OH", "44646", "3308323460",
     "Al Petrakis", "41", "3308323461"},
    {"V190", "GREAT LAKES BOILER SVC", "3400 Lakeside Avenue", "Cleveland", "OH", "44114",
     "2163618800", "Nora Flynn", "", ""},
    {"V200", "MIDWEST LUBRICANTS", "87 Industrial Parkway", "Mansfield", "OH", "44903",
     "4195254300", "Steve Haney", "16", "4195254301"},
    {"V210", "ALLIED BELTING", "14 Commerce Drive", "Youngstown", "OH", "44503", "3307441600",
     "Gwen Tate", "", "3307441601"},
};

struct Part {
  const char* number;
  const char* description;
  // Compared with the stock on hand: below this figure the part is one to reorder.
  int reorderPoint;
  int onHand;
  double unitCost;
  // 0 is written as a blank field, not as "0".
  int lastIssue;
  const char* lastIssueDate;
  int issuedToDate;
};

// PartUse refers to these by position: 2 is the mechanical seal, 7 the grease. Add new parts at
// the end, or the tasks silently use the wrong ones. WriteParts stores them in this order, so
// position 0 becomes record 1.
const std::vector<Part> kParts = {
    {"6205-2RS", "BALL BEARING 25MM SEALED", 4, 12, 8.75, 2, "12-14-26", 10},
    {"6308-ZZ", "BALL BEARING 40MM SHIELDED", 2, 5, 21.4, 1, "11-30-26", 4},
    {"B-MECH-SEAL-1.75", "MECHANICAL SEAL 1-3/4 IN TYPE 21", 1, 3, 142.5, 1, "12-14-26", 2},
    {"GSK-150-4IN", "GASKET 4 IN 150# SPIRAL WOUND", 6, 18, 11.2, 4, "12-02-26", 16},
    {"PK-GRAPH-3/8", "VALVE PACKING GRAPHITE 3/8 IN (FT)", 10, 40, 3.6, 12, "12-09-26", 60},
    {"VB-B85", "V-BELT B85", 4, 6, 14.95, 2, "10-21-26", 8},
    {"VB-5V1000", "V-BELT 5V1000 WEDGE", 3, 2, 27.25, 3, "12-16-26", 9},
    {"GRS-EP2-14OZ", "GREASE EP2 14 OZ CARTRIDGE", 24, 60, 4.1, 12, "12-18-26", 96},
    {"OIL-ISO68-5G", "HYDRAULIC OIL ISO 68 5 GAL PAIL", 2, 4, 58.0, 1, "12-07-26", 5},
    {"FLT-AIR-CMP", "COMPRESSOR INLET AIR FILTER", 2, 3, 36.5, 1, "11-12-26", 3},
    {"FUSE-FRS-30", "FUSE TIME DELAY 30A 600V", 6, 9, 9.8, 3, "09-28-26", 12},
    {"CPL-L100-JAW", "JAW COUPLING INSERT L100", 2, 4, 12.25, 1, "08-19-26", 3},
    {"ACT-DIAPH-FC", "ACTUATOR DIAPHRAGM FISHER 667 SZ 40", 1, 1, 96.0, 1, "06-03-26", 1},
    {"SEAT-RING-2IN", "SEAT RING 2 IN GLOBE VALVE", 1, 2, 74.5, 1, "06-03-26", 1},
    {"FILTER-BLR-FO", "BOILER FUEL OIL STRAINER ELEMENT", 2, 4, 18.9, 2, "12-01-26", 6},
};

struct Equipment {
  char status;  // "F" an item, "C" a component of `parent`
  const char* number;
  const char* description;
  const char* parent;
  // A component carries the reading of its parent: M-101 has the 18420 of P-101, and M-601 the
  // 5402 of CV-601.
  int meter;
  const char* lastServiced;
};

// Readings and service dates agree with the tasks and posted work orders further down: P-101
// stands at 18420 on 12-14-26 in all of them. Change one and the others need the same change.
const std::vector<Equipment> kEquipment = {
    {'F', "P-101", "PROCESS WATER PUMP NO. 1", "", 18420, "12-14-26"},
    {'F', "P-102", "PROCESS WATER PUMP NO. 2", "", 17955, "11-30-26"},
    {'F', "P-201", "STOCK TRANSFER PUMP", "", 9310, "12-02-26"},
    {'F', "C-301", "PLANT AIR COMPRESSOR 100 HP", "", 26114, "11-12-26"},
    {'F', "B-401", "PACKAGE BOILER 250 HP", "", 8730, "12-01-26"},
    {'F', "F-501", "DRYER EXHAUST FAN", "", 31260, "10-21-26"},
    {'F', "CV-601", "WOOD CHIP CONVEYOR", "", 5402, "12-16-26"},
    {'F', "H-701", "HYDRAULIC POWER UNIT PRESS 2", "", 12088, "12-07-26"},
    {'C', "M-101", "MOTOR 40 HP FOR P-101", "P-101", 18420, "12-14-26"},
    {'C', "M-601", "GEARMOTOR 15 HP FOR CV-601", "CV-601", 5402, "12-16-26"},
};

struct Valve {
  const char* number;
  const char* description;
  const char* description2;
  // An id from kManufacturers; the vendor below is an id from kVendors. WriteValves turns both
  // into number and name.
  const char* manufacturer;
  const char* vendor;
  const char* model;
  const char* serial;
  const char* type;
  const char* size;
  const char* location;
  const char* material;
  const char* purchased;
  const char* inService;
};

// The numbers tie a valve to its tasks, notes and history, and the first description line is
// looked up through EquipmentDescription for each of these.
const std::vector<Valve> kValves = {
    {"V-1001", "BOILER FEEDWATER ISOLATION", "UPSTREAM OF FEED PUMP P-102", "M150", "V140",
     "GATE-300", "CR88213", "GATE", "4 IN", "BOILER HOUSE EL 100", "FEEDWATER", "03-12-19",
     "04-02-19"},
    {"V-1002", "MAIN STEAM HEADER STOP", "BOILER B-401 OUTLET", "M150", "V140", "GLOBE-600",
     "CR90117", "GLOBE", "6 IN", "BOILER HOUSE EL 112", "STEAM 150 PSI", "03-12-19", "04-02-19"},
    {"V-1003", "STOCK FLOW CONTROL", "HEADBOX FEED LINE", "M110", "V100", "ET 667", "FC224509",
     "CONTROL GLOBE", "3 IN", "MACHINE ROOM COL 14", "PULP STOCK", "07-22-21", "08-15-21"},
    {"V-1004", "PROCESS WATER CHECK", "P-101 DISCHARGE", "M160", "V150", "SWING-125", "GR55120",
     "CHECK", "6 IN", "PUMP ROOM", "PROCESS WATER", "05-05-18", "05-20-18"},
    {"V-1005", "COMPRESSED AIR MAIN", "C-301 RECEIVER OUTLET", "M210", "V140", "990 BFLY",
     "KV77002", "BUTTERFLY", "4 IN", "COMPRESSOR ROOM", "PLANT AIR", "01-10-20", "01-24-20"},
    {"V-1006", "FUEL OIL SUPPLY", "BOILER BURNER TRAIN", "M150", "V190", "BALL-150", "CR91550",
     "BALL", "1 IN", "BOILER HOUSE EL 100", "NO. 2 FUEL OIL", "09-09-22", "09-30-22"},
    {"V-1007", "DRYER CONDENSATE DRAIN", "DRYER SECTION 3", "M160", "V140", "GLOBE-150", "GR60331",
     "GLOBE", "2 IN", "MACHINE ROOM COL 22", "CONDENSATE", "02-14-17", "03-01-17"},
    {"V-1008", "HYDRAULIC RELIEF", "H-701 PUMP DISCHARGE", "M140", "V180", "RV-3000", "IR40871",
     "RELIEF", "3/4 IN", "PRESS 2 PIT", "HYDRAULIC OIL", "11-02-23", "11-20-23"},
};

struct Labour {
  const char* name;
  const char* trade;
  double rate;  // the field holds five characters: " 33.5"
};

const std::vector<Labour> kLabour = {
    {"MORALES", "MILLWRIGHT", 31.5},       {"HENDRICKS", "ELECTRICIAN", 33.5},
    {"OKAFOR", "PIPEFITTER", 32.0},        {"BAUER", "INSTRUMENT TECH", 34.5},
    {"LINDGREN", "MECHANIC HELPER", 22.5},
};

struct PartUse {
  int part;  // index into kParts, -1 for none
  double quantity;
};

struct Task {
  const char* number;  // equipment or valve number
  const char* task1;
  const char* task2;
  const char* task3;
  const char* lastDone;
  // Text as it is to stand in the field, with its leading blank; empty for valves, which have no
  // meter.
  const char* meter;
  int timesPerYear;
  char priority;
  double manHours;
  // In the order of the part lines on the form. A work order gives its used quantities in this
  // same order.
  std::vector<PartUse> parts;
  const char* lastDoneBy;
};

// Work orders and notes point here by position, so new tasks go at the end. The parts read as
// index and quantity: {2, 1}, {0, 2} for P-101 is one mechanical seal and two 25 mm bearings.
const std::vector<Task> kEquipmentTasks = {
    {"P-101",
     "REPLACE MECHANICAL SEAL",
     "CHECK SHAFT SLEEVE FOR WEAR",
     "ALIGN COUPLING",
     "12-14-26",
     " 18420",
     1,
     '2',
     6.5,
     {{2, 1}, {0, 2}},
     "MORALES"},
    {"C-301",
     "CHANGE INLET AIR FILTER",
     "DRAIN RECEIVER AND CHECK TRAPS",
     "",
     "11-12-26",
     " 26114",
     4,
     '3',
     1.5,
     {{9, 1}},
     "LINDGREN"},
    {"F-501",
     "REPLACE FAN DRIVE BELTS",
     "CHECK SHEAVE GROOVES",
     "RE-TENSION AFTER 8 HOURS",
     "10-21-26",
     " 31260",
     2,
     '2',
     3,
     {{5, 2}},
     "MORALES, LINDGREN"},
    {"CV-601",
     "REPLACE DRIVE BELTS",
     "GREASE TAIL PULLEY BEARINGS",
     "",
     "12-16-26",
     " 5402",
     2,
     '3',
     2,
     {{6, 3}, {7, 2}},
     "LINDGREN"},
    {"H-701",
     "CHANGE HYDRAULIC OIL",
     "REPLACE RETURN FILTER",
     "SAMPLE OIL BEFORE START-UP",
     "12-07-26",
     " 12088",
     1,
     '1',
     4,
     {{8, 1}},
     "HENDRICKS"},
    {"B-401",
     "CLEAN FUEL OIL STRAINER",
     "INSPECT BURNER NOZZLE",
     "",
     "12-01-26",
     " 8730",
     6,
     '1',
     1,
     {{14, 2}},
     "OKAFOR"},
};

// Numbered from 0 apart from the equipment tasks: task 0 of a valve order is the repacking of
// V-1002, not the seal of P-101.
const std::vector<Task> kValveTasks = {
    {"V-1002",
     "REPACK VALVE STEM",
     "CHECK GLAND FOLLOWER STUDS",
     "",
     "12-09-26",
     "",
     1,
     '2',
     3,
     {{4, 12}},
     "OKAFOR"},
    {"V-1003",
     "REPLACE ACTUATOR DIAPHRAGM",
     "STROKE AND CALIBRATE POSITIONER",
     "",
     "06-03-26",
     "",
     1,
     '1',
     4,
     {{12, 1}},
     "BAUER"},
    {"V-1007",
     "LAP SEAT AND REPLACE SEAT RING",
     "NEW BONNET GASKET",
     "",
     "06-03-26",
     "",
     1,
     '3',
     5,
     {{13, 1}, {3, 1}},
     "OKAFOR"},
    {"V-1001",
     "REPLACE FLANGE GASKETS",
     "TORQUE BOLTS IN STAR PATTERN",
     "",
     "12-02-26",
     "",
     1,
     '2',
     2,
     {{3, 2}},
     "OKAFOR, LINDGREN"},
};

struct ScheduledTask {
  const char* number;
  const char* task1;
  const char* task2;
  const char* lastDone;
  int meterAtUpdate;
  int meterInterval;
  // Meter units run since the last service, to be set against the interval. P-101 has 408 of its
  // 500: the reading of 18420 less the 18012 of its greasing in kEquipmentHistory.
  int sinceService;
  std::vector<PartUse> parts;
  const char* description;
};

// C-301 stands here with 0 since its service; WriteScheduledDemo raises that afterwards.
// Frequency, priority and man-hours are not here either: ApplySchedule adds them from
// kEquipmentSchedule.
const std::vector<ScheduledTask> kScheduledEquipmentTasks = {
    {"P-101",
     "GREASE PUMP AND MOTOR BEARINGS",
     "CHECK PACKING LEAKAGE",
     "11-20-26",
     18420,
     500,
     408,
     {{7, 2}},
     "PROCESS WATER PUMP NO. 1"},
    {"P-102",
     "GREASE PUMP AND MOTOR BEARINGS",
     "CHECK PACKING LEAKAGE",
     "10-26-26",
     17955,
     500,
     465,
     {{7, 2}},
     "PROCESS WATER PUMP NO. 2"},
    {"C-301",
     "CHANGE COMPRESSOR OIL",
     "CHECK BELT TENSION",
     "11-12-26",
     26114,
     2000,
     0,
     {{8, 1}},
     "PLANT AIR COMPRESSOR 100 HP"},
    {"F-501",
     "VIBRATION ROUTE READING",
     "GREASE FAN BEARINGS",
     "10-21-26",
     31260,
     720,
     0,
     {{7, 1}},
     "DRYER EXHAUST FAN"},
    {"CV-601",
     "INSPECT CHAIN AND SPROCKETS",
     "LUBRICATE CHAIN",
     "12-16-26",
     5402,
     250,
     0,
     {},
     "WOOD CHIP CONVEYOR"},
    {"B-401",
     "LOW WATER CUT-OFF TEST",
     "BLOW DOWN COLUMN",
     "12-01-26",
     8730,
     168,
     0,
     {},
     "PACKAGE BOILER 250 HP"},
};

// The meter figures are only fillers: the valve file is written with `metered` false, which leaves
// those fields blank.
const std::vector<ScheduledTask> kScheduledValveTasks = {
    {"V-1001",
     "EXERCISE VALVE FULL STROKE",
     "CHECK FOR STEM LEAKAGE",
     "12-02-26",
     0,
     0,
     0,
     {},
     "BOILER FEEDWATER ISOLATION"},
    {"V-1005", "EXERCISE VALVE FULL STROKE", "", "09-15-26", 0, 0, 0, {}, "COMPRESSED AIR MAIN"},
    {"V-1008",
     "BENCH TEST RELIEF SETTING",
     "REPLACE IF SET POINT OFF 5%",
     "11-20-26",
     0,
     0,
     0,
     {},
     "HYDRAULIC RELIEF"},
};

struct WorkOrder {
  const char* number;
  int task;               // index into the task list of its side
  const char* completed;  // "mm-dd-yy" while open
  const char* meter;
  double manHours;  // 0 while open
  const char* completedBy;
  // May be shorter than the parts of the task but not longer: WriteTransactions looks up a part
  // for each quantity and throws when there is none.
  std::vector<double> quantities;  // per part line of the task
  bool posted;
};

// Equipment side first (tasks of kEquipmentTasks), then one valve order.
const std::vector<WorkOrder> kEquipmentWorkOrders = {
    {"121426-1", 0, "12-14-26", " 18420", 6.5, "MORALES", {1, 2}, true},
    {"121626-1", 3, "12-16-26", " 5402", 2, "LINDGREN", {3, 2}, true},
    {"122126-1", 1, "mm-dd-yy", "", 0, "", {}, false},
};
// The index is into kValveTasks, so this is the repacking of V-1002. It is written after the
// equipment orders into the same file.
const std::vector<WorkOrder> kValveWorkOrders = {
    {"122126- 2", 0, "mm-dd-yy", "", 0, "", {}, false},
};

struct Note {
  int task;
  // At most twelve are stored; WriteNotes passes over the rest without a word.
  std::vector<const char*> lines;
};

// Tasks 0 and 4 are the seal of P-101 and the oil of H-701.
const std::vector<Note> kEquipmentNotes = {
    {0,
     {"Seal failed twice in 2026; check impeller eye clearance next time.",
      "Use seal kit from stores bin A-14, not the older type 1 seal.",
      "Lock out MCC-2 bucket 4B before opening the pump casing."}},
    {4, {"Oil sample from 12-07-26 sent to lab; results in the press 2 binder."}},
};
const std::vector<Note> kValveNotes = {
    {0, {"Stem shows light scoring; plan a replacement at the spring outage."}},
    {1, {"Positioner is a DVC6200; calibration file kept on the shop laptop."}},
};

struct HistoryEntry {
  char status;  // "S" scheduled, "U" unscheduled
  const char* task;
  const char* date;
  // Whole dollars, parts and labour together for the unscheduled work.
  double cost;
  const char* meter;
  double manHours;
  const char* completedBy;
};

struct History {
  // Also the name of the file: the entries of P-101 go to P-101.HST.
  const char* number;
  std::vector<HistoryEntry> entries;
};

// The unscheduled costs follow from parts and rates above. P-101: one seal at 142.50, two bearings
// at 8.75 and 6.5 hours at 31.50 make 364.75, stored as 365. CV-601: 81.75 for belts, 8.20 for
// grease and 45.00 for labour make 134.95, stored as 135.
const std::vector<History> kEquipmentHistory = {
    {"P-101",
     {{'S', "GREASE PUMP AND MOTOR BEARINGS", "11-20-26", 8, " 18012", 0.5, "LINDGREN"},
      {'U', "REPLACE MECHANICAL SEAL", "12-14-26", 365, " 18420", 6.5, "MORALES"}}},
    {"CV-601", {{'U', "REPLACE DRIVE BELTS", "12-16-26", 135, " 5402", 2, "LINDGREN"}}},
    {"C-301", {{'S', "CHANGE COMPRESSOR OIL", "11-12-26", 95, " 26114", 1.5, "LINDGREN"}}},
};

struct ValveHistoryEntry {
  char status;
  const char* task;
  const char* date;
  double cost;
  double manHours;
  const char* completedBy;
  const char* priority;
};

struct ValveHistory {
  const char* number;
  std::vector<ValveHistoryEntry> entries;
};

const std::vector<ValveHistory> kValveHistory = {
    {"V-1002",
     {{'S', "EXERCISE VALVE FULL STROKE", "06-15-26", 0, 0.5, "OKAFOR", "3"},
      {'U', "REPACK VALVE STEM", "12-09-26", 139, 3, "OKAFOR", "2"}}},
    {"V-1003", {{'U', "REPLACE ACTUATOR DIAPHRAGM", "06-03-26", 234, 4, "BAUER", "1"}}},
    {"V-1001", {{'S', "EXERCISE VALVE FULL STROKE", "12-02-26", 0, 0.5, "OKAFOR", "2"}}},
};

// ---------------------------------------------------------------------
// Writers

std::string Number(double v) {
  return common::NumberText(v);
}

// "(330)" code 255 "555-0142": the phone layout of the company records.
std::string PhoneText(const std::string& digits) {
  // An empty fax number comes this way and stays blank, rather than turning into a pair of empty
  // brackets.
  if (digits.size() != 10) return "";
  return "(" + digits.substr(0, 3) + ")" + std::string(1, '\xFF') + digits.substr(3, 3) + "-" +
         digits.substr(6);
}

std::string CompanyName(const std::vector<Company>& list, const std::string& id) {
  for (const Company& c : list)
    if (id == c.id) return c.name;
  // No error for an unknown id: the record would show the number and no name.
  return "";
}

// The valve program's form of a company field: number, ", ", the 40
// characters of the name, cut to 40.
std::string CompanyField(const std::vector<Company>& list, const std::string& id) {
  // "M150, " takes six of the 40 characters, which leaves 34 for the name.
  return (id + ", " + common::Fit(CompanyName(list, id), 40)).substr(0, 40);
}

std::string PartLine(const PartUse& use) {
  // at() throws for an index outside the list, and main then ends the run with a message. A wrong
  // index that is still inside the list goes unnoticed.
  const Part& p = kParts.at(use.part);
  return std::string(p.number) + ", " + p.description;
}

// Writes records one after another from number 1. It is for files made from nothing; the steps
// that add to a file or change it open a RecordFile themselves, since this constructor would
// remove what is there. The layout is held by reference and has to outlive the writer.
class RecordWriter {
 public:
  // Replaces the file: a record file opened as it is keeps its old tail.
  RecordWriter(const std::string& dosName, const Layout& layout) : layout_(layout) {
    plat::RemoveFileIfExists(dosName);
    file_.open(dosName, layout.length);
  }
  // The count goes up before the write, so the first record is number 1 and count_ is always the
  // number of the last one.
  void add(const Record& rec) { rec.write(file_, ++count_); }
  // Free records up to the capacity the editors browse to.
  void fillTo(long capacity) {
    // Does nothing when the list already reaches the capacity.
    while (count_ < capacity) {
      Record rec(layout_);
      rec.makeFree();
      add(rec);
    }
  }

 private:
  const Layout& layout_;
  plat::RecordFile file_;
  // Records written so far, free ones included.
  long count_ = 0;
};

// The numbers given to set() are field positions in the layout, counted from 1 with the status
// first, here and in the writers below.
void WriteCompanies(const std::string& file, const std::vector<Company>& list) {
  RecordWriter out(Data(file), common::kCompanyLayout);
  for (const Company& c : list) {
    Record rec(common::kCompanyLayout);
    rec.set(1, "F");
    rec.set(2, c.id);
    rec.set(3, c.name);
    rec.set(4, c.address);
    rec.set(5, c.city);
    rec.set(6, c.state);
    rec.set(7, c.zip);
    rec.set(8, PhoneText(c.phone));
    rec.set(9, c.contact);
    rec.set(10, c.extension);
    rec.set(11, PhoneText(c.fax));
    rec.set(12, "");
    out.add(rec);
  }
  // The free records are where the editors can add a company.
  out.fillTo(kCapacity);
}

// Sets only part of the fields. WritePartDetails and WritePartStorage come back to these records
// for units, companies, quantities on order, receipts and bins, so this has to run before both.
void WriteParts() {
  RecordWriter out(Data("PARTS.LST"), common::kPartLayout);
  for (const Part& p : kParts) {
    Record rec(common::kPartLayout);
    rec.set(1, "F");
    rec.set(2, p.number);
    rec.set(3, p.description);
    rec.set(12, Number(p.reorderPoint));
    rec.set(14, Number(p.onHand));
    rec.set(15, Number(p.unitCost));
    rec.set(17, p.lastIssue ? Number(p.lastIssue) : "");
    rec.set(18, p.lastIssueDate);
    rec.set(23, Number(p.issuedToDate));
    // The value of all issues at the present unit cost: ten bearings at 8.75 are 87.50. It is
    // brought to single precision before it becomes text, as the costs of the transactions are.
    rec.set(24, Number(static_cast<float>(p.issuedToDate * p.unitCost)));
    out.add(rec);
  }
  out.fillTo(kCapacity);
}

void WriteEquipment() {
  RecordWriter out(Data("EQUIP.LST"), common::kEquipmentLayout);
  for (const Equipment& e : kEquipment) {
    Record rec(common::kEquipmentLayout);
    // The status is taken from the table because components are live records too, marked "C" and
    // naming their parent in field 11.
    rec.set(1, std::string(1, e.status));
    rec.set(2, e.number);
    rec.set(3, e.description);
    rec.set(11, e.parent);
    rec.set(18, Number(e.meter));
    rec.set(19, e.lastServiced);
    out.add(rec);
  }
  out.fillTo(kCapacity);
}

// Nine part lines and their quantities, unused lines marked.
void SetPartLines(Record& rec, int firstLineField, int firstQuantityField,
                  const std::vector<PartUse>& parts) {
  for (int k = 0; k < 9; ++k) {
    bool used = k < static_cast<int>(parts.size());
    rec.set(firstLineField + k, used ? PartLine(parts[k]) : "** Not Used **");
    rec.set(firstQuantityField + k, used ? Number(parts[k].quantity) : "");
  }
}

// Serves both sides: equipment is searched first, then valves. That works because no number occurs
// in both tables. An unknown number gives an empty text.
std::string EquipmentDescription(const std::string& number) {
  for (const Equipment& e : kEquipment)
    if (number == e.number) return e.description;
  for (const Valve& v : kValves)
    if (number == v.number) return v.description;
  return "";
}

void WriteUnscheduledTasks(const std::string& file, const std::vector<Task>& tasks) {
  RecordWriter out(Data(file), common::kUnscheduledTaskLayout);
  for (const Task& t : tasks) {
    Record rec(common::kUnscheduledTaskLayout);
    rec.set(1, "F");
    rec.set(2, t.number);
    rec.set(3, t.task1);
    rec.set(4, t.task2);
    rec.set(5, t.task3);
    rec.set(6, t.lastDone);
    rec.set(7, t.meter);
    rec.set(8, Number(t.timesPerYear));
    rec.set(9, std::string(1, t.priority));
    rec.set(10, Number(t.manHours));
    SetPartLines(rec, 11, 20, t.parts);
    rec.set(29, "");
    rec.set(30, t.lastDoneBy);
    rec.set(31, EquipmentDescription(t.number));
    out.add(rec);
  }
  // Leaves the record right after the last task free, which is where WriteComponentTask puts its
  // own.
  out.fillTo(kCapacity);
}

void WriteScheduledTasks(const std::string& file, const std::vector<ScheduledTask>& tasks,
                         bool metered) {
  RecordWriter out(Data(file), common::kScheduledTaskLayout);
  for (const ScheduledTask& t : tasks) {
    Record rec(common::kScheduledTaskLayout);
    rec.set(1, "F");
    rec.set(2, t.number);
    rec.set(3, t.task1);
    rec.set(4, t.task2);
    rec.set(6, t.lastDone);
    // Blank rather than "0" for valves: they have no meter, which is not the same as a meter
    // standing at nothing.
    rec.set(7, metered ? Number(t.meterAtUpdate) : "");
    rec.set(8, metered ? Number(t.meterInterval) : "");
    SetPartLines(rec, 12, 21, t.parts);
    rec.set(32, metered ? Number(t.sinceService) : "");
    rec.set(33, t.description);
    out.add(rec);
  }
  // WriteScheduledDemo looks for one of these free records to hold its new task.
  out.fillTo(kCapacity);
}

Record WorkOrderRecord(const WorkOrder& w, const Task& t) {
  Record rec(common::kWorkOrderLayout);
  rec.set(1, "F");
  rec.set(2, w.number);
  rec.set(3, t.number);
  rec.set(4, t.task1);
  rec.set(5, t.task2);
  rec.set(6, "");
  rec.set(7, w.completed);
  rec.set(8, w.meter);
  // No hours means not yet done, so the field is left blank for the form.
  rec.set(9, w.manHours > 0 ? Number(w.manHours) : "");
  rec.set(10, w.completedBy);
  // Puts in the planned quantities of the task; the used ones then replace them, so this has to
  // come first. An order without used quantities keeps the planned ones: the open one for C-301
  // shows one filter.
  SetPartLines(rec, 11, 20, t.parts);
  for (size_t k = 0; k < w.quantities.size(); ++k)
    rec.set(20 + static_cast<int>(k), Number(w.quantities[k]));
  // "1" is the mark of a posted order; a blank leaves it open.
  rec.set(29, w.posted ? "1" : "");
  return rec;
}

// The work-order file has no capacity: only the orders themselves.
void WriteWorkOrders() {
  // Gives records 1 to 3 to the equipment orders and 4 to the valve order. AppendOpenWorkOrders
  // counts on finding the file ended there.
  RecordWriter out(Data("USWORK.LST"), common::kWorkOrderLayout);
  for (const WorkOrder& w : kEquipmentWorkOrders)
    out.add(WorkOrderRecord(w, kEquipmentTasks.at(w.task)));
  for (const WorkOrder& w : kValveWorkOrders) out.add(WorkOrderRecord(w, kValveTasks.at(w.task)));
}

// Open work orders a newcomer can complete and post on the work-order
// screen: the pump seal (the pump and its motor take the meter reading,
// two parts leave the stores) and a valve repair (its ".VLV" history).
// Numbered a day before the counter's date, so printing adds no twin.
const std::vector<WorkOrder> kOpenEquipmentWorkOrders = {
    {"122026-1", 0, "mm-dd-yy", "", 0, "", {}, false},
};
// Task 3 is the gasket job on V-1001. The demo writes no V-1001.VLV, since that valve has no
// unscheduled work behind it yet.
const std::vector<WorkOrder> kOpenValveWorkOrders = {
    {"122026- 2", 3, "mm-dd-yy", "", 0, "", {}, false},
};

// As Print Work Order leaves it: the used quantities still blank.
Record OpenWorkOrderRecord(const WorkOrder& w, const Task& t) {
  Record rec = WorkOrderRecord(w, t);
  // Fields 20 to 28 are the nine quantities. WorkOrderRecord has just filled them with the planned
  // ones, so the order of these two steps matters.
  for (int field = 20; field <= 28; ++field) rec.set(field, "");
  return rec;
}

void AppendOpenWorkOrders() {
  plat::RecordFile out;
  // Opened directly, because a RecordWriter would remove the orders already stored.
  out.open(Data("USWORK.LST"), common::kWorkOrderLayout.length);
  // Four records are there by now, so the two orders become 5 and 6. WriteWorkOrders starts the
  // file afresh in every run, which keeps a second run from adding them twice.
  long n = out.recordCount();
  for (const WorkOrder& w : kOpenEquipmentWorkOrders)
    OpenWorkOrderRecord(w, kEquipmentTasks.at(w.task)).write(out, ++n);
  for (const WorkOrder& w : kOpenValveWorkOrders)
    OpenWorkOrderRecord(w, kValveTasks.at(w.task)).write(out, ++n);
}

void WriteValves() {
  RecordWriter out(Data("VALVE.LST"), common::kValveLayout);
  std::vector<std::string> numbers;
  for (const Valve& v : kValves) {
    Record rec(common::kValveLayout);
    rec.set(1, "F");
    rec.set(2, v.number);
    rec.set(3, v.description);
    rec.set(4, v.description2);
    rec.set(5, CompanyField(kManufacturers, v.manufacturer));
    rec.set(6, CompanyField(kVendors, v.vendor));
    rec.set(7, v.model);
    rec.set(8, v.serial);
    rec.set(9, v.type);
    rec.set(10, v.size);
    rec.set(11, v.location);
    rec.set(12, v.material);
    rec.set(13, v.purchased);
    rec.set(14, v.inService);
    out.add(rec);
    // Eight characters in upper case for each valve, in record order. The free records that follow
    // have no line in this list.
    numbers.push_back(common::Fit(common::Upper(v.number), 8));
  }
  out.fillTo(kCapacity);
  plat::WriteTextLines(Data("VALVE.HST"), numbers);
}

void WriteLabour() {
  // Without Data(): the work program opens LABOR.LST in the current directory, not in DATA. Nor is
  // it filled up, so it holds just the five workers.
  RecordWriter out("LABOR.LST", common::kLabourLayout);
  for (const Labour& l : kLabour) {
    Record rec(common::kLabourLayout);
    rec.set(1, "F");
    rec.set(2, l.name);
    rec.set(3, l.trade);
    rec.set(4, Number(l.rate));
    out.add(rec);
  }
}

void WriteNotes(const std::string& file, const std::vector<Note>& notes,
                const std::vector<Task>& tasks) {
  // Not filled with free records: WriteValveNotes and WriteComponentTask take the record count as
  // the end of the notes and add behind it.
  RecordWriter out(Data(file), common::kTaskNotesLayout);
  for (const Note& n : notes) {
    const Task& t = tasks.at(n.task);
    Record rec(common::kTaskNotesLayout);
    rec.set(1, "F");
    // Number and Task 1 tie the note to its task, so both are copied from the task instead of
    // being typed a second time.
    rec.set(2, t.number);
    rec.set(3, t.task1);
    // Twelve note lines in fields 4 to 15, the unused ones set blank.
    for (int k = 0; k < 12; ++k)
      rec.set(4 + k, k < static_cast<int>(n.lines.size()) ? n.lines[k] : "");
    out.add(rec);
  }
}

// Notes of the valves themselves, kept in NOTES.VLV after the task notes:
// the owner is the valve's number and its description line 1.
struct ValveNote {
  const char* number;
  // Goes into fields 4 to 15, so twelve at most; WriteValveNotes has no check of its own.
  std::vector<const char*> lines;
};

const std::vector<ValveNote> kValveOwnNotes = {
    {"V-1002",
     {"Bonnet gasket replaced 12-09-26 with spiral wound 316/graphite.",
      "Torque bonnet studs to 180 ft-lb in a star pattern, two passes."}},
    {"V-1003",
     {"Actuator spring range 6-30 psi; positioner set for air to open.",
      "Spare diaphragm kit on the shelf in the instrument shop."}},
    {"V-1006", {"Fire-safe ball valve: replace only with a fire-tested seat set."}},
};

void WriteValveNotes() {
  plat::RecordFile file;
  file.open(Data("NOTES.VLV"), common::kTaskNotesLayout.length);
  // The two task notes are already there, so these become records 3 to 5. Run before WriteNotes,
  // they would be lost when that replaces the file.
  long n = file.recordCount();
  for (const ValveNote& note : kValveOwnNotes) {
    Record rec(common::kTaskNotesLayout);
    rec.set(1, "F");
    rec.set(2, note.number);
    // Stands where a task note has its Task 1, and is what tells the two kinds apart. It is looked
    // up so that it matches the description in VALVE.LST.
    rec.set(3, EquipmentDescription(note.number));
    for (size_t k = 0; k < note.lines.size(); ++k) rec.set(4 + static_cast<int>(k), note.lines[k]);
    rec.write(file, ++n);
  }
}

// An unscheduled task of a component, with a shop tool typed in as a part
// line (no such part in PARTS.LST) beside a stocked one, and its notes:
// written into the first free task record and after the last notes.
void WriteComponentTask() {
  Record rec(common::kUnscheduledTaskLayout);
  rec.set(1, "F");
  rec.set(2, "M-601");
  rec.set(3, "REGREASE GEARMOTOR BEARINGS");
  rec.set(4, "CHECK OUTPUT SHAFT BOLTS FOR TORQUE");
  rec.set(5, "");
  rec.set(6, "11-28-26");
  rec.set(7, " 5402");
  rec.set(8, Number(4));
  rec.set(9, "4");
  rec.set(10, Number(1.5));
  SetPartLines(rec, 11, 20, {{7, 2}});
  rec.set(12, "TORQUE WRENCH 20-150 FT-LB");
  rec.set(21, Number(1));
  rec.set(29, "");
  rec.set(30, "HENDRICKS");
  rec.set(31, EquipmentDescription("M-601"));
  plat::RecordFile tasks;
  tasks.open(Data("OFFPLAN.LST"), common::kUnscheduledTaskLayout.length);
  // Six tasks are in the file, so this is record 7. Writing over a free record keeps the file at
  // its 50; adding at the end would put the task beyond the capacity.
  rec.write(tasks, static_cast<long>(kEquipmentTasks.size()) + 1);

  Record note(common::kTaskNotesLayout);
  note.set(1, "F");
  // Number and Task 1 are the same texts as in the task record above; a difference would part the
  // note from its task.
  note.set(2, "M-601");
  note.set(3, "REGREASE GEARMOTOR BEARINGS");
  note.set(4, "Torque wrench is kept in the millwright crib, drawer 3.");
  note.set(5, "Output shaft bolts: 120 ft-lb, star pattern.");
  plat::RecordFile notes;
  notes.open(Data("NOTES.LST"), common::kTaskNotesLayout.length);
  note.write(notes, notes.recordCount() + 1);
}

// The schedule of the preventive-maintenance tasks: frequency, priority,
// man-hours, the month the yearly plan starts a task, who last did it.
// Dated for late December 2026, so some tasks are due by date (P-101,
// P-102, F-501, B-401, CV-601, V-1005), one by meter (C-301 via its
// accumulated hours below), and a new one was never done.
struct TaskSchedule {
  // The only key ApplySchedule uses, so it suits a file with one task for each number.
  const char* number;
  const char* frequency;
  const char* priority;
  double manHours;
  // Two digits, or empty for the tasks of frequency "W".
  const char* planMonth;
  const char* lastDoneBy;
};

// One line for each task of kScheduledEquipmentTasks. The new task of M-601 is not among them,
// because WriteScheduledDemo gives it its schedule directly.
const std::vector<TaskSchedule> kEquipmentSchedule = {
    {"P-101", "M", "3", 1.5, "01", "MORALES"}, {"P-102", "M", "3", 1.5, "01", "MORALES"},
    {"C-301", "Q", "2", 3, "02", "OKAFOR"},    {"F-501", "M", "4", 1, "01", "BAUER"},
    {"CV-601", "W", "4", 0.5, "", "LINDGREN"}, {"B-401", "W", "1", 1, "", "HENDRICKS"},
};
const std::vector<TaskSchedule> kValveSchedule = {
    {"V-1001", "Q", "2", 0.5, "03", "OKAFOR"},
    {"V-1005", "S", "4", 0.5, "03", "OKAFOR"},
    {"V-1008", "A", "1", 4, "11", "BAUER"},
};

// Adds the schedule to task records already written. Each record is read, changed in five fields
// and written back under its own number, so what WriteScheduledTasks stored in the others is kept.
void ApplySchedule(const std::string& file, const std::vector<TaskSchedule>& schedule) {
  plat::RecordFile tasks;
  tasks.open(Data(file), common::kScheduledTaskLayout.length);
  Record rec(common::kScheduledTaskLayout);
  for (long n = 1; n <= tasks.recordCount(); ++n) {
    rec.read(tasks, n);
    for (const TaskSchedule& t : schedule) {
      // The stored number is padded to the width of its field, so the trailing blanks go before
      // the comparison. Free records are passed over.
      if (rec.status() != 'F' || common::TrimRight(rec.get(2)) != t.number) continue;
      rec.set(9, t.frequency);
      rec.set(10, t.priority);
      rec.set(11, Number(t.manHours));
      rec.set(30, t.planMonth);
      rec.set(31, t.lastDoneBy);
      rec.write(tasks, n);
    }
  }
}

// A new lubrication task that was never done, so it is due at once, and
// C-301's hours since its oil change past the interval.
void WriteScheduledDemo() {
  // Both files have to exist with their tasks by now: a number that is not found is passed over in
  // silence.
  ApplySchedule("TASKS.LST", kEquipmentSchedule);
  ApplySchedule("TASKS.VLV", kValveSchedule);
  plat::RecordFile tasks;
  tasks.open(Data("TASKS.LST"), common::kScheduledTaskLayout.length);
  Record rec(common::kScheduledTaskLayout);
  for (long n = 1; n <= tasks.recordCount(); ++n) {
    rec.read(tasks, n);
    if (rec.status() == 'F' && common::TrimRight(rec.get(2)) == "C-301") {
      // 150 beyond the interval of 2000 from the task table, in place of the 0 written earlier.
      // The oil change is thus due by its meter, whatever its date says.
      rec.set(32, Number(2150));
      rec.write(tasks, n);
    }
  }
  // A second pass, for the first record that is not live: number 7, after the six tasks. Were none
  // free, no task would be added and nothing reported.
  for (long n = 1; n <= tasks.recordCount(); ++n) {
    rec.read(tasks, n);
    if (rec.status() == 'F') continue;
    // Starts from a new record, so nothing of the free one is carried over. Field 6, the date last
    // done, is then left unset on purpose of the demo: a task never done has none.
    rec = Record(common::kScheduledTaskLayout);
    rec.set(1, "F");
    rec.set(2, "M-601");
    rec.set(3, "OIL GEARMOTOR");
    rec.set(4, "CHECK BREATHER");
    rec.set(7, Number(5402));
    rec.set(8, Number(2000));
    rec.set(9, "S");
    rec.set(10, "4");
    rec.set(11, Number(1));
    SetPartLines(rec, 12, 21, {});
    // Nothing run since service against an interval of 2000, so it is not the meter that makes
    // this task due.
    rec.set(32, Number(0));
    rec.set(33, EquipmentDescription("M-601"));
    rec.write(tasks, n);
    // One task only: without the return every remaining free record would be filled with it.
    return;
  }
}

void WriteEquipmentHistory() {
  for (const History& h : kEquipmentHistory) {
    // One file for each item, named by its number and started afresh. They are not filled up, as a
    // history holds nothing but what was done.
    RecordWriter out(Data(std::string(h.number) + ".HST"), common::kEquipmentHistoryLayout);
    for (const HistoryEntry& e : h.entries) {
      Record rec(common::kEquipmentHistoryLayout);
      rec.set(1, std::string(1, e.status));
      rec.set(2, h.number);
      rec.set(3, e.task);
      rec.set(4, e.date);
      rec.set(5, Number(e.cost));
      rec.set(6, e.meter);
      rec.set(7, Number(e.manHours));
      rec.set(8, e.completedBy);
      rec.set(9, std::string(1, e.status));
      out.add(rec);
    }
  }
}

// For example "V-1002, MAIN STEAM HEADER STOP": the form in which the valve histories name their
// valve.
std::string ValveTitle(const std::string& number) {
  return number + ", " + common::TrimRight(EquipmentDescription(number));
}

// The valve program's own history of each valve.
void WriteValveHistory() {
  for (const ValveHistory& h : kValveHistory) {
    // The same ending as the equipment histories; the numbers of valves and equipment differ, so
    // no file is written over. Scheduled and unscheduled entries both go in.
    RecordWriter out(Data(std::string(h.number) + ".HST"), common::kValveHistoryLayout);
    for (const ValveHistoryEntry& e : h.entries) {
      Record rec(common::kValveHistoryLayout);
      rec.set(1, std::string(1, e.status));
      rec.set(2, ValveTitle(h.number));
      rec.set(3, e.task);
      rec.set(4, e.date);
      rec.set(5, Number(e.cost));
      rec.set(6, Number(e.manHours));
      rec.set(7, e.completedBy);
      rec.set(8, e.priority);
      rec.set(9, "");
      out.add(rec);
    }
  }
}

// The posting's history of unscheduled work on each valve.
void WriteValveWorkHistory() {
  for (const ValveHistory& h : kValveHistory) {
    bool unscheduled = false;
    // Looked at before the writer is made, because making it already creates the file. V-1001 has
    // scheduled work only and so gets no .VLV file.
    for (const ValveHistoryEntry& e : h.entries) unscheduled |= e.status == 'U';
    if (!unscheduled) continue;
    RecordWriter out(Data(std::string(h.number) + ".VLV"), common::kValveWorkHistoryLayout);
    for (const ValveHistoryEntry& e : h.entries) {
      // The scheduled entries of the same valve are in its .HST file alone: V-1002 has two records
      // there and one here.
      if (e.status != 'U') continue;
      Record rec(common::kValveWorkHistoryLayout);
      rec.set(1, "U");
      rec.set(2, h.number);
      rec.set(3, e.task);
      rec.set(4, e.date);
      rec.set(5, Number(e.cost));
      rec.set(6, Number(e.manHours));
      rec.set(7, e.completedBy);
      rec.set(8, "U");
      out.add(rec);
    }
  }
}

// One line per part issued by the posted work orders.
void WriteTransactions() {
  std::vector<std::string> lines;
  for (const WorkOrder& w : kEquipmentWorkOrders) {
    // An open order has issued nothing yet. The valve orders are not gone through, as the one in
    // the list is open.
    if (!w.posted) continue;
    const Task& t = kEquipmentTasks.at(w.task);
    for (size_t k = 0; k < w.quantities.size(); ++k) {
      // The k-th used quantity belongs to the k-th part line of the task, which leads to the part
      // and its cost.
      const Part& p = kParts.at(t.parts.at(k).part);
      // Worked in single precision, factor by factor. Order 121426-1 gives one seal for 142.50 and
      // two bearings for 17.50.
      float cost = static_cast<float>(w.quantities[k]) * static_cast<float>(p.unitCost);
      // The fitted widths of 8, 25, 8 and 8 are those WriteReceipts uses too; both kinds of line
      // share one file and have to line up.
      lines.push_back(common::ZoneLine({common::Fit(w.completed, 8), common::Fit(p.number, 25), "U",
                                        common::Fit(Number(w.quantities[k]), 8), Number(cost) + " ",
                                        common::Fit(t.number, 8)}));
    }
  }
  // Starts the year's file with four lines, two from each posted order. WriteReceipts adds to it,
  // so it has to come later or its lines are lost.
  plat::WriteTextLines(Data("2026.TRS"), lines);
}

// Storage bins and the last delivery of the stocked parts (the bin labels
// and receipts of the inventory transactions), and that delivery's "R"
// lines in the year's file.
struct PartStorage {
  const char* number;
  const char* bin;
  const char* lastReceipt;
  int received;  // 0: no receipt this year
};

// Has a line for each part in kParts, found by number, so the order here is free.
const std::vector<PartStorage> kPartStorage = {
    {"6205-2RS", "A-01-1", "11-20-26", 6},         {"6308-ZZ", "A-01-2", "10-02-26", 0},
    {"B-MECH-SEAL-1.75", "A-02-1", "09-15-26", 0}, {"GSK-150-4IN", "B-01-1", "11-25-26", 12},
    {"PK-GRAPH-3/8", "B-01-2", "12-01-26", 25},    {"VB-B85", "C-03-1", "08-11-26", 0},
    {"VB-5V1000", "C-03-2", "08-11-26", 0},        {"GRS-EP2-14OZ", "D-01-1", "12-10-26", 48},
    {"OIL-ISO68-5G", "D-02-1", "11-03-26", 2},     {"FLT-AIR-CMP", "C-01-1", "07-22-26", 0},
    {"FUSE-FRS-30", "E-01-1", "06-30-26", 0},      {"CPL-L100-JAW", "C-02-1", "05-14-26", 0},
    {"ACT-DIAPH-FC", "F-01-1", "03-02-26", 0},     {"SEAT-RING-2IN", "F-01-2", "03-02-26", 0},
    {"FILTER-BLR-FO", "E-02-1", "10-19-26", 0},
};

void WritePartStorage() {
  plat::RecordFile parts;
  parts.open(Data("PARTS.LST"), common::kPartLayout.length);
  Record rec(common::kPartLayout);
  // The parts fill the first records, in the order of kParts; the free ones behind them need no
  // look.
  for (long n = 1; n <= static_cast<long>(kParts.size()); ++n) {
    rec.read(parts, n);
    for (const PartStorage& s : kPartStorage) {
      if (common::Trim(rec.get(2)) != s.number) continue;
      rec.set(16, s.lastReceipt);
      // WritePartDetails sets field 21 as well. This step runs after it, so the bin given here is
      // the one that stays.
      rec.set(21, s.bin);
      rec.write(parts, n);
    }
  }
}

void WriteReceipts() {
  std::vector<std::string> lines;
  for (const PartStorage& s : kPartStorage) {
    // No delivery line for these parts; their bin and date are on the part record all the same.
    if (s.received == 0) continue;
    for (const Part& p : kParts) {
      if (std::string(p.number) != s.number) continue;
      // Valued at the unit cost from kParts, which is why the part is looked up: six bearings at
      // 8.75 are 52.50.
      const float cost = static_cast<float>(s.received) * static_cast<float>(p.unitCost);
      // The last column, where an issue has its equipment number, is filled with eight blanks: a
      // receipt belongs to no item.
      lines.push_back(common::ZoneLine({common::Fit(s.lastReceipt, 8), common::Fit(p.number, 25),
                                        "R", common::Fit(Number(s.received), 8), Number(cost) + " ",
                                        common::Fit("", 8)}));
    }
  }
  // Five receipts go behind the four issues, so the file is in order of kind and not of date.
  plat::AppendTextLines(Data("2026.TRS"), lines);
}

// The place of a line is its entry number, so a line put in or left out shifts all that follow.
// The seven above the first loop are entries 1 to 7, and the last is 35.
std::vector<std::string> MasterConfigLines() {
  std::vector<std::string> lines = {"Harwick Valley Paper Mill",
                                    "1400 Riverside Drive",
                                    "Harwick",
                                    "OH",
                                    "44601",
                                    "(330) 555-0142",
                                    "Dana Kowalski"};
  for (int entry = 8; entry <= 15; ++entry) lines.push_back(kDataDir);
  // Eight entries with the same number fillTo uses for the record files.
  for (int entry = 16; entry <= 23; ++entry) lines.push_back(std::to_string(kCapacity));
  lines.push_back("");   // 24 system password: none
  lines.push_back("0");  // 25 backups option
  // Eight lines, entries 26 to 33; the users log lands on 34 only while there are exactly eight.
  for (const char* colour : {"1", "15", "15", "15", "14", "15", "14", "4"}) lines.push_back(colour);
  lines.push_back("Y");  // 34 users log
  lines.push_back("N");  // 35 security
  return lines;
}

void WriteTextFiles() {
  // Configuration files go into the installation directory itself, so the names are used without
  // Data().
  plat::WriteTextLines("MASTER.CFG", MasterConfigLines());
  // A fortnight's interval from the last backup; the reminder shows once
  // it is older than that.  Backups go to BACKUP\ beside the configuration
  // (the backup program offers to create it); no archive is made yet.
  plat::WriteTextLines("BACKUP.CFG", {"12-18-2026", "14", "BACKUP\\", ""});
  plat::WriteTextLines("WORK.CFG", {" 3", "1", "12-21-2026", "N", "12-21-2026"});
}

void CreateEmptyFile(const std::string& dosName) {
  plat::RemoveFileIfExists(dosName);
  // Opening creates the file, and the temporary is gone at the end of the line. Nothing is
  // written, so the record length of 1 has no effect on what is in it.
  plat::RecordFile().open(dosName, 1);
}

// What the parts program keeps beside the fields the task program uses:
// unit, manufacturer and vendor numbers, bin, reorder quantity, stock on
// order and where a part is used.  Three parts are below their reorder
// point, so the reorder list has something to order.
struct PartDetails {
  const char* number;
  const char* unit;
  const char* manufacturer;
  const char* vendor;
  const char* location;
  int reorderQuantity;
  // Replaces the stock from kParts where a lower one is wanted for the reorder list.
  int onHand;  // -1: as written above
  int onOrder;
  const char* whereUsed;
};

// The three below their reorder point are 6308-ZZ and FLT-AIR-CMP, each brought down to 1 against
// a point of 2, and VB-5V1000, which has 2 against 3 from kParts and two more on order.
const std::vector<PartDetails> kPartDetails = {
    {"6205-2RS", "EA", "", "V110", "BIN A-01", 10, -1, 0, "P-101, PUMP BEARINGS"},
    {"6308-ZZ", "EA", "", "V110", "BIN A-02", 4, 1, 0, "P-201, DRIVE END"},
    {"B-MECH-SEAL-1.75", "EA", "M100", "V100", "BIN B-01", 2, -1, 0, "P-101, SEAL"},
    {"VB-5V1000", "EA", "", "V210", "BIN C-04", 6, -1, 2, "F-501, FAN DRIVE"},
    {"FLT-AIR-CMP", "EA", "", "V100", "BIN D-02", 3, 1, 0, "C-301, INLET"},
    {"PK-GRAPH-3/8", "FT", "", "V100", "BIN E-01", 50, -1, 0, "V-1001, STEM PACKING"},
};

void WritePartDetails() {
  plat::RecordFile file;
  file.open(Data("PARTS.LST"), common::kPartLayout.length);
  Record rec(common::kPartLayout);
  for (long n = 1; n <= file.recordCount(); ++n) {
    // Read before it is changed, so that description, cost and issues from WriteParts survive the
    // write.
    rec.read(file, n);
    for (const PartDetails& d : kPartDetails) {
      if (common::TrimRight(rec.get(2)) != d.number) continue;
      rec.set(4, d.unit);
      rec.set(7, d.manufacturer);
      rec.set(9, d.vendor);
      rec.set(10, d.whereUsed);
      rec.set(13, Number(d.reorderQuantity));
      // 0 is a real stock and would be written; only a negative figure leaves the field alone.
      if (d.onHand >= 0) rec.set(14, Number(d.onHand));
      // Nothing on order leaves the field as it was, not as "0".
      if (d.onOrder > 0) rec.set(20, Number(d.onOrder));
      rec.set(21, d.location);
      rec.write(file, n);
    }
  }
}

// The order matters: a writer that replaces a file comes before the steps that read it, change it
// or add to it. A new step for an existing file belongs below the one that creates it.
void MakeInstallation() {
  // Has to exist before the first file in it is opened; one already there is no error.
  fs::create_directories("DATA");
  WriteTextFiles();
  CreateEmptyFile("USER.DAT");
  WriteLabour();
  WriteCompanies("MANUFACT.LST", kManufacturers);
  WriteCompanies("VENDOR.LST", kVendors);
  WriteParts();
  WritePartDetails();
  WriteEquipment();
  WriteScheduledTasks("TASKS.LST", kScheduledEquipmentTasks, true);
  WriteScheduledTasks("TASKS.VLV", kScheduledValveTasks, false);
  // Needs both scheduled task files, with their free records.
  WriteScheduledDemo();
  WriteUnscheduledTasks("OFFPLAN.LST", kEquipmentTasks);
  WriteUnscheduledTasks("OFFPLAN.VLV", kValveTasks);
  WriteWorkOrders();
  AppendOpenWorkOrders();
  CreateEmptyFile(Data("WORK.LST"));
  WriteValves();
  WriteNotes("NOTES.LST", kEquipmentNotes, kEquipmentTasks);
  WriteNotes("NOTES.VLV", kValveNotes, kValveTasks);
  WriteValveNotes();
  // Needs OFFPLAN.LST and NOTES.LST finished: it takes the record after the tasks in one and the
  // end of the other.
  WriteComponentTask();
  WriteEquipmentHistory();
  WriteValveHistory();
  WriteValveWorkHistory();
  WriteTransactions();
  // After WritePartDetails, so that its bins are the ones that remain.
  WritePartStorage();
  WriteReceipts();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo <installation directory>\n");
    return 2;
  }
  try {
    fs::create_directories(argv[1]);
    // From here on all names are relative to the installation. The directory is created first,
    // while a relative argument still counts from where the program was started.
    fs::current_path(argv[1]);
    MakeInstallation();
  } catch (const std::exception& e) {
    // A directory that cannot be made or an index outside a table ends here. What was written
    // before stays on the disk; a new run replaces it file by file.
    std::fprintf(stderr, "make_demo: %s\n", e.what());
    return 1;
  }
  return 0;
}
