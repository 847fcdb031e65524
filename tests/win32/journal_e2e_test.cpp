// No hidden window is lost when the real Hidora.exe ends without its close
// path: its journal follows the presses, its guard shows what a killed copy
// hid, the next start and the rescue command show what an ended copy left, a
// crash and the end of the session show them before the process goes, and a
// second copy beside the first never shows the first one's windows.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "journal/journal_format.h"
#include "journal/journal_slots.h"
#include "support/journal_trial.h"
#include "platform/win32/journal_store_win32.h"
#include "support/text_files.h"

namespace hidora {
namespace {

using testing::BecomesVisible;
using testing::Config;
using testing::FixtureProcess;
using testing::GuardOf;
using testing::HidoraProcess;
using testing::KillProcess;
using testing::MakeForeground;
using testing::PressUntil;
using testing::PumpFor;
using testing::PumpUntil;
using testing::Visible;
using testing::WaitUntil;

constexpr UINT kMainKey = 1001;  // the main key's id in WM_HOTKEY

std::wstring JournalPath(const HidoraProcess& hidora, DWORD writer = 0) {
  return hidora.Folder() + JournalFileName(writer != 0 ? writer : hidora.ProcessId());
}

std::optional<Journal> ReadJournal(const std::wstring& path) {
  const std::optional<std::string> bytes = testing::ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  JournalRead read = ParseJournal(*bytes);
  if (read.status != JournalReadStatus::kOk) return std::nullopt;
  return read.journal;
}

bool WriteBytes(const std::wstring& path, const std::string& bytes) {
  AutoCloseHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  DWORD written = 0;
  return file && WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

// Runs the program with a tail and waits for it: its exit code, or STILL_ACTIVE.
DWORD RunToEnd(const std::wstring& exe, const std::wstring& tail, unsigned timeoutMs) {
  std::wstring line = L"\"" + exe + L"\" " + tail;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
    return STILL_ACTIVE;
  }
  CloseHandle(info.hThread);
  AutoCloseHandle process(info.hProcess);
  DWORD code = STILL_ACTIVE;
  if (WaitForSingleObject(process.Get(), timeoutMs) == WAIT_OBJECT_0) GetExitCodeProcess(process.Get(), &code);
  if (code == STILL_ACTIVE) TerminateProcess(process.Get(), 99);
  return code;
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A copy started beside another one, from the same folder: the test harness
// starts one copy per folder, so the second is started here.
class SecondCopy {
 public:
  SecondCopy(const HidoraProcess& first, const std::wstring& tail) {
    std::wstring exe = first.Folder() + L"Hidora.exe";
    std::wstring line = L"\"" + exe + L"\" " + tail;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, first.Folder().c_str(),
                        &startup, &info)) {
      return;
    }
    CloseHandle(info.hThread);
    process_.Reset(info.hProcess);
    id_ = info.dwProcessId;
    WaitUntil([&] { return (main_ = testing::FindProcessWindow(id_, L"Hidora", L"#32770")) != nullptr; }, 15000);
    DWORD_PTR answer = 0;
    WaitUntil([&] { return SendMessageTimeoutW(main_, 3003, 0, 0, SMTO_ABORTIFHUNG, 1000, &answer) && answer == 1; },
              15000);
  }
  ~SecondCopy() {
    if (id_ != 0) {
      const DWORD guard = GuardOf(id_);
      KillProcess(id_);
      if (guard != 0) KillProcess(guard);
    }
  }
  DWORD Id() const { return id_; }
  HWND Main() const { return main_; }

 private:
  AutoCloseHandle process_;
  DWORD id_ = 0;
  HWND main_ = nullptr;
};

TEST(JournalE2e, TheJournalFollowsThePressesAndIsRemovedWhenTheCopyEnds) {
  FixtureProcess editor(L"editor.exe", {L"top:Report", L"top:Notes"});
  ASSERT_TRUE(editor.Ok()) << editor.Error();
  HidoraProcess hidora(Config(1));
  ASSERT_TRUE(hidora.Start(L"e2e")) << hidora.Error();
  HWND report = editor.Window(L"Report");
  HWND notes = editor.Window(L"Notes");
  ASSERT_TRUE(MakeForeground(report));
  // Each window is written before its own hide goes out, the lower one first:
  // the journal names both once both are hidden.
  ASSERT_TRUE(PressUntil('A', [&] { return !Visible(report) && !Visible(notes); }));

  const std::optional<Journal> journal = ReadJournal(JournalPath(hidora));
  ASSERT_TRUE(journal.has_value()) << "no readable journal beside config.ini";
  EXPECT_EQ(journal->writer.process, hidora.ProcessId());
  EXPECT_EQ(journal->machine, ComputerName());
  std::vector<std::wstring> titles;
  for (const JournalEntry& entry : journal->entries) {
    EXPECT_EQ(entry.record.process, editor.ProcessId());
    EXPECT_NE(entry.processStartTime, 0u);
    EXPECT_EQ(entry.exeName, L"editor.exe");
    titles.push_back(entry.title);
  }
  EXPECT_EQ(titles.size(), 2u);
  EXPECT_NE(std::find(titles.begin(), titles.end(), L"Report"), titles.end());

  ASSERT_TRUE(PressUntil('A', [&] { return Visible(report); }));
  // Nothing owed (said once the press is over): the file stays for the next
  // hide, and says so.
  std::optional<Journal> empty;
  EXPECT_TRUE(PumpUntil([&] {
    empty = ReadJournal(JournalPath(hidora));
    return empty && empty->entries.empty();
  }, 2000)) << "the journal does not say that nothing is owed";
  ASSERT_TRUE(empty.has_value()) << "the kept journal cannot be read";
  EXPECT_EQ(empty->writer.process, hidora.ProcessId());
  // A copy that ends (here: taken over by a new one) takes its journal with it.
  PostMessageW(hidora.MainWindow(), 3002, 0, 0);
  ASSERT_TRUE(hidora.WaitForExit(10000));
  EXPECT_TRUE(PumpUntil([&] { return !Exists(JournalPath(hidora)); }, 5000)) << "the ended copy left its journal";
}

// The trials find a copy's guard among its children, and kill it. A process
// whose parent ended (the world's desktop keeper, the explorer) still names
// the parent's id, which a later process may get: it must never pass for that
// process's child, or a trial would kill it and the desktop with it.
TEST(JournalE2e, AProcessWhoseParentEndedIsNobodysChild) {
  AutoCloseHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  ASSERT_TRUE(snapshot);
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  int orphans = 0;
  for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more; more = Process32NextW(snapshot.Get(), &entry)) {
    const DWORD parent = entry.th32ParentProcessID;
    if (parent == 0) continue;
    const std::uint64_t parentStart = testing::ProcessCreationTime(parent);
    if (parentStart != 0 && parentStart <= testing::ProcessCreationTime(entry.th32ProcessID)) continue;
    ++orphans;
    const std::vector<DWORD> children = testing::ChildProcesses(parent);
    EXPECT_EQ(std::find(children.begin(), children.end(), entry.th32ProcessID), children.end())
        << testing::Narrow(entry.szExeFile) << " passed for the child of " << parent;
  }
  EXPECT_GE(orphans, 1) << "the test world always has a process started through a parent that ended";
}

// A few of the soak's trials (make bench runs a hundred of each).
TEST(JournalE2e, AKilledCopysGuardShowsItsWindowsInTheirPlacesWithinTwoSeconds) {
  const testing::TrialCounts counts = testing::RunKillTrials(testing::TrialPath::kGuard, 3, 12);
  for (const std::string& failure : counts.failures) ADD_FAILURE() << failure;
  EXPECT_EQ(counts.restored, counts.trials);
  EXPECT_GE(counts.hiddenAtKill, 1) << "no trial killed the program with a window hidden";
}

TEST(JournalE2e, WithTheGuardKilledTooTheNextStartShowsThem) {
  const testing::TrialCounts counts = testing::RunKillTrials(testing::TrialPath::kNextStart, 3, 34);
  for (const std::string& failure : counts.failures) ADD_FAILURE() << failure;
  EXPECT_EQ(counts.restored, counts.trials);
  EXPECT_GE(counts.hiddenAtKill, 1) << "no trial killed the program with a window hidden";
}

TEST(JournalE2e, TwoCopiesSideBySideEachRestoreOnlyTheirOwnWindows) {
  FixtureProcess alpha(L"alpha.exe", {L"top:Alpha"});
  FixtureProcess beta(L"beta.exe", {L"top:Beta"});
  ASSERT_TRUE(alpha.Ok()) << alpha.Error();
  ASSERT_TRUE(beta.Ok()) << beta.Error();
  HWND alphaWindow = alpha.Window(L"Alpha");
  HWND betaWindow = beta.Window(L"Beta");
  HidoraProcess first(Config(1));
  ASSERT_TRUE(first.Start(L"e2e")) << first.Error();
  ASSERT_TRUE(MakeForeground(alphaWindow));
  PostMessageW(first.MainWindow(), WM_HOTKEY, kMainKey, 0);
  ASSERT_TRUE(BecomesVisible(alphaWindow, false));

  // The second copy's start leaves the first copy's journal and windows alone.
  SecondCopy second(first, L"hide");
  ASSERT_NE(second.Main(), nullptr) << "the second copy did not come up";
  PumpFor(300);
  EXPECT_FALSE(Visible(alphaWindow)) << "the second copy showed what the first one hides";
  EXPECT_TRUE(Exists(JournalPath(first)));
  ASSERT_TRUE(MakeForeground(betaWindow));
  PostMessageW(second.Main(), WM_HOTKEY, kMainKey, 0);
  ASSERT_TRUE(BecomesVisible(betaWindow, false));
  EXPECT_TRUE(Exists(JournalPath(first, second.Id())));

  // Killing the second copy brings back its window only.
  ASSERT_TRUE(KillProcess(second.Id()));
  EXPECT_TRUE(BecomesVisible(betaWindow, true, 2000)) << "the second copy's guard did not show its window";
  PumpFor(300);
  EXPECT_FALSE(Visible(alphaWindow)) << "the second copy's guard showed the first copy's window";
  EXPECT_TRUE(MakeForeground(betaWindow));
  ASSERT_TRUE(Visible(betaWindow));

  // And the first copy's kill brings back its own.
  ASSERT_TRUE(KillProcess(first.ProcessId()));
  EXPECT_TRUE(BecomesVisible(alphaWindow, true, 2000));
  EXPECT_TRUE(WaitUntil([&] { return !Exists(JournalPath(first)); }, 3000));
}

TEST(JournalE2e, ACrashOnAnyThreadShowsTheHiddenWindowsBeforeTheProcessEnds) {
  FixtureProcess editor(L"editor.exe", {L"top:Report"});
  ASSERT_TRUE(editor.Ok()) << editor.Error();
  HidoraProcess hidora(Config(1));
  ASSERT_TRUE(hidora.Start(L"e2e")) << hidora.Error();
  // Without the guard: the crash path alone.
  ASSERT_TRUE(KillProcess(GuardOf(hidora.ProcessId())));
  HWND report = editor.Window(L"Report");
  HWND notes = editor.Window(L"Notes");
  ASSERT_TRUE(MakeForeground(report));
  // Each window is written before its own hide goes out, the lower one first:
  // the journal names both once both are hidden.
  ASSERT_TRUE(PressUntil('A', [&] { return !Visible(report) && !Visible(notes); }));

  // A thread of the program that jumps to address 0: an access violation
  // nobody in the program handles.
  AutoCloseHandle process(OpenProcess(PROCESS_ALL_ACCESS, FALSE, hidora.ProcessId()));
  ASSERT_TRUE(process);
  AutoCloseHandle thread(CreateRemoteThread(process.Get(), nullptr, 0, nullptr, nullptr, 0, nullptr));
  ASSERT_TRUE(thread) << "CreateRemoteThread failed, error " << GetLastError();
  EXPECT_TRUE(hidora.WaitForExit(10000)) << "the crash did not end the program";
  EXPECT_TRUE(BecomesVisible(report, true, 2000));
  EXPECT_FALSE(Exists(JournalPath(hidora)));
}

TEST(JournalE2e, TheEndOfTheSessionShowsTheHiddenWindows) {
  FixtureProcess editor(L"editor.exe", {L"top:Report"});
  ASSERT_TRUE(editor.Ok()) << editor.Error();
  HidoraProcess hidora(Config(1));
  ASSERT_TRUE(hidora.Start(L"e2e")) << hidora.Error();
  HWND report = editor.Window(L"Report");
  HWND notes = editor.Window(L"Notes");
  ASSERT_TRUE(MakeForeground(report));
  // Each window is written before its own hide goes out, the lower one first:
  // the journal names both once both are hidden.
  ASSERT_TRUE(PressUntil('A', [&] { return !Visible(report) && !Visible(notes); }));

  DWORD_PTR answer = 0;
  ASSERT_TRUE(SendMessageTimeoutW(hidora.MainWindow(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG,
                                  5000, &answer));
  EXPECT_EQ(answer, TRUE) << "the program must not hold up the end of the session";
  EXPECT_TRUE(BecomesVisible(report, true, 2000));
  EXPECT_FALSE(Exists(JournalPath(hidora)));
}

TEST(JournalE2e, TheRescueShowsWhatEndedCopiesLeftAndNothingElse) {
  FixtureProcess editor(L"editor.exe", {L"top:Report", L"top:Draft"});
  FixtureProcess spy(L"spy.exe", {L"top:Secret"});
  ASSERT_TRUE(editor.Ok()) << editor.Error();
  ASSERT_TRUE(spy.Ok()) << spy.Error();
  HWND report = editor.Window(L"Report");
  HWND secret = spy.Window(L"Secret");
  HidoraProcess hidora(Config(1));
  ASSERT_TRUE(hidora.Start(L"e2e")) << hidora.Error();
  ASSERT_TRUE(KillProcess(GuardOf(hidora.ProcessId())));
  ASSERT_TRUE(MakeForeground(report));
  ASSERT_TRUE(PressUntil('A', [&] { return !Visible(report); }));
  HWND draft = editor.Window(L"Draft");
  ASSERT_TRUE(WaitUntil([&] { return !Visible(draft); }, 2000));
  const DWORD killed = hidora.ProcessId();
  ASSERT_TRUE(KillProcess(killed));
  PumpFor(300);
  ASSERT_FALSE(Visible(report));
  // The other window of the thread as a kill between the minimise step of its
  // hide and the last hide leaves it: on the taskbar.
  ShowWindow(draft, SW_MINIMIZE);
  ASSERT_TRUE(Visible(draft) && IsIconic(draft));

  // A window hidden by its own program, named by a journal of an ended writer
  // with the right process id but another start time (the id was reused), and
  // a damaged journal.
  ShowWindow(secret, SW_HIDE);
  Journal reused;
  reused.writer = {killed + 4, 1};
  reused.machine = ComputerName();
  JournalEntry entry;
  entry.record.window = reinterpret_cast<WindowHandle>(secret);
  entry.record.process = spy.ProcessId();
  entry.processStartTime = 42;
  entry.exeName = L"spy.exe";
  reused.entries = {entry};
  const std::wstring reusedPath = JournalPath(hidora, killed + 4);
  const std::wstring damagedPath = JournalPath(hidora, killed + 8);
  ASSERT_TRUE(WriteBytes(reusedPath, FormatJournal(reused)));
  ASSERT_TRUE(WriteBytes(damagedPath, "hidora-journal 1\nwriter 5 5\nmachine -\nwindow 1 2"));

  EXPECT_EQ(RunToEnd(hidora.Folder() + L"Hidora.exe", L"--restore-all", 10000), 0u);
  EXPECT_TRUE(Visible(report)) << "the ended copy's window is not back";
  EXPECT_TRUE(Visible(draft) && !IsIconic(draft)) << "a window left minimised by a hide cut short is not back";
  EXPECT_FALSE(Visible(secret)) << "a window the journal names under another process was shown";
  for (const std::wstring& path : {JournalPath(hidora, killed), reusedPath, damagedPath}) {
    EXPECT_FALSE(Exists(path)) << testing::Narrow(path);
  }
}

// What a reader of the file finds in it (the newest whole slot).
std::string TextIn(const std::wstring& path) {
  const std::optional<std::string> bytes = testing::ReadWholeFile(path);
  if (!bytes) return "(unreadable)";
  const std::optional<JournalSlotText> text = JournalTextOf(*bytes);
  return text ? std::string(text->text) : "(damaged)";
}

TEST(JournalE2e, AFolderThatCannotBeWrittenSendsTheJournalToTheNextOne) {
  const std::wstring scratch = testing::NewScratchFolder(L"hidora-journal");
  Win32JournalStore store({L"C:\\no<such>folder\\", scratch}, 77);
  ASSERT_TRUE(store.Write("first"));
  EXPECT_EQ(store.Path(), scratch + L"hidora-journal-77.txt");
  EXPECT_EQ(TextIn(store.Path()), "first");
  // Into the mapped file, each in the other slot; one larger than a slot makes
  // the file again, larger.
  for (const std::string& text : {std::string("second"), std::string("third"), std::string(100000, 'x'),
                                  std::string("fourth")}) {
    ASSERT_TRUE(store.Write(text));
    EXPECT_EQ(TextIn(store.Path()), text) << text.size() << " bytes";
  }
  EXPECT_FALSE(Exists(store.Path() + L".new")) << "the temporary file was left behind";
  // Nothing owed: the file stays, saying so; it goes when the store is done.
  ASSERT_TRUE(store.WriteNothingOwed("nothing"));
  EXPECT_EQ(TextIn(store.Path()), "nothing");
  store.Remove();
  EXPECT_FALSE(Exists(scratch + L"hidora-journal-77.txt"));

  // A folder that does not exist yet (the application data's, on a first run)
  // is made.
  const std::wstring notYet = scratch + L"made\\";
  Win32JournalStore fresh({notYet}, 78);
  ASSERT_TRUE(fresh.Write("third"));
  EXPECT_EQ(TextIn(notYet + L"hidora-journal-78.txt"), "third");
  fresh.Remove();
  RemoveDirectoryW(notYet.c_str());
  RemoveDirectoryW(scratch.c_str());
}

}  // namespace
}  // namespace hidora
