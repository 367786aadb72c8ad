// The editor's form: header, window, labels and values, and overtyping a
// field in place.
#include <array>

#include "common/numbers.h"
#include "common/screens.h"
#include "main/company.h"
#include "platform/clock.h"
#include "ui/editfield.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace rux {

namespace {

struct FormLabel {
  int field;
  int column;
  const char* text;
};

constexpr std::array<FormLabel, 11> kFormLabels{{
    {kCompanyId, 6, "Company ID Number... :"},
    {kCompanyName, 6, "Company Name........ :"},
    {kCompanyAddress, 6, "Address............. :"},
    {kCompanyCity, 6, "City................ :"},
    {kCompanyState, 6, "State............... :"},
    {kCompanyZip, 6, "Zip Code............ :"},
    {kCompanyPhone, 6, "Company Phone Number :"},
    {kContactPerson, 6, "Person to Contact... :"},
    {kContactExtension, 14, "Extension... :"},
    {kCompanyFax, 6, "Company Fax Number.. :"},
    {kFaxExtension, 14, "Extension... :"},
}};

enum class Overtype { Any, Upper, Phone };

// How a typed character starts the edit of each field, and the editor
// mode that goes on from there.
struct OvertypeRule {
  Overtype kind;
  int mode;
};

OvertypeRule OvertypeRuleFor(int field) {
  switch (field) {
    case kCompanyId:
    case kCompanyState:
    case kCompanyZip:
      return {Overtype::Upper, 2};
    case kCompanyPhone:
    case kCompanyFax:
      return {Overtype::Phone, 7};
    default:
      return {Overtype::Any, 0};
  }
}

const char* kEditorWindowTitle = "Hit F1 for Menu  -  Hit <ESC> to QUIT to Main Menu";

}  // namespace

int CompanyFieldRow(int field) {
  return field + 7;
}

const std::string& PhoneTemplate(const RuxState& s) {
  static const std::string kStandard = std::string("(   )") + char(255) + "   -    ";
  return s.phoneTemplate.empty() ? kStandard : s.phoneTemplate;
}

void DrawCompanyLabels(const CompanyEditorState& e) {
  const int attr = e.rux.cfg.attrs.windowText;
  for (const FormLabel& label : kFormLabels)
    ui::PrintAt(label.text, CompanyFieldRow(label.field), label.column, attr);
}

void ShowCompanyField(const CompanyEditorState& e, int field, int attr) {
  ui::PrintAt(e.record.get(field), CompanyFieldRow(field), kCompanyValueColumn, attr);
}

void ShowCompanyValues(const CompanyEditorState& e) {
  for (int field = kFirstFormField; field <= kLastFormField; ++field)
    ShowCompanyField(e, field, e.rux.cfg.attrs.windowText);
}

void DrawCompanyEditor(CompanyEditorState& e) {
  const common::MasterConfig& cfg = e.rux.cfg;
  common::ScreenHeader(e.list->screenTitle, cfg);
  ui::DrawWindow(7, 3, 15, 70, cfg.attrs.windowText, 2, 2, kEditorWindowTitle, 3);
  DrawCompanyLabels(e);
  ShowCompanyValues(e);
  e.idleStart = plat::clock().seconds();
}

void OvertypeCompanyField(CompanyEditorState& e, unsigned char typed) {
  const OvertypeRule rule = OvertypeRuleFor(e.field);
  if (rule.kind == Overtype::Phone && (typed < '1' || typed > '9')) return;
  std::string first(1, char(typed));
  if (rule.kind == Overtype::Upper) first = common::Upper(first);
  const std::string old = e.record.get(e.field);
  std::string text = first + old.substr(1);
  ui::SetEditStart(2);
  int exitKey = 0;
  ui::EditField(text, CompanyFieldRow(e.field), kCompanyValueColumn, e.rux.cfg.attrs.edit,
                rule.mode, exitKey);
  common::KeyClick();
  if (text != old) {
    e.record.set(e.field, text);
    e.changed = true;
  }
}

}  // namespace rux
