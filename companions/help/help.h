// help: the suite's help index and its topics, read from the text file
// RUXHELP.TXT beside the programs.
#pragma once

#include <string>
#include <vector>

#include "common/companion.h"
#include "ui/menubar.h"

namespace help {

inline const char* kHelpFileName = "RUXHELP.TXT";

struct HelpTopic {
  std::string title;
  std::vector<std::string> lines;
};

// What the help program works on: its session and the topics.
struct HelpState {
  common::CompanionSession session{"HELP", "Help Index"};
  std::vector<HelpTopic> topics;
  int selected = 0;    // topic under the index bar
  int firstShown = 0;  // topic on the index window's first row
  bool quit = false;   // FILES / EXIT or ESC on the index
};

// The help text: a line "@title" starts a topic, every following line up
// to the next "@" line is its text; lines before the first topic and lines
// starting with ";" are comments.  Trailing blanks are dropped, tabs become
// blanks to the next multiple of 8.
std::vector<HelpTopic> ParseHelpText(const std::vector<std::string>& lines);
// RUXHELP.TXT in the directory of the running program (error 53 when it is
// missing, 62 when it holds no topic).
std::string HelpFilePath();
std::vector<HelpTopic> LoadHelpFile(const std::string& hostPath);

// The screens.  The index returns when the user leaves the program.
void HelpIndex(HelpState& s);
// Pages through topic s.selected; Ctrl-PgDn / Ctrl-PgUp move to the next
// or previous topic (s.selected follows).  Returns on ESC.
void ShowTopic(HelpState& s);
// F1 / Enter on a topic, F1 on the index.
ui::MenuTable HelpMenuTable();
enum class MenuChoice { None, Open, Print, Exit };
MenuChoice HelpMenu(HelpState& s);
// Prints topic s.selected on the suite's printer (level 1 or more).
void PrintTopic(const HelpState& s);

int RunHelp();

// Screen geometry shared by the index and the topic pages.
constexpr int kTextTop = 6;    // first text row
constexpr int kTextRows = 16;  // rows 6 to 21
constexpr int kTextCol = 3;
constexpr int kTextWidth = 76;
constexpr int kKeyLineRow = 24;
constexpr size_t kHeaderWidth = 38;  // inside the header window

}  // namespace help
