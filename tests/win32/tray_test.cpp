// The real tray port and CTrayIconToolBarCtrl against a stand-in shell in another
// process: a real toolbar control whose buttons carry icon data in the shell's
// memory, in the 32-bit and the 64-bit layout, and icons added by a program of
// their own through Shell_NotifyIconW.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/tray_icon_toolbar_ctrl.h"
#include "platform/win32/tray_toolbar_win32.h"
#include "support/text_files.h"

namespace {

using hidora::CTrayIconInfo;
using hidora::CTrayIconToolBarCtrl;
using hidora::OsVersion;
using hidora::TrayLayout;
using hidora::Win32TrayToolbar;
using hidora::WindowHandle;
using hidora::testing::Narrow;
using hidora::testing::ReadWholeFile;
using hidora::testing::Widen;

constexpr UINT kDumpState = WM_APP + 1;  // the stand-in shell's "write your state" message
// The test relaunches itself with Wine told Windows XP only under this name; probe copies run
// under other names and skip the relaunch.
constexpr wchar_t kTestExeName[] = L"win_tray_test.exe";
// Set before the relaunch, so the child inherits it and does not relaunch again.
constexpr wchar_t kRelaunchedVariable[] = L"HIDORA_TRAY_TEST_RELAUNCHED";
// Names the result file; when it is set, the process runs only the version probe and then exits.
constexpr wchar_t kProbeVariable[] = L"HIDORA_TRAY_VERSION_PROBE";
// Lets a probe copy, which runs from a temp folder, find the fixture programs beside the original
// executable.
constexpr wchar_t kFixturesVariable[] = L"HIDORA_TRAY_FIXTURES";

// ---- small process and file helpers -------------------------------------------

std::wstring ExePath() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return path;
}

// FolderOf keeps the trailing separator, so a file name can be appended. With no separator, npos +
// 1 wraps to 0: the folder is empty and the base name is the whole path.
std::wstring FolderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L"\\/") + 1); }
std::wstring BaseName(const std::wstring& path) { return path.substr(path.find_last_of(L"\\/") + 1); }

// Unlike the support WaitUntil, this gives false on timeout without a last check, and it polls
// every 20 ms.
bool WaitFor(const std::function<bool()>& done, unsigned timeoutMs = 10000) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  while (!done()) {
    if (GetTickCount64() > deadline) return false;
    Sleep(20);
  }
  return true;
}

// A folder of its own for each use. Wine hands out process ids again soon, so
// the id alone would meet the files of an earlier run: the folder must be new.
std::wstring NewTempFolder() {
  static std::atomic<int> counter{0};
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring root = std::wstring(temp) + L"hidora-tray\\";
  CreateDirectoryW(root.c_str(), nullptr);
  std::wstring folder;
  // The name combines the process id, the tick count and a counter; up to 100 tries step past a
  // name that already exists.
  for (int attempt = 0; attempt < 100; ++attempt) {
    folder = root + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(GetTickCount64()) + L"-" +
             std::to_wstring(++counter) + L"\\";
    if (CreateDirectoryW(folder.c_str(), nullptr)) break;
  }
  return folder;
}

std::wstring Quote(const std::wstring& arg) { return L"\"" + arg + L"\""; }

// A process this test started; ended (if still running) when it goes.
class ChildProcess {
 public:
  ChildProcess() = default;
  // A child that is still running is terminated, then waited on for up to 5 s before its handle is
  // closed.
  ~ChildProcess() {
    if (info_.hProcess) {
      if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, 0);
      WaitForSingleObject(info_.hProcess, 5000);
      CloseHandle(info_.hProcess);
    }
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // inheritStdHandles: the child writes to this process's standard output.
  bool Start(const std::wstring& exe, const std::wstring& args, bool inheritStdHandles = false) {
    // The program path is quoted as the first word, so a folder with blanks still parses; the
    // arguments follow as given.
    std::wstring commandLine = Quote(exe) + L" " + args;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    if (inheritStdHandles) {
      // The standard handles are made inheritable and passed on, so the relaunched test writes to
      // the same output the runner reads.
      startup.dwFlags = STARTF_USESTDHANDLES;
      startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
      startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
      startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
      for (HANDLE h : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) {
        if (h && h != INVALID_HANDLE_VALUE) SetHandleInformation(h, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
      }
    }
    // bInheritHandles follows inheritStdHandles, so a child started without it inherits no
    // handles.
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, inheritStdHandles, 0, nullptr, nullptr,
                        &startup, &info_)) {
      return false;
    }
    // Only the process handle is kept; the thread handle is closed at once and cleared.
    CloseHandle(info_.hThread);
    info_.hThread = nullptr;
    return true;
  }
  bool Exited() const { return WaitForSingleObject(info_.hProcess, 0) == WAIT_OBJECT_0; }
  // Blocks without a time limit; if the exit code cannot be read, 1 is returned rather than a
  // success code.
  DWORD Wait() const {
    WaitForSingleObject(info_.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(info_.hProcess, &code);
    return code;
  }
  DWORD Id() const { return info_.dwProcessId; }
  HANDLE Handle() const { return info_.hProcess; }

 private:
  PROCESS_INFORMATION info_{};
};

// ---- the stand-in shell and the icon owner --------------------------------------

struct StandinButton {
  int idCommand = 0;
  WindowHandle owner = 0;
  unsigned uID = 0;
  unsigned callback = 0;
  bool hidden = false;
  unsigned flags = 0;
  bool iconBits = false;
  WindowHandle icon = 0;
  // dataAddress and textAddress are read as hexadecimal; the other numbers are read as decimal.
  unsigned long long dataAddress = 0;
  unsigned long long textAddress = 0;
  std::wstring text;
};

class StandinShell {
 public:
  // Empty when it started; otherwise why not.
  std::string Start(const std::wstring& fixtures, const std::wstring& exeName, const std::wstring& extraArgs = L"") {
    // A new folder for each start means a ready file left by an earlier run cannot be taken as
    // this run's.
    const std::wstring folder = NewTempFolder();
    const std::wstring readyPath = folder + L"ready.txt";
    statePath_ = folder + L"state.txt";
    // extraArgs carries the per-test flags, such as --refuse-hide or --no-syspager.
    if (!process_.Start(fixtures + exeName, L"--ready " + Quote(readyPath) + L" --state " + Quote(statePath_) +
                                                L" --timeout 90 " + extraArgs)) {
      return "cannot start " + Narrow(exeName) + ", error " + std::to_string(GetLastError());
    }
    std::optional<std::string> ready;
    if (!WaitFor([&] { return (ready = ReadWholeFile(readyPath)).has_value() || process_.Exited(); }, 30000) ||
        !ready) {
      return Narrow(exeName) + " did not get ready" + (process_.Exited() ? " (it ended)" : "");
    }
    std::istringstream in(*ready);
    std::string word;
    unsigned long long trayValue = 0, toolbarValue = 0;
    in >> word >> trayValue >> toolbarValue >> bits_;
    tray_ = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(trayValue));
    toolbar_ = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(toolbarValue));
    // Only the toolbar handle is checked; a bad tray handle shows up later as an empty Buttons()
    // list.
    return IsWindow(toolbar_) ? "" : "the stand-in's toolbar is no window";
  }

  std::vector<StandinButton> Buttons() const {
    std::vector<StandinButton> buttons;
    // The old state file is deleted first, so a failed dump cannot be mistaken for a fresh one.
    DeleteFileW(statePath_.c_str());
    DWORD_PTR written = 0;
    if (!SendMessageTimeoutW(tray_, kDumpState, 0, 0, SMTO_ABORTIFHUNG, 5000, &written) || !written) return buttons;
    std::istringstream lines(ReadWholeFile(statePath_).value_or(""));
    std::string line;
    while (std::getline(lines, line)) {
      std::istringstream in(line);
      std::string word;
      StandinButton b;
      unsigned long long owner = 0, icon = 0;
      int hidden = 0, iconBits = 0;
      in >> word >> b.idCommand >> owner >> b.uID >> b.callback >> hidden >> b.flags >> iconBits >> icon >> std::hex >>
          b.dataAddress >> b.textAddress;
      std::string text;
      std::getline(in, text);
      b.owner = static_cast<WindowHandle>(owner);
      b.icon = static_cast<WindowHandle>(icon);
      b.hidden = hidden != 0;
      b.iconBits = iconBits != 0;
      // getline leaves the separating space in front of the text; substr(1) drops it before the
      // UTF-8 text is widened.
      b.text = Widen(text.empty() ? text : text.substr(1));
      buttons.push_back(b);
    }
    return buttons;
  }

  // Matches on the owner window and uID together, the pair Shell_NotifyIcon uses to name an icon.
  // Each call makes a fresh dump.
  std::optional<StandinButton> Find(HWND owner, unsigned uID) const {
    for (const StandinButton& b : Buttons()) {
      if (b.owner == reinterpret_cast<WindowHandle>(owner) && b.uID == uID) return b;
    }
    return std::nullopt;
  }

  HWND Toolbar() const { return toolbar_; }
  unsigned Bits() const { return bits_; }
  const ChildProcess& Process() const { return process_; }

 private:
  ChildProcess process_;
  std::wstring statePath_;
  HWND tray_ = nullptr;
  HWND toolbar_ = nullptr;
  unsigned bits_ = 0;
};

// Starts tray_icon_owner.exe with one argument per icon and reads back its report. The report has
// a "window" line for each window, with the handle as the second number, and an "icon" line for
// each icon, whose second number must be 1.
class IconOwner {
 public:
  // icons: "WINDOW:UID:TIP" each. Empty when every icon was added.
  std::string Start(const std::wstring& fixtures, const std::vector<std::wstring>& icons) {
    const std::wstring outPath = NewTempFolder() + L"owner.txt";
    std::wstring args = L"--out " + Quote(outPath) + L" --timeout 90";
    for (const std::wstring& icon : icons) args += L" " + Quote(icon);
    if (!process_.Start(fixtures + L"tray_icon_owner.exe", args)) return "cannot start tray_icon_owner.exe";
    std::optional<std::string> report;
    if (!WaitFor([&] { return (report = ReadWholeFile(outPath)).has_value() || process_.Exited(); }) || !report) {
      return "tray_icon_owner.exe reported nothing";
    }
    std::istringstream lines(*report);
    std::string line;
    while (std::getline(lines, line)) {
      std::istringstream in(line);
      std::string word;
      unsigned long long a = 0, b = 0;
      in >> word >> a >> b;
      if (word == "window") windows_.push_back(reinterpret_cast<HWND>(static_cast<ULONG_PTR>(b)));
      // Returns at the first refused icon, so any window lines after it are not recorded.
      if (word == "icon" && b != 1) return "the shell refused icon " + std::to_string(a);
    }
    return "";
  }

  // Numbers start at 1. A number of 0 wraps number - 1 to the largest size_t, so 0 and any number
  // past the list give null.
  HWND Window(size_t number) const { return number - 1 < windows_.size() ? windows_[number - 1] : nullptr; }
  WindowHandle Handle(size_t number) const { return reinterpret_cast<WindowHandle>(Window(number)); }
  DWORD Id() const { return process_.Id(); }

 private:
  ChildProcess process_;
  std::vector<HWND> windows_;
};

// The environment variable wins; otherwise the fixtures are looked for beside this executable.
std::wstring FixturesFolder() {
  wchar_t value[MAX_PATH] = {};
  if (GetEnvironmentVariableW(kFixturesVariable, value, MAX_PATH)) return value;
  return FolderOf(ExePath());
}

// ---- the Windows version this executable is told --------------------------------

// The toolbar is blocked on 6.1, Wine's default. Wine reads a program's version
// from HKCU\Software\Wine\AppDefaults\<exe>\Version when the process starts, so
// the test sets it and starts itself again before any test runs.
bool SetWineVersion(const std::wstring& exeName, const wchar_t* version) {
  const std::wstring keyPath = L"Software\\Wine\\AppDefaults\\" + exeName;
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    return false;
  }
  // The byte count includes the terminating null, as REG_SZ data does.
  const DWORD bytes = static_cast<DWORD>((wcslen(version) + 1) * sizeof(wchar_t));
  const bool ok =
      RegSetValueExW(key, L"Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version), bytes) == ERROR_SUCCESS;
  RegCloseKey(key);
  return ok;
}

// A copy of this executable run under another name (and so another version)
// does only this: one hide through the real port against a stand-in shell, and
// writes what happened to the file named by kProbeVariable.
void RunVersionProbe(const std::wstring& resultPath) {
  std::string result;
  {
    Win32TrayToolbar port;
    const OsVersion version = port.GetOsVersion();
    StandinShell shell;
    IconOwner owner;
    std::string error = shell.Start(FixturesFolder(), L"standin_shell.exe");
    if (error.empty()) error = owner.Start(FixturesFolder(), {L"1:1:Probe icon"});
    if (!error.empty()) {
      result = "error " + error;
    } else {
      CTrayIconToolBarCtrl ctrl(port);
      // The tests compare the whole result line. When the hide went through, it reads "version 10
      // 0 found 1 blocked 0 hidden 1 visible 0".
      const int found = ctrl.FindTrayToolBar();
      ctrl.SnapshotButtons();
      ctrl.SetProcessIconVisible(owner.Handle(1), false);
      const auto button = shell.Find(owner.Window(1), 1);
      const int visible = ctrl.HasVisibleIcon(owner.Handle(1));
      result = "version " + std::to_string(version.major) + " " + std::to_string(version.minor) + " found " +
               std::to_string(found) + " blocked " + std::to_string(ctrl.TrayVersionBlocked() ? 1 : 0) + " hidden " +
               std::to_string(button && button->hidden ? 1 : 0) + " visible " + std::to_string(visible);
    }
  }
  // Only the one result line is written; if the file cannot be created, the parent reads "no
  // result".
  HANDLE file = CreateFileW(resultPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteFile(file, result.data(), static_cast<DWORD>(result.size()), &written, nullptr);
    CloseHandle(file);
  }
}

// Runs at static initialisation through the global below. A probe process does its probe and
// exits. The test executable under its own name has Wine told winxp, relaunches itself with the
// same arguments and exits with the child's code.
struct VersionSetUp {
  VersionSetUp() {
    wchar_t probePath[MAX_PATH] = {};
    if (GetEnvironmentVariableW(kProbeVariable, probePath, MAX_PATH)) {
      RunVersionProbe(probePath);
      // ExitProcess keeps gtest from running any test in the probe copy.
      ExitProcess(0);
    }
    // Probe copies and any other names skip the relaunch; the name comparison ignores case.
    if (_wcsicmp(BaseName(ExePath()).c_str(), kTestExeName) != 0) return;
    // Only the presence of the variable matters: a length query with a null buffer returns nonzero
    // when the variable exists.
    if (GetEnvironmentVariableW(kRelaunchedVariable, nullptr, 0)) return;
    if (!SetWineVersion(kTestExeName, L"winxp")) return;  // the version test will say so
    // Set in this process before the start, so the child inherits it and stops at the check above.
    SetEnvironmentVariableW(kRelaunchedVariable, L"1");
    ChildProcess self;
    // Our own arguments again, after the program name.
    std::wstring commandLine = GetCommandLineW();
    std::wstring args;
    // Skips the program name: up to the closing quote when it is quoted, otherwise up to the first
    // space. For "C:\t\win_tray_test.exe" --gtest_filter=X the arguments are " --gtest_filter=X",
    // with the leading space kept.
    if (!commandLine.empty() && commandLine[0] == L'"') {
      const size_t end = commandLine.find(L'"', 1);
      args = end == std::wstring::npos ? L"" : commandLine.substr(end + 1);
    } else {
      const size_t end = commandLine.find(L' ');
      args = end == std::wstring::npos ? L"" : commandLine.substr(end);
    }
    if (!self.Start(ExePath(), args, true)) return;
    // The runner sees the relaunched child's exit code as this process's own, so failing tests
    // still fail the run.
    ExitProcess(self.Wait());
  }
};
// Constructing this object at static initialisation is what makes the probe and the relaunch
// happen before any test runs.
const VersionSetUp g_versionSetUp;

// Runs a copy of this executable under exeName, with Wine told `version` for it
// (nullptr: Wine's default), and returns the probe's result line.
std::string ProbeUnderVersion(const std::wstring& exeName, const wchar_t* version) {
  const std::wstring folder = NewTempFolder();
  // The copy runs under exeName because Wine keys the version it reports by program name.
  const std::wstring copy = folder + exeName;
  const std::wstring resultPath = folder + L"probe.txt";
  if (!CopyFileW(ExePath().c_str(), copy.c_str(), FALSE)) return "cannot copy the test executable";
  if (version && !SetWineVersion(exeName, version)) return "cannot set the version";
  // The variables are set only around the start, which copies this environment into the child.
  // They are then cleared, so later children do not see them.
  SetEnvironmentVariableW(kProbeVariable, resultPath.c_str());
  SetEnvironmentVariableW(kFixturesVariable, FolderOf(ExePath()).c_str());
  ChildProcess probe;
  const bool started = probe.Start(copy, L"");
  SetEnvironmentVariableW(kProbeVariable, nullptr);
  SetEnvironmentVariableW(kFixturesVariable, nullptr);
  if (!started) return "cannot start the probe";
  probe.Wait();
  // A probe that wrote nothing gives "no result", which fails the comparison with the expected
  // line.
  std::string result = ReadWholeFile(resultPath).value_or("no result");
  DeleteFileW(copy.c_str());
  return result;
}

// ---- the tests ----------------------------------------------------------------

struct ShellKind {
  const char* name;
  const wchar_t* exe;
  TrayLayout layout;
};

// Gives the instantiated tests the suffixes Shell32 and Shell64; PrintTo prints the parameter by
// the same name in failure messages.
std::string ShellKindName(const testing::TestParamInfo<ShellKind>& info) { return info.param.name; }
void PrintTo(const ShellKind& kind, std::ostream* out) { *out << kind.name; }

class TrayWin32Test : public testing::TestWithParam<ShellKind> {
 protected:
  void SetUp() override {
    BOOL onWow64 = FALSE;
    // The 64-bit case runs only when this process is under WOW64; a failed IsWow64Process call
    // also skips it.
    if (GetParam().layout == TrayLayout::k64 && (!IsWow64Process(GetCurrentProcess(), &onWow64) || !onWow64)) {
      // A 32-bit system (a WINEARCH=win32 prefix) has no 64-bit shell to meet.
      GTEST_SKIP() << "this system cannot run 64-bit programs";
    }
    fixtures = FolderOf(ExePath());
    const std::string error = shell.Start(fixtures, GetParam().exe, L"--refuse-hide Stubborn");
    ASSERT_EQ(error, "");
  }

  void StartOwner(const std::vector<std::wstring>& icons) {
    ASSERT_EQ(owner.Start(fixtures, icons), "");
    ASSERT_EQ(ctrl->FindTrayToolBar(), 1);
    ASSERT_EQ(ctrl->hToolBar, reinterpret_cast<WindowHandle>(shell.Toolbar())) << "found Wine's own tray";
  }

  // A button that is not there at all counts as not hidden, so removed icons are checked with
  // Find() instead.
  bool Hidden(HWND window, unsigned uID) {
    const auto button = shell.Find(window, uID);
    return button && button->hidden;
  }
  // Takes a fresh snapshot before each change, the order every test here keeps.
  void HideFor(WindowHandle window) {
    ctrl->SnapshotButtons();
    ctrl->SetProcessIconVisible(window, false);
  }
  void ShowFor(WindowHandle window) {
    ctrl->SnapshotButtons();
    ctrl->SetProcessIconVisible(window, true);
  }

  std::wstring fixtures;
  StandinShell shell;
  IconOwner owner;
  Win32TrayToolbar port;
  // ctrl is a unique_ptr so a test can reset() it and check what its destructor puts back. Members
  // are destroyed in reverse order, so ctrl goes while port, owner and shell still exist.
  std::unique_ptr<CTrayIconToolBarCtrl> ctrl = std::make_unique<CTrayIconToolBarCtrl>(port);
};

TEST_P(TrayWin32Test, ReadsTheShellsRecordsInItsLayout) {
  StartOwner({L"1:1:Owner first icon", L"2:2:Owner second icon"});
  IconOwner bystander;
  ASSERT_EQ(bystander.Start(fixtures, {L"1:9:Bystander"}), "");

  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, shell.Process().Id());
  ASSERT_NE(process, nullptr);
  EXPECT_EQ(hidora::LayoutOfProcess(process), GetParam().layout);
  CloseHandle(process);

  ctrl->SnapshotButtons();
  // Three records: the owner's two icons and the bystander's one, in toolbar order.
  ASSERT_EQ(ctrl->lstSnapshot.size(), 3u);
  const CTrayIconInfo& first = ctrl->lstSnapshot.front();
  EXPECT_EQ(first.nIndex, 0);
  EXPECT_EQ(first.strText, L"Owner first icon");
  EXPECT_EQ(first.hOwnerWnd, owner.Handle(1));
  EXPECT_EQ(first.dwProcessId, owner.Id());
  EXPECT_EQ(ctrl->lstSnapshot.back().strText, L"Bystander");
  EXPECT_EQ(ctrl->lstSnapshot.back().dwProcessId, bystander.Id());

  CTrayIconInfo second = *std::next(ctrl->lstSnapshot.begin());
  ASSERT_TRUE(ctrl->ReadButtonDetails(second.nIndex, second));
  const auto live = shell.Find(owner.Window(2), 2);
  ASSERT_TRUE(live);
  EXPECT_EQ(second.uID, 2u);
  // WM_APP + 2 is the callback expected for the icon with uID 2, as WM_APP + 5 is expected for uID
  // 5 below.
  EXPECT_EQ(second.uCallbackMessage, static_cast<unsigned>(WM_APP + 2));
  EXPECT_EQ(second.idCommand, live->idCommand);
  EXPECT_EQ(second.hIcon, live->icon);
  EXPECT_NE(second.hIcon, 0u);
  EXPECT_EQ(second.strTip, L"Owner second icon");
  if (GetParam().layout == TrayLayout::k64) {
    // The 64-bit shell keeps its icon data above 4 GB here: read with the 64-bit call.
    EXPECT_GT(live->dataAddress, 0xFFFFFFFFull);
    RecordProperty("text_address", std::to_string(live->textAddress));
  }
}

TEST_P(TrayWin32Test, HidesOneIconPerHiddenWindowAndRestoresOnePerShow) {
  StartOwner({L"1:1:Owner first icon", L"2:2:Owner second icon"});
  IconOwner bystander;
  ASSERT_EQ(bystander.Start(fixtures, {L"1:9:Bystander"}), "");

  // Hiding one window's icons leaves the icon of the same process's other window alone, and the
  // bystander's too.
  HideFor(owner.Handle(1));
  EXPECT_TRUE(Hidden(owner.Window(1), 1));
  EXPECT_FALSE(Hidden(owner.Window(2), 2));
  HideFor(owner.Handle(2));
  EXPECT_TRUE(Hidden(owner.Window(2), 2));
  EXPECT_FALSE(Hidden(bystander.Window(1), 9));
  ctrl->SnapshotButtons();
  EXPECT_EQ(ctrl->HasVisibleIcon(owner.Handle(1)), 0);
  EXPECT_EQ(ctrl->HasVisibleIcon(bystander.Handle(1)), 1);
  ASSERT_EQ(ctrl->lstHiddenIcons.size(), 2u);
  // bDeleted 0: these icons were hidden in place, not removed.
  EXPECT_EQ(ctrl->lstHiddenIcons.front().bDeleted, 0);

  ShowFor(owner.Handle(2));
  EXPECT_FALSE(Hidden(owner.Window(1), 1));
  EXPECT_TRUE(Hidden(owner.Window(2), 2));
  ShowFor(owner.Handle(1));
  EXPECT_FALSE(Hidden(owner.Window(2), 2));
  EXPECT_TRUE(ctrl->lstHiddenIcons.empty());
  // The refresh icon came and went.
  EXPECT_FALSE(shell.Find(shell.Toolbar(), 0));
}

TEST_P(TrayWin32Test, RemovesAButtonThatWillNotHideAndAddsItAgain) {
  StartOwner({L"1:5:Stubborn"});
  const auto before = shell.Find(owner.Window(1), 5);
  ASSERT_TRUE(before);

  HideFor(owner.Handle(1));
  EXPECT_FALSE(shell.Find(owner.Window(1), 5)) << "the icon should have been removed";
  ASSERT_EQ(ctrl->lstHiddenIcons.size(), 1u);
  EXPECT_EQ(ctrl->lstHiddenIcons.front().bDeleted, 1);

  ShowFor(owner.Handle(1));
  const auto after = shell.Find(owner.Window(1), 5);
  ASSERT_TRUE(after) << "the icon was not added again";
  EXPECT_EQ(after->callback, static_cast<unsigned>(WM_APP + 5));
  EXPECT_EQ(after->flags, hidora::kNifMessage | hidora::kNifIcon | hidora::kNifTip);
  EXPECT_EQ(after->text, L"Stubborn");
  EXPECT_FALSE(after->hidden);
  EXPECT_TRUE(ctrl->lstHiddenIcons.empty());
}

TEST_P(TrayWin32Test, HidesAndShowsTheVolumeIconOnlyByItsWholeText) {
  // Of the two icons, only uID 2 must be taken for the volume icon; the text that begins with
  // Volume but goes on must be left shown.
  StartOwner({L"1:1:Volume 40%", L"1:2:\u97f3\u91cf"});
  ctrl->SnapshotButtons();
  ctrl->SetVolumeIconVisible(false);
  EXPECT_TRUE(Hidden(owner.Window(1), 2));
  EXPECT_FALSE(Hidden(owner.Window(1), 1));
  ctrl->SetVolumeIconVisible(true);
  EXPECT_FALSE(Hidden(owner.Window(1), 2));
}

TEST_P(TrayWin32Test, DestructorPutsBackHiddenAndRemovedIcons) {
  StartOwner({L"1:1:Owner first icon", L"2:5:Stubborn"});
  HideFor(owner.Handle(1));
  HideFor(owner.Handle(2));
  ASSERT_TRUE(Hidden(owner.Window(1), 1));
  ASSERT_FALSE(shell.Find(owner.Window(2), 5));

  // Resetting runs the destructor while the shell and owner still exist: the hidden icon must be
  // shown and the removed one added again.
  ctrl.reset();
  EXPECT_FALSE(Hidden(owner.Window(1), 1));
  EXPECT_TRUE(shell.Find(owner.Window(2), 5));
  EXPECT_TRUE(IsWindow(shell.Toolbar())) << "the shell's toolbar must survive us";
}

TEST_P(TrayWin32Test, NeverAddsBackAnIconWhoseOwnerIsGone) {
  StartOwner({L"1:5:Stubborn"});
  HideFor(owner.Handle(1));
  ASSERT_FALSE(shell.Find(owner.Window(1), 5));
  // Closing the owner window means the removed icon has no owner left, so the destructor must not
  // add it back.
  SendMessageW(owner.Window(1), WM_CLOSE, 0, 0);
  ASSERT_FALSE(IsWindow(owner.Window(1)));
  ctrl.reset();
  EXPECT_FALSE(shell.Find(owner.Window(1), 5));
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, TrayWin32Test,
                         testing::Values(ShellKind{"Shell32", L"standin_shell.exe", TrayLayout::k32},
                                         ShellKind{"Shell64", L"standin_shell64.exe", TrayLayout::k64}),
                         ShellKindName);

TEST(TrayWin32Shell, FindsAToolbarThatHasNoSysPager) {
  StandinShell shell;
  ASSERT_EQ(shell.Start(FolderOf(ExePath()), L"standin_shell.exe", L"--no-syspager"), "");
  Win32TrayToolbar port;
  CTrayIconToolBarCtrl ctrl(port);
  EXPECT_EQ(ctrl.FindTrayToolBar(), 1);
  EXPECT_EQ(ctrl.hToolBar, reinterpret_cast<WindowHandle>(shell.Toolbar()));
}

TEST(TrayWin32Shell, WinesOwnShellMakesEveryOperationASilentNoOp) {
  // Wine's explorer has a "Shell_TrayWnd" with no children: no toolbar to work on.
  // A desktop that is just starting has it a moment later.
  HWND wineTray = nullptr;
  WaitFor([&] { return (wineTray = FindWindowW(L"Shell_TrayWnd", nullptr)) != nullptr; }, 30000);
  ASSERT_NE(wineTray, nullptr);
  ASSERT_EQ(FindWindowExW(wineTray, nullptr, L"TrayNotifyWnd", nullptr), nullptr);
  IconOwner owner;
  ASSERT_EQ(owner.Start(FolderOf(ExePath()), {L"1:1:Given to Wine"}), "");
  Win32TrayToolbar port;
  CTrayIconToolBarCtrl ctrl(port);
  // FindTrayToolBar gives 0 here. Every call after it must leave both lists empty and still report
  // the owner's icon as visible.
  EXPECT_EQ(ctrl.FindTrayToolBar(), 0);
  ctrl.SnapshotButtons();
  ctrl.SetProcessIconVisible(owner.Handle(1), false);
  ctrl.SetVolumeIconVisible(false);
  ctrl.SetProcessIconVisible(owner.Handle(1), true);
  ctrl.SetVolumeIconVisible(true);
  EXPECT_TRUE(ctrl.lstSnapshot.empty());
  EXPECT_TRUE(ctrl.lstHiddenIcons.empty());
  EXPECT_EQ(ctrl.HasVisibleIcon(owner.Handle(1)), 1);
}

TEST(TrayWin32Version, ThisTestRunsUnderAnUnblockedVersion) {
  Win32TrayToolbar port;
  const OsVersion version = port.GetOsVersion();
  // Major version 5 is Windows XP, the version VersionSetUp told Wine for this executable before
  // the relaunch.
  EXPECT_EQ(version.major, 5u) << "the test did not restart itself as Windows XP";
  CTrayIconToolBarCtrl ctrl(port);
  EXPECT_FALSE(ctrl.TrayVersionBlocked());
}

TEST(TrayWin32Version, Windows7BlocksAndWindows10Acts) {
  struct Row {
    const wchar_t* exe;
    const wchar_t* version;
    const char* expected;
  };
  // Each probe runs under its own name, so Wine tells each its own version. Under 6.1, Wine's
  // default and win7, the control is blocked and nothing is hidden; under 6.0 and 10.0 the hide
  // goes through.
  const Row rows[] = {
      {L"tray_probe_default.exe", nullptr, "version 6 1 found 1 blocked 1 hidden 0 visible 1"},
      {L"tray_probe_win7.exe", L"win7", "version 6 1 found 1 blocked 1 hidden 0 visible 1"},
      {L"tray_probe_win10.exe", L"win10", "version 10 0 found 1 blocked 0 hidden 1 visible 0"},
      {L"tray_probe_vista.exe", L"vista", "version 6 0 found 1 blocked 0 hidden 1 visible 0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(Narrow(row.exe));
    // The result line must match exactly; an "error ..." line from the probe fails the check and
    // shows the reason.
    EXPECT_EQ(ProbeUnderVersion(row.exe, row.version), row.expected);
  }
}

}  // namespace
