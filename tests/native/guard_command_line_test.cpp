// The helpers' command-line tails: only the exact forms start a helper; any
// other tail is the program's own (and "hide" still starts it hidden).
#include <gtest/gtest.h>

#include <string>

#include "app/command_line.h"
#include "app/guard_command_line.h"

namespace hidora {
namespace {

TEST(JournalCommandLineTest, HelperTails) {
  using Kind = HelperCommand::Kind;
  struct Case {
    std::wstring tail;
    Kind kind;
    ProcessId watched;
  };
  const Case cases[] = {
      {L"--guard 1234", Kind::kGuard, 1234},
      {L"--GUARD\t4294967295 ", Kind::kGuard, 4294967295u},
      {L"--restore-all", Kind::kRestoreAll, 0},
      {L" --Restore-All ", Kind::kRestoreAll, 0},
      {L"--guard", Kind::kNone, 0},
      {L"--guard ", Kind::kNone, 0},
      {L"--guard 0", Kind::kNone, 0},
      {L"--guard 4294967296", Kind::kNone, 0},
      {L"--guard -5", Kind::kNone, 0},
      {L"--guard 12 13", Kind::kNone, 0},
      {L"--guard12", Kind::kNone, 0},
      {L"--restore-all now", Kind::kNone, 0},
      {L"hide", Kind::kNone, 0},
      {L"", Kind::kNone, 0},
  };
  for (const Case& c : cases) {
    const HelperCommand command = ParseHelperCommand(c.tail);
    EXPECT_EQ(command.kind, c.kind) << std::string(c.tail.begin(), c.tail.end());
    EXPECT_EQ(command.watched, c.watched) << std::string(c.tail.begin(), c.tail.end());
  }
  // A helper's tail never takes over from the running copy.
  EXPECT_FALSE(TailTakesOver(CommandTail(L"\"C:\\Hidora\\Hidora.exe\" --guard 12")));
}

}  // namespace
}  // namespace hidora
