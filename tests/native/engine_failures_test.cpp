// Failures under a press that must not end the program: a journal store that
// throws, and a port that throws while a batch sends its commands from its
// destructor (where a throw would call std::terminate with windows hidden).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/title_association.h"
#include "engine/window_batches.h"
#include "engine_test_harness.h"
#include "journal/journal_keeper.h"

namespace hidora {
namespace {

// A store that throws at every write while `throwing` is set.
class ThrowingStore final : public JournalStore {
 public:
  bool Write(std::string_view bytes) override {
    ++writes;
    if (throwing) throw std::runtime_error("disk gone");
    text = std::string(bytes);
    return true;
  }
  void Remove() override { text.clear(); }
  bool throwing = true;
  int writes = 0;
  std::string text;
};

class FailuresTest : public EngineHarness {
 protected:
  explicit FailuresTest(AttachMode mode) {
    const Program player = StartProgram(L"player.exe");
    windows = {Window(player, L"Player"), Window(player, L"Player - playlist"), Window(player, L"Player - equalizer")};
    config.nAttachType = mode;
    config.strBlackList = L"player.exe";
    config.strWhiteList = L"hidora.exe";
    engine.globals.g_strKeyList = L"player;";
    if (mode == AttachMode::kAssociated) AssociateByTitle(engine, L"player");
    desktop.SetForegroundWindow(windows[0]);
  }
  bool AllHidden() {
    for (WindowHandle w : windows) {
      if (Visible(w)) return false;
    }
    return true;
  }
  bool AllShownAndNothingOwed() {
    for (WindowHandle w : windows) {
      if (!Visible(w)) return false;
    }
    return Owed().empty();
  }

  Windows windows;
};

class ThrowingJournalTest : public ::testing::TestWithParam<int>, public FailuresTest {
 protected:
  ThrowingJournalTest() : FailuresTest(AttachModeFromStored(GetParam())) { engine.ports.journal = &keeper; }

  ThrowingStore store;
  JournalKeeper keeper{desktop, store, JournalWriter{42, 7}, L"HOST"};
};

// A journal that cannot be written is a failed write, as when the store says
// so: the hides still go out, the press ends, and the next report writes what
// is owed.
TEST_P(ThrowingJournalTest, IsAFailedWriteTheHidesStillGoAndTheNextReportWritesWhatIsOwed) {
  ASSERT_NO_THROW(Press());
  EXPECT_GT(store.writes, 0);
  EXPECT_TRUE(AllHidden());
  EXPECT_EQ(Hidden().size(), windows.size());
  EXPECT_FALSE(engine.globals.pressRunning);

  store.throwing = false;
  ReportHiddenWindows(engine);
  const JournalRead read = ParseJournal(store.text);
  ASSERT_EQ(read.status, JournalReadStatus::kOk) << store.text;
  EXPECT_EQ(read.journal.entries.size(), windows.size());

  Press();
  EXPECT_TRUE(AllShownAndNothingOwed());
}

INSTANTIATE_TEST_SUITE_P(EveryMode, ThrowingJournalTest, ::testing::Values(0, 1, 2, 3, 4),
                         [](const ::testing::TestParamInfo<int>& row) { return "Mode" + std::to_string(row.param); });

struct ThrowRow {
  const char* name;
  int mode;
  bool atShow;       // the throw comes in the show press (after a hide press that went well)
  const char* call;  // the port call that throws, the first time it is made
};

class ThrowingPortTest : public ::testing::TestWithParam<ThrowRow>, public FailuresTest {
 protected:
  ThrowingPortTest() : FailuresTest(AttachModeFromStored(GetParam().mode)) {}
};

// These modes send a press's hides or shows when its batch goes out of scope.
// The throw stops that batch; the press still ends, the windows it did not
// get to stay owed, and the next presses bring every window back.
TEST_P(ThrowingPortTest, InABatchsDestructorLeavesTheRestOwedAndTheProgramRunning) {
  const ThrowRow& row = GetParam();
  if (row.atShow) {
    Press();
    ASSERT_TRUE(AllHidden());
  }
  bool thrown = false;
  desktop.ObserveCalls([&](std::string_view call, WindowHandle) {
    if (thrown || call != row.call) return;
    thrown = true;
    throw std::runtime_error("port failed");
  });
  EXPECT_NO_THROW(engine.OnHotKey(kIdMainKey));
  EXPECT_TRUE(thrown);
  EXPECT_FALSE(engine.globals.pressRunning);
  desktop.ClearHooks();

  for (int press = 0; press < 2 && !AllShownAndNothingOwed(); ++press) Press();
  EXPECT_TRUE(AllShownAndNothingOwed());
}

INSTANTIATE_TEST_SUITE_P(Rows, ThrowingPortTest,
                         ::testing::Values(ThrowRow{"Mode0Hide", 0, false, "ShowWindowAsync"},
                                           ThrowRow{"Mode1Hide", 1, false, "ShowWindowAsync"},
                                           ThrowRow{"Mode3Hide", 3, false, "GetWindowPlacement"},
                                           ThrowRow{"Mode0Show", 0, true, "ShowWindow"},
                                           ThrowRow{"Mode3Show", 3, true, "ShowWindow"}),
                         [](const ::testing::TestParamInfo<ThrowRow>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace hidora
