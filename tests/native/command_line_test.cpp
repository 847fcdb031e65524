// How the command line's tail decides the start.
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace hidora {
namespace {

// Each row traces one command line through the three calls. The tail is whatever follows the
// program path, quoted or not, after the blanks or tabs between them, and its end is kept as is.
// In these rows only an empty tail takes over, and only a bare hide, in any case, starts hidden.
TEST(CommandLine, TheTailFollowsThePathWithoutItsSeparatingBlanks) {
  struct Row {
    const wchar_t* line;
    const wchar_t* tail;
    bool takesOver;
    bool hidden;
  } rows[] = {
      {L"C:\\Tools\\Hidora.exe", L"", true, false},
      {L"\"C:\\Program Files\\Hidora\\Hidora.exe\"", L"", true, false},
      {L"\"C:\\Program Files\\Hidora\\Hidora.exe\" hide", L"hide", false, true},
      {L"Hidora.exe   HIDE", L"HIDE", false, true},
      {L"Hidora.exe hide ", L"hide ", false, false},  // the end is not trimmed
      {L"Hidora.exe -hide", L"-hide", false, false},
      {L"Hidora.exe hide now", L"hide now", false, false},
      {L"Hidora.exe\thide", L"hide", false, true},
      {L"\"C:\\Hidora.exe\"hide", L"hide", false, true},
      {L"", L"", true, false},
  };
  for (const Row& row : rows) {
    std::wstring tail = CommandTail(row.line);
    // A failing row is named by the length of its line.
    EXPECT_EQ(tail, row.tail) << std::wstring(row.line).size();
    EXPECT_EQ(TailTakesOver(tail), row.takesOver) << tail.size();
    EXPECT_EQ(TailStartsHidden(tail), row.hidden) << tail.size();
  }
}

}  // namespace
}  // namespace hidora
