// The running copy's journal: every change the engine reports is written whole
// with what identifies each window's process, nothing owed removes the file,
// and a report that changes nothing writes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "journal/journal_keeper.h"
#include "platform/fake/fake_desktop.h"

namespace hidora {
namespace {

class MemoryStore final : public JournalStore {
 public:
  bool Write(std::string_view bytes) override {
    ++writes;
    if (failWrites) return false;
    text = std::string(bytes);
    exists = true;
    return true;
  }
  void Remove() override {
    ++removes;
    exists = false;
    text.clear();
  }
  std::string text;
  bool exists = false;
  bool failWrites = false;
  int writes = 0;
  int removes = 0;
};

class JournalKeeperTest : public ::testing::Test {
 protected:
  JournalKeeperTest() {
    process = desktop.AddProcess(L"Editor.exe");
    const ThreadId thread = desktop.AddThread(process);
    a = desktop.AddWindow(thread, L"first draft");
    b = desktop.AddWindow(thread, L"second");
  }
  HiddenWindowRecord RecordOf(WindowHandle window, int zOrder) {
    HiddenWindowRecord record;
    record.window = window;
    record.process = process;
    record.zOrder = zOrder;
    desktop.GetWindowPlacement(window, record.placement);
    return record;
  }
  Journal OnDisk() {
    const JournalRead read = ParseJournal(store.text);
    EXPECT_EQ(read.status, JournalReadStatus::kOk) << store.text;
    return read.journal;
  }

  FakeDesktop desktop;
  MemoryStore store;
  JournalKeeper keeper{desktop, store, JournalWriter{42, 7}, L"HOST"};
  ProcessId process = 0;
  WindowHandle a = 0, b = 0;
};

TEST_F(JournalKeeperTest, WritesWhatIsOwedWithTheProcessesIdentityAndRemovesTheFileWhenNothingIs) {
  keeper.Record({RecordOf(a, 0)});
  Journal journal = OnDisk();
  EXPECT_EQ(journal.writer, (JournalWriter{42, 7}));
  EXPECT_EQ(journal.machine, L"HOST");
  ASSERT_EQ(journal.entries.size(), 1u);
  EXPECT_EQ(journal.entries[0].record.window, a);
  EXPECT_EQ(journal.entries[0].processStartTime, desktop.ProcessStartTime(process));
  EXPECT_NE(journal.entries[0].processStartTime, 0u);
  EXPECT_EQ(journal.entries[0].exeName, L"Editor.exe");
  EXPECT_EQ(journal.entries[0].title, L"first draft");

  keeper.Record({RecordOf(a, 1), RecordOf(b, 0)});
  journal = OnDisk();
  ASSERT_EQ(journal.entries.size(), 2u);
  EXPECT_EQ(journal.entries[0].record.zOrder, 1);
  EXPECT_EQ(journal.entries[1].title, L"second");

  keeper.Clear();
  EXPECT_FALSE(store.exists);
  EXPECT_EQ(store.removes, 1);
  // Nothing owed and no file: nothing to do.
  keeper.Clear();
  EXPECT_EQ(store.removes, 1);
}

// A Store app's frame belongs to the frame host; the file names the app in it,
// beside the host's start time that identifies the process.
TEST_F(JournalKeeperTest, AStoreAppsFrameIsWrittenUnderItsAppsName) {
  HiddenWindowRecord framed = RecordOf(b, 1);
  framed.programName = L"CalculatorApp.exe";
  keeper.Record({RecordOf(a, 0), framed});
  const Journal journal = OnDisk();
  ASSERT_EQ(journal.entries.size(), 2u);
  EXPECT_EQ(journal.entries[0].exeName, L"Editor.exe");
  EXPECT_EQ(journal.entries[1].exeName, L"CalculatorApp.exe");
  EXPECT_EQ(journal.entries[1].processStartTime, desktop.ProcessStartTime(process));
}

TEST_F(JournalKeeperTest, AWindowAlreadyWrittenCostsNoLookupsAndTheSameListNoWrite) {
  keeper.Record({RecordOf(a, 0)});
  keeper.Record({RecordOf(a, 0)});
  EXPECT_EQ(store.writes, 1);
  desktop.SetWindowTitle(a, L"renamed");
  const std::size_t before = desktop.PortCallCount();
  keeper.Record({RecordOf(a, 0)});
  // RecordOf's own placement read is the only call.
  EXPECT_EQ(desktop.PortCallCount() - before, 1u);
  EXPECT_EQ(OnDisk().entries[0].title, L"first draft");
}

TEST_F(JournalKeeperTest, AFailedWriteIsTriedAgainAtTheNextReport) {
  store.failWrites = true;
  keeper.Record({RecordOf(a, 0)});
  EXPECT_FALSE(keeper.LastWriteOk());
  store.failWrites = false;
  keeper.Record({RecordOf(a, 0)});
  EXPECT_TRUE(keeper.LastWriteOk());
  EXPECT_EQ(store.writes, 2);
  EXPECT_EQ(OnDisk().entries.size(), 1u);
}

}  // namespace
}  // namespace hidora
