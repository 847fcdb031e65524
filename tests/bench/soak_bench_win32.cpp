// The soak: the real Hidora.exe under Wine, ten blocks of presses alternating
// hide and show (10,000 in all), each block in one of the modes 1 to 4 with
// options of its own, set between blocks in the program's options dialog.
// Sample programs stand in for the user's: after every press the windows the
// mode names must be hidden, or shown again, and the program's journal must
// say what it owes. A window that stays hidden after a show while the journal
// no longer names it is lost. The program's handles, GDI and USER objects,
// windows and private memory are read at the start, after an uncounted
// warm-up (every block's options twice, a few presses each) and after every
// block. Four to six minutes on two busy cores.
//
//   wine_soak_bench.exe [presses per block (1000)] [--managed]
//
// --managed leaves the sample programs' windows to the test world's window
// manager (see RunOutsideTheWindowManager for why they run outside it).
//
//   soak presses=0 mode=1 lost=0 handles=H gdi=G user=U windows=W private_kb=K
//   soak warm_up presses=400 lost=0 handles=H ...
//   soak presses=1000 mode=1 lost=0 handles=H ... seconds=S median_ms=M ...
//   ...
//   soak presses=10000 lost=0 handles_start=.. handles_first=.. handles_end=.. ... flat=yes|no
//
// gdi and user are n/a where the system does not count them (Wine). flat: no
// count after the last block exceeds its value after the first block by more
// than 2 % or a few objects. The last block runs with the first block's
// options, so the two compare like for like.
#include <windows.h>

#include <commctrl.h>
#include <winternl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/hiding_engine.h"
#include "framework/handles.h"
#include "journal/journal_format.h"
#include "platform/win32/journal_store_win32.h"
#include "resources/resource.h"
#include "resources/settings_ids.h"
#include "support/e2e_steps.h"
#include "support/clock_ms.h"
#include "support/fixture_process.h"
#include "support/hidora_process.h"
#include "support/message_pump.h"
#include "support/text_files.h"
#include "support/window_search.h"

namespace hidora {
namespace {

using testing::FixtureProcess;
using testing::HidoraProcess;
using testing::Narrow;
using testing::TextOf;
using testing::ReadWholeFile;
using testing::WaitUntil;

// Lower it (or pass a smaller number) for a quick look; the goal is 1,000.
constexpr int kPressesPerBlock = 1000;
// Per block of the warm-up, which is not counted (see RunSoak).
constexpr int kWarmUpPresses = 20;
// Long enough for a loaded machine; a press that settles waits only as long as it takes.
constexpr unsigned kSettleMs = 8000;
constexpr wchar_t kKeywords[] = L"SoakKey";

// One block's options, as the user sets them in the options dialog.
struct BlockOptions {
  int mode;
  bool showKey;    // the separate show key: the main key then only hides
  bool mouse2;     // both mouse buttons (a low-level mouse hook)
  bool mouseM;     // the middle button (the same hook)
  bool autoMute;
  bool superMode;  // Hidora.dll watches the main key instead of a registered hot key
  char mainKey;    // with Ctrl+Shift
};

constexpr BlockOptions kBlocks[] = {
    {1, false, false, false, false, false, 'A'},  // as config.ini starts the program
    {2, true, false, false, true, false, 'A'},
    {3, false, true, false, false, true, 'Q'},
    {4, false, false, true, true, false, 'A'},
    {1, true, true, true, false, false, 'A'},
    {2, false, false, false, true, true, 'Q'},
    {3, true, false, true, false, false, 'A'},
    {4, false, true, false, false, true, 'A'},
    {2, false, false, false, true, false, 'Q'},
    {1, false, false, false, false, false, 'A'},  // the first block's options again
};

// The first block's options, in the settings file the program starts with.
// Mode 4 leaves alone the sample program on the white list, Wine's desktop
// (explorer.exe) and this bench.
std::string StartConfig() {
  return testing::Config(1, "strBlackList=soakblack.exe\r\n"
                            "strWhiteList=soakwhite.exe;explorer.exe;wine_soak_bench.exe\r\n");
}

using testing::NowMs;

bool Visible(HWND window) { return IsWindowVisible(window) != FALSE; }
bool Minimised(HWND window) { return IsIconic(window) != FALSE; }

std::string Describe(HWND window) {
  return "\"" + Narrow(TextOf(window)) + "\" (" + (Visible(window) ? "visible" : "hidden") +
         (Minimised(window) ? ", minimised" : "") + ")";
}

// ---- What the program is made of, read from outside ----

struct Counts {
  long handles = -1;  // -1: the system does not say
  long gdi = -1;
  long user = -1;
  long windows = 0;
  long privateKb = -1;
};

struct WindowTally {
  DWORD process;
  long count = 0;
};

BOOL CALLBACK CountChild(HWND, LPARAM data) {
  ++reinterpret_cast<WindowTally*>(data)->count;
  return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM data) {
  auto* tally = reinterpret_cast<WindowTally*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != tally->process) return TRUE;
  ++tally->count;
  EnumChildWindows(window, &CountChild, data);
  return TRUE;
}

// Wine keeps no memory counters of other processes, but each Wine process is a
// host process whose command line is the Windows one: found through the Z:
// drive (the host's root) by a token that only the program's command line holds.
std::wstring HostProcFolder(const std::string& token) {
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(L"Z:\\proc\\*", &found);
  if (search == INVALID_HANDLE_VALUE) return {};
  std::wstring folder;
  do {
    const std::wstring name = found.cFileName;
    if (name.empty() || name.find_first_not_of(L"0123456789") != std::wstring::npos) continue;
    const std::wstring candidate = L"Z:\\proc\\" + name + L"\\";
    if (auto line = ReadWholeFile(candidate + L"cmdline"); line && line->find(token) != std::string::npos) {
      folder = candidate;
      break;
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return folder;
}

// Anonymous resident memory, as scripts/idle-bench.sh reads it.
long PrivateKb(const std::wstring& procFolder) {
  if (procFolder.empty()) return -1;
  const std::optional<std::string> status = ReadWholeFile(procFolder + L"status");
  if (!status) return -1;
  const std::size_t at = status->find("RssAnon:");
  return at == std::string::npos ? -1 : std::strtol(status->c_str() + at + 8, nullptr, 10);
}

// The process's handles in the system's handle table: Wine answers
// GetProcessHandleCount with 0 for every process, but lists the handles its
// server holds for each one.
long HandlesInSystemTable(DWORD processId) {
  using QueryFunction = NTSTATUS(WINAPI*)(SYSTEM_INFORMATION_CLASS, PVOID, ULONG, PULONG);
  static const auto query = reinterpret_cast<QueryFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
  if (!query) return -1;
  std::vector<unsigned char> buffer(1 << 20);
  for (int attempt = 0; attempt < 6; ++attempt) {
    ULONG needed = 0;
    const NTSTATUS status = query(static_cast<SYSTEM_INFORMATION_CLASS>(16),  // SystemHandleInformation
                                  buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
    if (status == static_cast<NTSTATUS>(0xC0000004L)) {  // STATUS_INFO_LENGTH_MISMATCH
      buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed + 4096));
      continue;
    }
    if (status < 0) return -1;
    const auto* table = reinterpret_cast<const SYSTEM_HANDLE_INFORMATION*>(buffer.data());
    long count = 0;
    for (ULONG i = 0; i < table->Count; ++i) count += table->Handle[i].OwnerPid == processId ? 1 : 0;
    return count;
  }
  return -1;
}

Counts MeasureProcess(HANDLE process, DWORD processId, const std::wstring& procFolder) {
  Counts counts;
  DWORD handles = 0;
  if (GetProcessHandleCount(process, &handles) && handles > 0) {
    counts.handles = static_cast<long>(handles);
  } else {
    counts.handles = HandlesInSystemTable(processId);
  }
  // A GUI process always holds some of both; Wine answers 0 (not kept).
  if (DWORD gdi = GetGuiResources(process, GR_GDIOBJECTS)) counts.gdi = static_cast<long>(gdi);
  if (DWORD user = GetGuiResources(process, GR_USEROBJECTS)) counts.user = static_cast<long>(user);
  WindowTally tally{processId};
  EnumWindows(&CountTopLevel, reinterpret_cast<LPARAM>(&tally));
  counts.windows = tally.count;
  counts.privateKb = PrivateKb(procFolder);
  return counts;
}

std::string Value(long value) { return value < 0 ? "n/a" : std::to_string(value); }

// ---- The desktop the presses act on ----

struct SampleProgram {
  std::wstring exe;
  std::vector<std::wstring> windows;
};

const SampleProgram kSamples[] = {
    {L"soakedit.exe", {L"top:Soak Report", L"top:Soak Notes", L"thread2:Soak Other thread"}},
    {L"soakblack.exe", {L"many:4:Black page "}},
    {L"soaktitle.exe", {L"top:SoakKey Alpha", L"top:SoakKey Beta"}},
    {L"soakwhite.exe", {L"top:Kept window"}},
};

class Desktop {
 public:
  bool Start(bool managed) {
    for (const SampleProgram& sample : kSamples) {
      if (!managed) testing::RunOutsideTheWindowManager(sample.exe);
      // The sample programs end by themselves after a minute unless told otherwise.
      std::vector<std::wstring> args{L"--timeout", L"3600"};
      args.insert(args.end(), sample.windows.begin(), sample.windows.end());
      programs_.push_back(std::make_unique<FixtureProcess>(sample.exe, args, 30000));
      if (!programs_.back()->Ok()) {
        std::printf("soak: %s did not start: %s\n", Narrow(sample.exe).c_str(), programs_.back()->Error().c_str());
        return false;
      }
    }
    return true;
  }

  FixtureProcess& Program(int index) { return *programs_[static_cast<std::size_t>(index)]; }
  HWND Report() { return Program(0).Window(L"Soak Report"); }

  // The windows a press of the mode hides.
  std::vector<HWND> Targets(int mode) {
    switch (mode) {
      case 1:
        return {Report(), Program(0).Window(L"Soak Notes")};
      case 2:
        return Program(1).AllWindows();
      case 3:
        return Program(2).AllWindows();
      default: {
        std::vector<HWND> all;
        for (int i = 0; i < 3; ++i) {
          for (HWND w : Program(i).AllWindows()) all.push_back(w);
        }
        return all;
      }
    }
  }

  std::vector<HWND> AllSampleWindows() {
    std::vector<HWND> all;
    for (auto& program : programs_) {
      for (HWND w : program->AllWindows()) all.push_back(w);
    }
    return all;
  }

 private:
  std::vector<std::unique_ptr<FixtureProcess>> programs_;
};

struct VisibleQuery {
  DWORD skipProcess;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectVisible(HWND window, LPARAM data) {
  auto* query = reinterpret_cast<VisibleQuery*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != query->skipProcess && Visible(window) && GetWindowTextLengthW(window) > 0) {
    query->found.push_back(window);
  }
  return TRUE;
}

// Every titled window on the screen but the program's own: what a show must
// leave as the hide found it, sample or not.
std::vector<HWND> VisibleTitledWindows(DWORD exceptProcess) {
  VisibleQuery query{exceptProcess, {}};
  EnumWindows(&CollectVisible, reinterpret_cast<LPARAM>(&query));
  return query.found;
}

// ---- The soak ----

struct BlockResult {
  int presses = 0;         // hides and shows made (a show follows only a hide that worked)
  int lost = 0;
  int stuck = 0;           // still hidden and still owed after a show and its retry
  int failedHides = 0;     // a target not hidden after a hide and its retry
  int journalWrong = 0;    // the journal did not follow a press
  int retries = 0;         // presses made again because the first one plainly did nothing
  int tips = 0;            // a tip of the program was in the way of a press
  int refocused = 0;       // mode 1: the report had to be put in front again before a hide
  std::vector<double> pressMs;
};

class Soak {
 public:
  Soak(HidoraProcess& hidora, Desktop& desktop)
      : hidora_(hidora),
        desktop_(desktop),
        main_(hidora.MainWindow()),
        journalPath_(hidora.Folder() + JournalFileName(hidora.ProcessId())) {}

  HWND Main() const { return main_; }

  // The windows the program's journal says it owes a show.
  std::set<HWND> Owed() const {
    std::set<HWND> owed;
    const std::optional<std::string> bytes = ReadJournalFile(journalPath_);
    if (!bytes || bytes->empty()) return owed;  // no file: nothing owed
    const JournalRead read = ParseJournal(*bytes);
    if (read.status != JournalReadStatus::kOk) return owed;
    for (const JournalEntry& entry : read.journal.entries) owed.insert(reinterpret_cast<HWND>(entry.record.window));
    return owed;
  }

  void RunBlock(const BlockOptions& options, int presses, BlockResult& result) {
    options_ = options;
    result_ = &result;
    // A show after a hide that did not happen would be a hide.
    for (int i = 0; i + 1 < presses; i += 2) {
      if (Hide()) Show();
    }
  }

  const std::vector<std::string>& Failures() const { return failures_; }

 private:
  void Fail(const std::string& what) {
    if (failures_.size() < 40) failures_.push_back("press " + std::to_string(pressNumber_) + " (mode " +
                                                   std::to_string(options_.mode) + "): " + what);
  }

  void Post(bool hide) {
    const int id = hide || !options_.showKey ? kIdMainKey : kIdShowKey;
    PostMessageW(main_, WM_HOTKEY, static_cast<WPARAM>(id), 0);
  }

  // Modes 1, 3 and 4 hide the sample programs' windows through a minimise.
  bool HiddenAsTheModeHides(HWND w) const { return !Visible(w) && (options_.mode == 2 || Minimised(w)); }

  bool AllHidden() const {
    return std::all_of(targets_.begin(), targets_.end(), [&](HWND w) { return HiddenAsTheModeHides(w); });
  }

  bool AllShown() const {
    return std::all_of(before_.begin(), before_.end(), [](HWND w) { return !IsWindow(w) || Visible(w); }) &&
           std::none_of(targets_.begin(), targets_.end(), [](HWND w) { return Minimised(w); });
  }

  // Mode 1 hides the window in front: the report.
  void PutReportInFront() {
    if (options_.mode != 1 || GetForegroundWindow() == desktop_.Report()) return;
    ++result_->refocused;
    if (!testing::MakeForeground(desktop_.Report())) Fail("the report could not be put in front");
  }

  // A tip the press opened (in mode 1, the one for the program's own window
  // in front) holds the press until it is closed.
  void CloseTip() {
    HWND tip = testing::FindProcessWindow(hidora_.ProcessId(), L"Dialog", L"#32770");
    if (!tip || !Visible(tip)) return;
    ++result_->tips;
    Fail("a tip came up: " + Narrow(TextOf(GetDlgItem(tip, 1009))));
    PostMessageW(tip, WM_COMMAND, IDOK, 0);
    WaitUntil([&] { return !IsWindow(tip); }, 5000);
  }

  bool Hide() {
    ++pressNumber_;
    ++result_->presses;
    targets_ = desktop_.Targets(options_.mode);
    PutReportInFront();
    before_ = VisibleTitledWindows(hidora_.ProcessId());
    const double start = NowMs();
    Post(true);
    bool done = WaitUntil([&] { return AllHidden(); }, kSettleMs);
    if (!done) {
      CloseTip();
      const std::set<HWND> owed = Owed();
      const bool nothingHappened = std::none_of(targets_.begin(), targets_.end(), [&](HWND w) {
        return !Visible(w) || owed.count(w) != 0;
      });
      if (nothingHappened) {
        ++result_->retries;
        PutReportInFront();
        Post(true);
        done = WaitUntil([&] { return AllHidden(); }, kSettleMs);
      }
    }
    result_->pressMs.push_back(NowMs() - start);
    if (!done) {
      ++result_->failedHides;
      std::string states;
      for (HWND w : targets_) states += " " + Describe(w);
      Fail("not hidden:" + states);
      CloseTip();
      Recover();
      return false;
    }
    // Hidden windows are in the journal before they go.
    const std::set<HWND> owed = Owed();
    if (!std::all_of(targets_.begin(), targets_.end(), [&](HWND w) { return owed.count(w) != 0; })) {
      ++result_->journalWrong;
      Fail("hidden windows missing from the journal (" + std::to_string(owed.size()) + " named)");
    }
    for (HWND w : desktop_.AllSampleWindows()) {
      if (std::find(targets_.begin(), targets_.end(), w) == targets_.end() && !Visible(w)) {
        Fail("hid a window the mode leaves alone: " + Describe(w));
      }
    }
    return true;
  }

  void Show() {
    ++pressNumber_;
    ++result_->presses;
    const double start = NowMs();
    Post(false);
    bool done = WaitUntil([&] { return AllShown(); }, kSettleMs);
    if (!done) {
      CloseTip();
      // A press that plainly did nothing: everything still hidden and owed.
      const std::set<HWND> owed = Owed();
      if (std::all_of(targets_.begin(), targets_.end(), [&](HWND w) { return !Visible(w) && owed.count(w); })) {
        ++result_->retries;
        Post(false);
        done = WaitUntil([&] { return AllShown(); }, kSettleMs);
      }
    }
    result_->pressMs.push_back(NowMs() - start);
    if (!done) {
      const std::set<HWND> owed = Owed();
      for (HWND w : before_) {
        if (!IsWindow(w) || Visible(w)) continue;
        if (owed.count(w)) {
          ++result_->stuck;
          Fail("still hidden, still owed: " + Describe(w));
        } else {
          ++result_->lost;
          Fail("lost (hidden, no longer owed): " + Describe(w));
        }
      }
      for (HWND w : targets_) {
        if (Visible(w) && Minimised(w)) Fail("shown but left minimised: " + Describe(w));
      }
      Recover();
      return;
    }
    // The journal says nothing is owed once the press is through.
    if (!WaitUntil([&] { return Owed().empty(); }, 2000)) {
      ++result_->journalWrong;
      Fail("the journal still names " + std::to_string(Owed().size()) + " windows after the show");
    }
  }

  // After a failure: whatever the program still owes is asked for with a show
  // press; whatever stays hidden is shown by hand, so the next press starts
  // from the desktop the block expects.
  void Recover() {
    if (!Owed().empty()) {
      Post(false);
      WaitUntil([&] { return Owed().empty(); }, kSettleMs);
    }
    for (HWND w : before_) {
      if (IsWindow(w) && (!Visible(w) || Minimised(w))) ShowWindow(w, Minimised(w) ? SW_RESTORE : SW_SHOWNA);
    }
    WaitUntil([&] { return AllShown(); }, 2000);
  }

  HidoraProcess& hidora_;
  Desktop& desktop_;
  HWND main_;
  std::wstring journalPath_;
  BlockOptions options_{};
  BlockResult* result_ = nullptr;
  std::vector<HWND> targets_;
  std::vector<HWND> before_;  // the titled windows on the screen before the last hide
  int pressNumber_ = 0;
  std::vector<std::string> failures_;
};

// ---- Options, the way the user sets them ----
//
// Through the options dialog itself: the own-window key brings up the
// program's window, its Options button opens the dialog, each box and
// radio gets the mouse press and release a click gives it (posted to the
// control, so no window of a sample program that happens to lie over the
// dialog takes the click), the main key goes into the hot-key box, and OK runs
// the program's own steps that apply the result (save, hooks, keys, library,
// texts). Each change is read back from the control before OK.

void ClickControl(HWND control) {
  RECT client{};
  GetClientRect(control, &client);
  const LPARAM at = MAKELPARAM(6, (client.bottom - client.top) / 2);  // on the box, left of the label
  PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(control, WM_LBUTTONUP, 0, at);
}

bool Checked(HWND control) { return SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED; }

bool SetBox(HWND dialog, int id, bool on) {
  HWND box = GetDlgItem(dialog, id);
  if (!box) return false;
  if (Checked(box) == on) return true;
  ClickControl(box);
  return WaitUntil([&] { return Checked(box) == on; }, 3000);
}

// The settings file as the program saved it (UTF-16 with a byte-order mark).
std::wstring SavedSettings(const HidoraProcess& hidora) {
  const std::string bytes = hidora.ConfigText();
  return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
}

std::string SetOptionsInDialog(const HidoraProcess& hidora, HWND main, const BlockOptions& options) {
  PostMessageW(main, WM_COMMAND, MAKEWPARAM(IDC_SETTINGS_BUTTON, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(main, IDC_SETTINGS_BUTTON)));
  HWND dialog = testing::WaitForProgramDialog(hidora, L"Options", 10000);
  if (!dialog) return "the options dialog did not open";
  struct Box {
    int id;
    bool on;
  };
  const Box boxes[] = {
      {IDC_RADIO_MODE0 + options.mode, true},      {IDC_CHECK_SHOWKEY, options.showKey},
      {IDC_CHECK_MOUSE2, options.mouse2},          {IDC_CHECK_MOUSEM, options.mouseM},
      {IDC_CHECK_AUTOMUTE, options.autoMute},      {IDC_CHECK_SUPERMODE, options.superMode},
  };
  for (const Box& box : boxes) {
    if (!SetBox(dialog, box.id, box.on)) return "control " + std::to_string(box.id) + " did not take the click";
  }
  const WPARAM key = MAKEWORD(options.mainKey, HOTKEYF_CONTROL | HOTKEYF_SHIFT);
  SendDlgItemMessageW(dialog, IDC_HOTKEY_MAIN, HKM_SETHOTKEY, key, 0);
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
  if (!WaitUntil([&] { return !IsWindow(dialog); }, 10000)) return "the options dialog did not close";
  // Nothing may ask anything after OK (a missing library, say).
  if (HWND tip = testing::WaitForProgramDialog(hidora, L"Dialog", 500)) {
    const std::string text = Narrow(TextOf(GetDlgItem(tip, 1009)));
    PostMessageW(tip, WM_COMMAND, IDOK, 0);
    return "a tip after OK: " + text;
  }
  const std::wstring saved = SavedSettings(hidora);
  auto savedAs = [&](const wchar_t* name, int value) {
    return saved.find(std::wstring(name) + L"=" + std::to_wstring(value) + L"\r\n") != std::wstring::npos;
  };
  if (!savedAs(L"nAttachType", options.mode) || !savedAs(L"bUseSpecialKeyShow", options.showKey) ||
      !savedAs(L"bMouse2", options.mouse2) || !savedAs(L"bMouseM", options.mouseM) ||
      !savedAs(L"bAutoMute", options.autoMute) || !savedAs(L"bSuperMode", options.superMode) ||
      !savedAs(L"nHotKeyV", options.mainKey)) {
    return "the settings file does not hold the new options";
  }
  if (options.mode == 3) {
    // Title keywords are typed into the main window and kept with its button.
    SendMessageW(GetDlgItem(main, IDC_KEYWORD_EDIT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kKeywords));
    PostMessageW(main, WM_COMMAND, MAKEWPARAM(IDC_MODE_BUTTON, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(main, IDC_MODE_BUTTON)));
    HWND tip = testing::WaitForProgramDialog(hidora, L"Dialog", 10000);
    if (!tip) return "no tip after the keywords were saved";
    PostMessageW(tip, WM_COMMAND, IDOK, 0);
    if (!WaitUntil([&] { return !IsWindow(tip); }, 5000)) return "the tip did not close";
  }
  return {};
}

// The program's own window, shown or put away with its own key.
bool ShowOwnWindow(HWND main, bool visible) {
  if (Visible(main) == visible) return true;
  PostMessageW(main, WM_HOTKEY, kIdSelfKey, 0);
  return WaitUntil([&] { return Visible(main) == visible; }, 5000);
}

// The user brings the program's window up, changes the options and puts the
// window away again.
std::string ApplyOptions(const HidoraProcess& hidora, HWND main, const BlockOptions& options) {
  if (!ShowOwnWindow(main, true)) return "the own-window key did not show the program";
  std::string error = SetOptionsInDialog(hidora, main, options);
  if (!ShowOwnWindow(main, false) && error.empty()) error = "the own-window key did not hide the program";
  return error;
}

// ---- The report ----

void PrintCounts(const Counts& c) {
  std::printf(" handles=%s gdi=%s user=%s windows=%ld private_kb=%s", Value(c.handles).c_str(), Value(c.gdi).c_str(),
              Value(c.user).c_str(), c.windows, Value(c.privateKb).c_str());
}

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// Growth past 2 % of the value after the first block, and past a few objects
// for a count (memory moves by pages, not objects).
bool Flat(long first, long end, long fewObjects) {
  if (first < 0 || end < 0) return true;  // not reported: nothing to say
  const long allowed = std::max(first / 50, fewObjects);
  return end - first <= allowed;
}

// What every press of the run adds up to, the warm-up's included.
struct Totals {
  int presses = 0;
  int lost = 0;
  int stuck = 0;
  int failedHides = 0;
  int journalWrong = 0;
  int optionFailures = 0;

  void Add(const BlockResult& result, int blockPresses) {
    presses += blockPresses;
    lost += result.lost;
    stuck += result.stuck;
    failedHides += result.failedHides;
    journalWrong += result.journalWrong;
  }
};

class SoakRun {
 public:
  SoakRun(HidoraProcess& hidora, Desktop& desktop, std::wstring procFolder)
      : hidora_(hidora),
        soak_(hidora, desktop),
        process_(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, hidora.ProcessId())),
        procFolder_(std::move(procFolder)) {}

  Counts Measure() const { return MeasureProcess(process_.Get(), hidora_.ProcessId(), procFolder_); }

  // Sets the options (the first block runs with those the program started
  // with) and runs the presses.
  BlockResult RunBlock(int block, int presses, bool setOptions) {
    const BlockOptions& options = kBlocks[block];
    if (setOptions) {
      const std::string error = ApplyOptions(hidora_, soak_.Main(), options);
      if (!error.empty()) {
        ++totals.optionFailures;
        std::printf("soak: block %d options: %s\n", block + 1, error.c_str());
      }
    }
    BlockResult result;
    soak_.RunBlock(options, presses, result);
    totals.Add(result, result.presses);
    // The program's own check of the last hides runs a moment after a press.
    testing::PumpFor(500);
    return result;
  }

  const std::vector<std::string>& Failures() const { return soak_.Failures(); }

  Totals totals;

 private:
  HidoraProcess& hidora_;
  Soak soak_;
  AutoCloseHandle process_;
  std::wstring procFolder_;
};

int RunSoak(int pressesPerBlock, bool managed) {
  const double started = NowMs();
  Desktop desktop;
  if (!desktop.Start(managed)) return 1;
  // A tail no other command line holds, to find the program on the host.
  const std::wstring tail = L"soak-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(GetTickCount());
  HidoraProcess hidora(StartConfig(), /*withLibrary=*/true);
  if (!hidora.Start(tail)) {
    std::printf("soak: the program did not start: %s\n", hidora.Error().c_str());
    return 1;
  }
  const std::wstring procFolder = HostProcFolder(Narrow(tail));
  if (procFolder.empty()) std::printf("soak: the program's host process was not found: private_kb=n/a\n");
  // The program's window is put away, as it is while the user works (it starts
  // hidden with the system). In the test world a visible one is also where the
  // window manager moves the focus when the report goes, a moment later than
  // Windows would: a mode 1 press could then find the program itself in front.
  if (!ShowOwnWindow(hidora.MainWindow(), false)) std::printf("soak: the own-window key did not hide the program\n");
  SoakRun run(hidora, desktop, procFolder);
  const int blocks = static_cast<int>(sizeof(kBlocks) / sizeof(kBlocks[0]));

  // The start-up's last steps run from a timer after the first paint.
  testing::PumpFor(1000);
  const Counts start = run.Measure();
  std::printf("soak presses=0 mode=%d lost=0", kBlocks[0].mode);
  PrintCounts(start);
  std::printf("\n");
  std::fflush(stdout);

  // Uncounted: twice every block's options with a few presses each, ending
  // with the first block's. What the program sets up once, at the first use
  // of a mode or an option (the sound mixer's driver, the super mode's
  // library, the mode 3 texts and tip, the heap those take), is then
  // in the values after the first block, and the end compares with a program
  // that has done everything once: growth past that is growth per use.
  const double warmUpStart = NowMs();
  for (int tour = 0; tour < 2; ++tour) {
    for (int b = 1; b <= blocks; ++b) run.RunBlock(b % blocks, kWarmUpPresses, true);
  }
  const Counts warm = run.Measure();
  std::printf("soak warm_up presses=%d lost=%d", run.totals.presses, run.totals.lost);
  PrintCounts(warm);
  std::printf(" seconds=%.0f\n", (NowMs() - warmUpStart) / 1000);
  const int warmUpPresses = run.totals.presses;

  Counts first, end;
  for (int b = 0; b < blocks && hidora.Running(); ++b) {
    const double blockStart = NowMs();
    const BlockResult result = run.RunBlock(b, pressesPerBlock, b > 0);
    end = run.Measure();
    if (b == 0) first = end;
    std::printf("soak presses=%d mode=%d lost=%d", run.totals.presses - warmUpPresses, kBlocks[b].mode,
                run.totals.lost);
    PrintCounts(end);
    std::printf(" seconds=%.0f median_ms=%.1f p99_ms=%.1f max_ms=%.1f retries=%d refocused=%d tips=%d stuck=%d "
                "failed_hides=%d journal_wrong=%d\n",
                (NowMs() - blockStart) / 1000, Percentile(result.pressMs, 0.5), Percentile(result.pressMs, 0.99),
                Percentile(result.pressMs, 1.0), result.retries, result.refocused, result.tips, result.stuck,
                result.failedHides, result.journalWrong);
    std::fflush(stdout);
  }
  if (!hidora.Running()) std::printf("soak: the program ended\n");

  const Totals& t = run.totals;
  const bool flat = Flat(first.handles, end.handles, 5) && Flat(first.gdi, end.gdi, 5) &&
                    Flat(first.user, end.user, 5) && Flat(first.windows, end.windows, 2) &&
                    Flat(first.privateKb, end.privateKb, 0);
  std::printf("soak presses=%d lost=%d handles_start=%s handles_first=%s handles_end=%s gdi_start=%s gdi_end=%s "
              "user_start=%s user_end=%s windows_start=%ld windows_first=%ld windows_end=%ld "
              "private_kb_start=%s private_kb_first=%s private_kb_end=%s flat=%s\n",
              t.presses - warmUpPresses, t.lost, Value(start.handles).c_str(), Value(first.handles).c_str(),
              Value(end.handles).c_str(), Value(start.gdi).c_str(), Value(end.gdi).c_str(),
              Value(start.user).c_str(), Value(end.user).c_str(), start.windows, first.windows, end.windows,
              Value(start.privateKb).c_str(), Value(first.privateKb).c_str(), Value(end.privateKb).c_str(),
              flat ? "yes" : "no");
  std::printf("soak warm_up_presses=%d stuck=%d failed_hides=%d journal_wrong=%d option_failures=%d seconds=%.0f\n",
              warmUpPresses, t.stuck, t.failedHides, t.journalWrong, t.optionFailures, (NowMs() - started) / 1000);
  for (const std::string& failure : run.Failures()) std::printf("  %s\n", failure.c_str());
  std::fflush(stdout);
  return 0;
}

}  // namespace
}  // namespace hidora

int main(int argc, char** argv) {
  int pressesPerBlock = hidora::kPressesPerBlock;
  bool managed = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--managed") {
      managed = true;
    } else if (std::atoi(argv[i]) > 0) {
      // Even: every block ends with a show, so the next one starts with nothing hidden.
      pressesPerBlock = (std::atoi(argv[i]) + 1) / 2 * 2;
    }
  }
  // A measurement, not a gate: the lines above are the result, and the
  // benchmarks after this one still run.
  hidora::RunSoak(pressesPerBlock, managed);
  return 0;
}
