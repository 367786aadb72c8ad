// The field editors driven by key scripts.
#include "ui/editfield.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "tests/support/harness.h"
#include "ui/menubar.h"
#include "ui/screen.h"

namespace {

using testing_support::ScenarioTest;

// The first character of the field stands at kRow, kCol, so index n of the text is drawn in column
// kCol + n.
constexpr int kRow = 10, kCol = 20, kAttr = 0x1E;

// A key for a script: a plain character or an extended scan code.
struct Key {
  // Both constructors are implicit on purpose, so that a braced key list can mix plain characters
  // and scan codes.
  Key(char c) : key(1, c) {}                     // NOLINT: plain key
  Key(plat::Scan s) : key(plat::Extended(s)) {}  // NOLINT: extended key
  plat::KeyString key;
};

const Key kEnter('\r'), kBack('\b');
const Key kLeft(plat::kLeft), kRight(plat::kRight), kHome(plat::kHome), kEnd(plat::kEnd),
    kDel(plat::kDel), kCtrlLeft(plat::kCtrlLeft), kCtrlRight(plat::kCtrlRight),
    kCtrlEnd(plat::kCtrlEnd), kInsert(plat::kInsert);

// Each test queues its keys and checks first and then calls the editor, which works through the
// queue in that order. An action queued between two keys sees the state after the first and before
// the second.
class EditorTest : public ScenarioTest {
 protected:
  // The insert toggle and the stored start position live outside the fixture and outlast a single
  // edit. The constructor switches insert off and takes any leftover start, dropping its value, so
  // a test begins in overtype at index 0.
  EditorTest() {
    plat::SetInsert(false);
    plat::TakeEditStart();
  }
  ~EditorTest() override { plat::SetInsert(false); }

  void Push(const std::vector<Key>& keys) {
    for (const Key& k : keys) console.pushKey(k.key);
  }
  void PushText(const std::string& s) { console.pushKeys(s); }
  // Checks where the cursor stands when the editor next waits for a key.
  void ExpectCursor(int index) {
    // The index is zero-based, while SetEditStart counts from 1.
    console.pushAction([this, index] {
      EXPECT_TRUE(console.cursorVisible);
      EXPECT_EQ(console.cursorRow, kRow);
      EXPECT_EQ(console.cursorCol - kCol, index);
    });
  }
  // Works on a copy and returns it, so callers can pass literals. The exit key is set to -1 first,
  // so a value seen afterwards comes from this edit.
  std::string Edit(std::string text, int mode = 0, bool masked = false) {
    exitKey = -1;
    ui::EditField(text, kRow, kCol, kAttr, mode, exitKey, masked);
    return text;
  }
  int exitKey = -1;
};

using EditFieldTest = EditorTest;

// After eight characters the cursor stays on index 7 instead of leaving the field, so the 9
// overwrites the 8.
TEST_F(EditFieldTest, OvertypeOfANinthCharacterReplacesTheLast) {
  PushText("123456789");
  ExpectCursor(7);
  Push({kEnter});
  EXPECT_EQ(Edit("ABCDEFGH"), "12345679");
  EXPECT_EQ(exitKey, 13);
}

// Inserting x turns ABCD into xABC with the cursor on index 1. End then goes to index 3, where y
// pushes out the C.
TEST_F(EditFieldTest, InsertShiftsRightAndDropsTheLastCharacter) {
  plat::SetInsert(true);
  PushText("x");
  ExpectCursor(1);
  Push({kEnd});
  PushText("y");  // insert on the last position replaces it
  Push({kEnter});
  EXPECT_EQ(Edit("ABCD"), "xABy");
}

TEST_F(EditFieldTest, CursorShapeFollowsTheInsertToggle) {
  console.pushAction([this] { EXPECT_EQ(console.cursorShape, plat::CursorShape::Low); });
  Push({kInsert});
  console.pushAction([this] {
    EXPECT_TRUE(plat::InsertOn());
    EXPECT_EQ(console.cursorShape, plat::CursorShape::Tall);
  });
  PushText("z");  // now inserted
  Push({kInsert, kEnter});
  EXPECT_EQ(Edit("ABC"), "zAB");
  EXPECT_FALSE(plat::InsertOn());
}

// Insert is pressed only during the first edit; the second one inserts q without a new key press.
TEST_F(EditFieldTest, InsertToggleOutlivesTheField) {
  Push({kInsert, kEnter});
  Edit("ABC");
  PushText("q");
  Push({kEnter});
  EXPECT_EQ(Edit("ABC"), "qAB");
}

// The toggle belongs to the keyboard: Insert pressed on a menu (or a form
// between fields) puts the next field in insert.
TEST_F(EditFieldTest, InsertPressedOutsideAnEditorCounts) {
  ui::MenuTable menu = {{"01"}, {" FILE ", " Open "}};
  Push({kInsert});
  // Esc ends the menu. The keys for the field are queued only after MenuBar has returned, so the
  // menu cannot consume them.
  PushText("\x1b");
  int title = 1, item = 0;
  ui::MenuBar(menu, 0x1E, 0x1F, 0x70, 0x70, 0x0F, 2, title, item);
  console.pushAction([this] { EXPECT_EQ(console.cursorShape, plat::CursorShape::Tall); });
  PushText("q");
  Push({kEnter});
  EXPECT_EQ(Edit("ABC"), "qAB");
}

// On index 0 Backspace changes nothing. From index 2 it removes the B on index 1, the rest moves
// left and a blank fills the end, so the length stays 4.
TEST_F(EditFieldTest, BackspaceDeletesLeftButNotBeforeTheStart) {
  Push({kBack});
  ExpectCursor(0);
  Push({kRight, kRight, kBack});
  ExpectCursor(1);
  Push({kEnter});
  EXPECT_EQ(Edit("ABCD"), "ACD ");
}

TEST_F(EditFieldTest, DelShiftsLeftAndBlanksTheEnd) {
  Push({kDel});
  ExpectCursor(0);
  Push({kEnter});
  EXPECT_EQ(Edit("ABCD"), "BCD ");
  Push({kEnd, kDel});
  ExpectCursor(3);
  Push({kEnter});
  EXPECT_EQ(Edit("ABCD"), "ABC ");
}

TEST_F(EditFieldTest, CtrlEndBlanksFromTheCursor) {
  Push({kRight, kRight, kCtrlEnd});
  ExpectCursor(2);
  Push({kEnter});
  EXPECT_EQ(Edit("ABCDEF"), "AB    ");
}

struct MoveCase {
  std::string text;
  int start;  // via SetEditStart (1-based)
  std::vector<Key> keys;
  int cursor;
};

// End goes to the position after the last non-blank character, but no further than the last cell:
// index 2 for "AB  ", 3 for a full "ABCD" and 0 for a blank field. Ctrl-Left goes to the start of
// the current or previous word and stays put when there is none. Ctrl-Right goes to the next word,
// or where End goes after the last one.
TEST_F(EditFieldTest, CursorMoves) {
  const MoveCase cases[] = {
      // End
      {"AB  ", 1, {kEnd}, 2},
      {"    ", 3, {kEnd}, 0},
      {"ABCD", 1, {kEnd}, 3},
      {"A B ", 1, {kEnd}, 3},
      // Home, Left, Right and their limits
      {"ABCD", 3, {kHome}, 0},
      {"ABCD", 1, {kLeft}, 0},
      {"ABCD", 4, {kRight}, 3},
      {"ABCD", 2, {kRight, kLeft, kLeft}, 0},
      // Ctrl-Left
      {"ONE TWO", 7, {kCtrlLeft}, 4},
      {"ONE TWO", 5, {kCtrlLeft}, 0},
      {"ONE TWO", 6, {kCtrlLeft}, 4},
      {"  ONE", 3, {kCtrlLeft}, 2},
      {"  ONE", 2, {kCtrlLeft}, 1},
      // Ctrl-Right
      {"ONE TWO  ", 1, {kCtrlRight}, 4},
      {"ONE TWO  ", 5, {kCtrlRight}, 7},
      {"ONE TWO  ", 8, {kCtrlRight}, 7},
      {"ONE  TWO", 2, {kCtrlRight}, 5},
      {"ABCD", 1, {kCtrlRight}, 3},
      {"AB      ", 6, {kCtrlRight}, 2},  // from the trailing blanks: where End goes
      {"        ", 4, {kCtrlRight}, 0},
      // Other extended keys do nothing
      {"ABCD", 2, {Key(plat::kUp), Key(plat::kDown), Key(plat::kF1), Key(plat::kPgDn)}, 1},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\" from " + std::to_string(c.start));
    // Set again for each case, since an edit uses the start up.
    ui::SetEditStart(c.start);
    Push(c.keys);
    ExpectCursor(c.cursor);
    Push({kEnter});
    EXPECT_EQ(Edit(c.text), c.text);
  }
}

// Mode 0 takes even control characters, 2 turns letters into capitals, 3 keeps digits only, and 7
// adds signs, point, comma and the other symbols shown but no letters. A refused character does
// not move the cursor, so "1-2.3a" in mode 3 leaves 123 without gaps.
TEST_F(EditFieldTest, ModesFilterAndConvert) {
  const struct {
    int mode;
    std::string typed, result;
  } cases[] = {
      {0, "a-.Z", "a-.Z    "},     {2, "ab-z1", "AB-Z1   "}, {3, "1-2.3a", "123     "},
      {7, "1-2.3a%$", "1-2.3%$ "}, {7, ",+*/", ",+*/    "},  {0, "\x01\x1f", "\x01\x1f      "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + c.typed);
    PushText(c.typed);
    Push({kEnter});
    EXPECT_EQ(Edit("        ", c.mode), c.result);
  }
}

TEST_F(EditFieldTest, ExitKeys) {
  for (int k : {13, 27, 3}) {
    SCOPED_TRACE(k);
    PushText("Z");
    console.pushKey(std::string(1, char(k)));
    EXPECT_EQ(Edit("ABC"), "ZBC");  // the field keeps what was typed, whatever the key
    EXPECT_EQ(exitKey, k);
    EXPECT_FALSE(console.cursorVisible);
  }
}

// The second edit sets no start and therefore begins at index 0.
TEST_F(EditFieldTest, SetEditStartIsUsedOnce) {
  ui::SetEditStart(3);
  ExpectCursor(2);
  Push({kEnter});
  Edit("ABCDE");
  ExpectCursor(0);
  Push({kEnter});
  Edit("ABCDE");
  ui::SetEditStart(9);  // past the end: the last character
  ExpectCursor(4);
  Push({kEnter});
  Edit("ABCDE");
  ui::SetEditStart(4);
  ui::SetEditStart(0);  // below 1 leaves the stored start alone
  ExpectCursor(3);
  Push({kEnter});
  Edit("ABCDE");
}

TEST_F(EditFieldTest, FieldIsDrawnInTheAttributeAndCursorHiddenAfter) {
  // The dots reach past the four-character field, so the one at index 4 shows that the editor
  // draws no further than the text's length.
  ui::PrintAt("..........", kRow, kCol, 0x07);
  // Switched on beforehand, so that the hidden cursor at the end must be the editor's doing.
  console.cursorVisible = true;
  Push({kRight});
  PushText("x");
  console.pushAction([this] {
    EXPECT_EQ(console.text(kRow, kCol, 5), "AxCD.");
    EXPECT_EQ(console.attr(kRow, kCol), kAttr);
    EXPECT_EQ(console.attr(kRow, kCol + 3), kAttr);
    EXPECT_EQ(console.attr(kRow, kCol + 4), 0x07);
  });
  Push({kEnter});
  EXPECT_EQ(Edit("ABCD"), "AxCD");
  EXPECT_FALSE(console.cursorVisible);
  EXPECT_EQ(console.text(kRow, kCol, 4), "AxCD");  // left as last drawn
}

// Typing "se" over the same letters leaves the cursor on the c, which Del removes. The blank that
// fills the end is drawn as a star too, so the number of stars does not change.
TEST_F(EditFieldTest, MaskedFieldShowsStarsAndEditsAsUsual) {
  console.pushAction([this] { EXPECT_EQ(console.text(kRow, kCol, 7), "******."); });
  PushText("se");
  Push({kDel});
  console.pushAction([this] { EXPECT_EQ(console.text(kRow, kCol, 6), "******"); });
  Push({kEnter});
  // Runs before the queued checks, which are only carried out inside Edit.
  ui::PrintAt(".......", kRow, kCol, 0x07);
  EXPECT_EQ(Edit("secret", 0, true), "seret ");
  EXPECT_EQ(console.text(kRow, kCol, 6), "******");
}

TEST_F(EditFieldTest, EmptyFieldEndsAtOnceWithEnter) {
  std::string text;
  int key = -1;
  ui::SetEditStart(3);
  console.cursorVisible = true;
  ui::EditField(text, kRow, kCol, kAttr, 0, key);  // no key in the script: reads none
  EXPECT_EQ(key, 13);
  EXPECT_EQ(text, "");
  EXPECT_FALSE(console.cursorVisible);
  ExpectCursor(0);  // the start was used up
  Push({kEnter});
  Edit("ABCDE");
}

TEST_F(EditFieldTest, F10LeavesTheFieldWithTheCursorHidden) {
  plat::EnableF10Trap(true);
  PushText("Q");
  console.pushKey(plat::Extended(plat::kF10));
  std::string text = "ABC";
  int key = -1;
  // EditField is called directly because its text argument is changed in place and can still be
  // read after the exception; the copy made by Edit would be lost.
  EXPECT_THROW(ui::EditField(text, kRow, kCol, kAttr, 0, key), plat::F10Pressed);
  EXPECT_EQ(text, "QBC");
  EXPECT_FALSE(console.cursorVisible);
}

// The telephone template: "(   )", code 255, "   -    ".
const std::string kPhone = std::string("(   )") + char(255) + "   -    ";

using MaskedFieldTest = EditorTest;

// The template's editable cells are 1-3, 6-8 and 10-13. Tab goes to the start of the next group
// and stays on 10 in the last one. Shift-Tab goes first to the start of the current group, from 11
// to 10, and only then to the previous group.
TEST_F(MaskedFieldTest, TabAndShiftTabJumpBetweenGroups) {
  const Key kTab('\t'), kShiftTab(plat::kShiftTab);
  ExpectCursor(1);
  Push({kTab});
  ExpectCursor(6);
  Push({kTab});
  ExpectCursor(10);
  Push({kTab});
  ExpectCursor(10);
  Push({kRight, kShiftTab});
  ExpectCursor(10);
  Push({kShiftTab});
  ExpectCursor(6);
  Push({kShiftTab, kShiftTab});
  ExpectCursor(1);
  Push({kEnter});
  std::string text = kPhone;
  ui::EditMaskedField(text, kRow, kCol, kAttr, 3);
  EXPECT_EQ(text, kPhone);
}

// Three steps right from 1 end on 6, because the bracket on 4 and code 255 on 5 are passed over.
// Four steps left from 13 cross the dash on 9 and end on 8.
TEST_F(MaskedFieldTest, HomeEndLeftRightSkipFixedCharacters) {
  const struct {
    std::vector<Key> keys;
    int cursor;
  } cases[] = {
      {{kLeft}, 1},
      {{kEnd}, 13},
      {{kEnd, kRight}, 13},
      {{kEnd, kHome}, 1},
      {{kRight, kRight, kRight}, 6},
      {{kRight, kRight, kRight, kLeft}, 3},
      {{kEnd, kLeft, kLeft, kLeft, kLeft}, 8},
  };
  for (const auto& c : cases) {
    Push(c.keys);
    ExpectCursor(c.cursor);
    Push({kEnter});
    std::string text = kPhone;
    ui::EditMaskedField(text, kRow, kCol, kAttr, 3);
  }
}

TEST_F(MaskedFieldTest, HomeAndEndOnEditableEnds) {
  const std::string digits = "12-34";
  Push({kEnd});
  ExpectCursor(4);
  Push({kHome});
  ExpectCursor(0);
  Push({Key('\x1b')});
  std::string text = digits;
  ui::EditMaskedField(text, kRow, kCol, kAttr, 3);
  EXPECT_EQ(text, digits);
}

// The letter is refused and the typed dash has no effect, since the template already holds one.
// Backspace, Del and F1 change nothing either, so the cursor is still on index 13 when the 8
// replaces the 7.
TEST_F(MaskedFieldTest, DigitsFillTheTemplateAndOtherKeysAreIgnored) {
  PushText("555a123-4567");
  Push({kBack, kDel, Key(plat::kF1)});
  PushText("8");  // on the last digit: replaced, the cursor stays
  ExpectCursor(13);
  Push({kEnter});
  std::string text = kPhone;
  ui::EditMaskedField(text, kRow, kCol, kAttr, 3);
  EXPECT_EQ(text, std::string("(555)") + char(255) + "123-4568");
  // Unlike EditField, which hides the cursor on leaving.
  EXPECT_TRUE(console.cursorVisible);  // left visible where it is
  EXPECT_EQ(console.cursorShape, plat::CursorShape::Low);
  EXPECT_EQ(console.text(kRow, kCol, 14), text);
  EXPECT_EQ(console.attr(kRow, kCol + 13), kAttr);
}

// A blank is accepted even in mode 3, which otherwise takes digits. It empties cell 1 without
// shifting the digits after it.
TEST_F(MaskedFieldTest, BlankClearsADigitAndMovesOn) {
  const std::string filled = std::string("(555)") + char(255) + "123-4567";
  PushText(" ");
  ExpectCursor(2);
  Push({kEnter});
  std::string text = filled;
  ui::EditMaskedField(text, kRow, kCol, kAttr, 3);
  EXPECT_EQ(text, std::string("( 55)") + char(255) + "123-4567");
}

}  // namespace
