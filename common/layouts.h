// Record layouts of every data file: field widths in order.
#pragma once

#include <string>
#include <vector>

#include "platform/recordfile.h"

namespace common {

struct Layout {
  const char* name;
  int length;                   // record length in bytes
  std::vector<int> widths;      // field 1 first; may cover less than `length`
  int offset(int field) const;  // 0-based byte offset of field (1-based)
  int covered() const;          // bytes covered by the fields
};

extern const Layout kUserLayout;              // USER.DAT, 32
extern const Layout kCompanyLayout;           // MANUFACT.LST, VENDOR.LST, 200
extern const Layout kPartLayout;              // PARTS.LST, 416 (406 covered)
extern const Layout kEquipmentLayout;         // EQUIP.LST, 359 (353 covered)
extern const Layout kScheduledTaskLayout;     // TASKS.LST / TASKS.VLV, 791
extern const Layout kUnscheduledTaskLayout;   // OFFPLAN.LST / .VLV, 780
extern const Layout kWorkOrderLayout;         // USWORK.LST, 712
extern const Layout kLabourLayout;            // LABOR.LST, 41
extern const Layout kTaskNotesLayout;         // NOTES.LST / NOTES.VLV, 949
extern const Layout kEquipmentHistoryLayout;  // <number>.HST, 162 (152)
extern const Layout kValveWorkHistoryLayout;  // <number>.VLV, 152 (142)
extern const Layout kValveLayout;             // VALVE.LST, 309
extern const Layout kValveHistoryLayout;      // valve <number>.HST, 162 (152)

// A record: its bytes plus field access.
class Record {
 public:
  explicit Record(const Layout& layout) : layout_(&layout), bytes_(layout.length, ' ') {}
  const Layout& layout() const { return *layout_; }
  std::string& bytes() { return bytes_; }
  const std::string& bytes() const { return bytes_; }
  // Field text (full width).
  std::string get(int field) const;
  // Stores left-aligned, padded with blanks or cut to the width.
  void set(int field, const std::string& text);
  char status() const { return bytes_.empty() ? '\0' : bytes_[0]; }
  // Status "T" and blanks in every field after the first; bytes outside
  // the fields are left as they are.
  void makeFree();
  // The same for fields 2 to lastField only (a work order keeps its last
  // field when deleted).
  void makeFree(int lastField);
  void read(plat::RecordFile& f, long n) { f.read(n, bytes_); }
  void write(plat::RecordFile& f, long n) const { f.write(n, bytes_); }

 private:
  const Layout* layout_;
  std::string bytes_;
};

}  // namespace common
