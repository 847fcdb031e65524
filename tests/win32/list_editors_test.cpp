// The list editors under Wine, against real windows of sample programs: the
// blacklist editor's two lists, its switch and arrow buttons, and the white-list
// editor's Generate, Add and OK. Each dialog runs modally on a thread of its own,
// as the main window runs it, and gets real clicks.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "base/text_case.h"
#include "dialogs/black_list_dlg_win32.h"
#include "dialogs/white_list_dlg_win32.h"
#include "engine/hiding_engine.h"
#include "platform/fake/fake_mixer.h"
#include "platform/fake/fake_prompts.h"
#include "platform/fake/fake_tray_ops.h"
#include "platform/win32/desktop_win32.h"
#include "resources/editor_ids.h"
#include "resources/resource.h"
#include "support/fixture_process.h"
#include "support/message_pump.h"
#include "support/mouse_input.h"
#include "support/window_search.h"

namespace hidora {

// Lets gtest print a ProgramRow as {name, caption} when an EXPECT_EQ on rows fails; gtest finds it
// by argument lookup because it sits in ProgramRow's namespace.
void PrintTo(const ProgramRow& row, std::ostream* out) {
  *out << "{" << ::testing::PrintToString(row.name) << ", " << ::testing::PrintToString(row.caption) << "}";
}

namespace {

using testing::ClientToScreenPoint;
using testing::FindThreadDialog;
using testing::FixtureProcess;
using testing::PumpFor;
using testing::PumpUntil;
using testing::TextOf;
using Names = std::vector<std::wstring>;
using Rows = std::vector<ProgramRow>;

// A hiding engine over the real desktop, with a stand-in for the main window.
class RealEngine {
 public:
  RealEngine() {
    // A visible 80 by 40 popup at the screen's corner stands in for the main window, so a real
    // top-level window of this process exists for the editors to skip.
    mainWindow = CreateWindowExW(0, L"STATIC", L"Hidora", WS_POPUP | WS_VISIBLE, 0, 0, 80, 40, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    engine.globals.g_hMainWnd = reinterpret_cast<WindowHandle>(mainWindow);
  }
  ~RealEngine() { DestroyWindow(mainWindow); }

  // Declared before the engine, so these members are built before it takes references to them and
  // are destroyed after it.
  Win32Desktop desktop;
  FakePrompts prompts;
  FakeTrayOps tray;
  FakeMixer mixer;
  CConfigInfo config;
  CHidingEngine engine{EnginePorts{desktop, prompts, tray, mixer}, config};
  HWND mainWindow = nullptr;
};

// Runs a dialog modally on a second thread. The test thread keeps pumping while
// it waits: the editors read the titles of this thread's windows, and a
// window's title within one process is asked for with a sent message.
class ModalRun {
 public:
  // Blocks until the dialog's thread has stored its id and a dialog with this title appears on
  // that thread; window_ stays null if none is found in time.
  ModalRun(CDialog& dialog, const std::wstring& title) {
    thread_ = std::thread([this, &dialog] {
      threadId_ = GetCurrentThreadId();
      // DoModal runs its own message loop on this thread and returns only when the dialog ends.
      result_ = dialog.DoModal();
      // Stored after result_, so a reader that sees done_ true also sees the result.
      done_ = true;
    });
    PumpUntil([&] { return threadId_ != 0 && (window_ = FindThreadDialog(threadId_, title)) != nullptr; });
    // Brought to the foreground so the synthesized mouse and keyboard input reaches it.
    if (window_) Activate(window_);
  }
  // Keeps cancelling until DoModal has returned, so join never waits on a dialog still open.
  ~ModalRun() {
    // A failed test may leave a dialog (or a tip over it) open.
    while (!done_) {
      // Covers every top-level window of the dialog's thread, so a tip open over the editor is
      // cancelled too and the editor's own loop can then end.
      EnumThreadWindows(threadId_, &CancelWindow, 0);
      PumpFor(50);
    }
    thread_.join();
  }
  ModalRun(const ModalRun&) = delete;
  ModalRun& operator=(const ModalRun&) = delete;

  HWND Window() const { return window_; }
  DWORD Thread() const { return threadId_; }
  // Waits for the dialog to end; its result, or 0 when it did not end.
  INT_PTR Result() {
    PumpUntil([&] { return done_.load(); });
    // After a timeout done_ may still be false; the 0 then tells the test the dialog never ended.
    return done_ ? result_ : 0;
  }

  static BOOL CALLBACK CancelWindow(HWND window, LPARAM) {
    PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
  }
  static void Activate(HWND window) {
    SetForegroundWindow(window);
    PumpUntil([&] { return GetForegroundWindow() == window; }, 2000);
  }

 private:
  std::thread thread_;
  // Atomic because the dialog thread writes it while the test thread polls it.
  std::atomic<DWORD> threadId_{0};
  std::atomic<bool> done_{false};
  INT_PTR result_ = 0;
  HWND window_ = nullptr;
};

// Converts the client point to screen coordinates and sends move, press and release as separate
// real input, pumping between steps so both threads handle each event.
void ClickAt(HWND window, int x, int y) {
  POINT pt = ClientToScreenPoint(window, x, y);
  ASSERT_TRUE(testing::MouseMoveTo(pt.x, pt.y));
  PumpFor(30);
  ASSERT_TRUE(testing::MouseLeftDown());
  PumpFor(30);
  ASSERT_TRUE(testing::MouseLeftUp());
  PumpFor(50);
}

void ClickItem(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  RECT rc{};
  GetClientRect(item, &rc);
  // Aims at the centre of the control's client area.
  ClickAt(item, rc.right / 2, rc.bottom / 2);
}

// Clicks a button until what it opens is there (twice at most): a click that
// lands while the window manager is still activating the window after a
// dialog closed is now and then lost under Wine, and a user clicks again too.
HWND ClickForDialog(HWND dialog, int id, DWORD thread, const wchar_t* title) {
  HWND opened = nullptr;
  // At most two clicks; stops as soon as a dialog with the title shows up on the thread, and
  // returns null if neither click opened one.
  for (int attempt = 0; attempt < 2 && !opened; ++attempt) {
    ClickItem(dialog, id);
    PumpUntil([&] { return (opened = FindThreadDialog(thread, title)) != nullptr; }, 3000);
  }
  return opened;
}

void ClickRow(HWND list, int row) {
  RECT rc{};
  // On input LVM_GETITEMRECT reads the wanted part of the item from rc.left, so this asks for the
  // label's rectangle; the click lands 8 pixels inside its left edge.
  rc.left = LVIR_LABEL;
  ASSERT_TRUE(SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rc)));
  ClickAt(list, rc.left + 8, (rc.top + rc.bottom) / 2);
}

std::wstring Cell(HWND list, int row, int column) {
  wchar_t text[1024] = {};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = 1024;
  // For a list view the row goes in wParam and the column in iSubItem; text longer than 1023
  // characters comes back cut short.
  SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return text;
}

Rows ListRows(HWND list) {
  Rows rows;
  const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  // Column 0 holds the program name, column 1 its caption.
  for (int row = 0; row < count; ++row) rows.push_back({Cell(list, row, 0), Cell(list, row, 1)});
  return rows;
}

const ProgramRow* FindRow(const Rows& rows, const std::wstring& name) {
  auto found = std::find_if(rows.begin(), rows.end(), [&](const ProgramRow& row) { return row.name == name; });
  return found == rows.end() ? nullptr : &*found;
}

int RowIndex(HWND list, const std::wstring& name) {
  // Reads the list afresh, so the index matches the rows as they are now; -1 when no row has that
  // exact name.
  const Rows rows = ListRows(list);
  const ProgramRow* row = FindRow(rows, name);
  // The row's offset within the local copy equals its index in the control.
  return row ? static_cast<int>(row - rows.data()) : -1;
}

Names ListBoxRows(HWND list) {
  Names rows;
  const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int row = 0; row < count; ++row) {
    wchar_t text[512] = {};
    // LB_GETTEXT takes no buffer size, so rows are taken to fit in 512 characters.
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    rows.push_back(text);
  }
  return rows;
}

bool SortedWithoutCase(const Names& names) {
  // Compares lowercased copies, so names differing only in case may sit in either order.
  return std::is_sorted(names.begin(), names.end(),
                        [](const std::wstring& a, const std::wstring& b) { return ToLowerCase(a) < ToLowerCase(b); });
}

// The titled, visible, parentless window of a process that comes first in z-order.
struct FirstTitleSearch {
  DWORD process;
  std::wstring title;
};

BOOL CALLBACK MatchFirstTitle(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<FirstTitleSearch*>(param);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  // Skips child windows, hidden windows, untitled windows and those of other processes; TRUE keeps
  // the enumeration going.
  if (process != search->process || GetParent(window) || !IsWindowVisible(window) || TextOf(window).empty()) {
    return TRUE;
  }
  search->title = TextOf(window);
  // FALSE stops EnumWindows at the first match, which is the topmost since it walks top-level
  // windows from the top of the z-order down.
  return FALSE;
}

std::wstring FirstTitleInZOrder(const FixtureProcess& fixture) {
  FirstTitleSearch search{fixture.ProcessId(), L""};
  EnumWindows(&MatchFirstTitle, reinterpret_cast<LPARAM>(&search));
  // Empty when the process has no matching window.
  return search.title;
}

// Types text as a keyboard would deliver it to the focused control.
void TypeText(const std::wstring& text) {
  std::vector<INPUT> events;
  for (wchar_t c : text) {
    // Each character becomes a key-down and a key-up carrying the character itself rather than a
    // virtual key, so "a.exe" yields ten events.
    for (DWORD flags : {DWORD{KEYEVENTF_UNICODE}, DWORD{KEYEVENTF_UNICODE | KEYEVENTF_KEYUP}}) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wScan = c;
      input.ki.dwFlags = flags;
      events.push_back(input);
    }
  }
  // SendInput returns how many events it queued; fewer than all means the input was cut short.
  ASSERT_EQ(SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT)), events.size());
  PumpFor(50);
}

// With HIDORA_EDITOR_SHOTS set to a Unix folder, photographs the screen there.
void Photograph(const char* name) {
  const char* folder = std::getenv("HIDORA_EDITOR_SHOTS");
  if (!folder) return;
  // For folder /tmp/shots and name "whitelist" this runs "/usr/bin/import -window root
  // /tmp/shots/whitelist.png", a capture of the whole screen.
  std::string command = std::string("/usr/bin/import -window root ") + folder + "/" + name + ".png";
  // Widens each byte into one wide character.
  testing::RunUnixTool(std::wstring(command.begin(), command.end()));
}

// Whether the window has the outline of its picture (rounded corners cut off).
bool IsShaped(HWND window) {
  ScopedRegion region(CreateRectRgn(0, 0, 0, 0));
  // A window without a region or with a plain rectangle does not give COMPLEXREGION, so only a cut
  // outline passes.
  return GetWindowRgn(window, region.Get()) == COMPLEXREGION;
}

std::wstring OwnExeNameLower() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring name = path;
  // When the path has no separator, npos plus one wraps to 0 and the whole path is kept;
  // "C:\dir\List_Test.EXE" becomes "list_test.exe".
  return ToLowerCase(name.substr(name.find_last_of(L"\\/") + 1));
}

class ListEditorsTest : public ::testing::Test {
 protected:
  RealEngine real;
};

TEST_F(ListEditorsTest, TheRightListShowsEachProgramOnceInItsOwnCaseAndFollowsTheSwitch) {
  // Three titled windows on two threads of one process must still make a single row.
  FixtureProcess notes(L"NOTEPAD.EXE", {L"top:Notes one", L"top:Notes two", L"thread2:Notes three"});
  FixtureProcess agent(L"HideAgent.exe", {L"hidden:Agent window"});
  ASSERT_TRUE(notes.Ok()) << notes.Error();
  ASSERT_TRUE(agent.Ok()) << agent.Error();

  CBlackListDlg dialog(real.engine);
  ModalRun run(dialog, L"Edit");
  ASSERT_NE(run.Window(), nullptr);
  // The right-hand list, of running programs.
  HWND current = dialog.CurrentList();
  Photograph("blacklist");
  EXPECT_TRUE(IsShaped(run.Window()));

  Rows rows = ListRows(current);
  auto isNotepad = [](const ProgramRow& row) { return EqualsIgnoreCase(row.name, L"notepad.exe"); };
  ASSERT_EQ(std::count_if(rows.begin(), rows.end(), isNotepad), 1);
  ASSERT_NE(FindRow(rows, L"NOTEPAD.EXE"), nullptr) << "the name as the process list spells it";
  // The row's caption is the title of that program's topmost titled visible window.
  EXPECT_EQ(FindRow(rows, L"NOTEPAD.EXE")->caption, FirstTitleInZOrder(notes));
  // With the only-visible switch on, a program whose windows are all hidden is left out.
  EXPECT_EQ(FindRow(rows, L"HideAgent.exe"), nullptr) << "only a hidden window";
  EXPECT_EQ(FindRow(rows, OwnExeNameLower()), nullptr) << "the main window is skipped";
  Names names;
  for (const ProgramRow& row : rows) names.push_back(row.name);
  EXPECT_TRUE(SortedWithoutCase(names)) << ::testing::PrintToString(names);

  // The box is the check box's left 12 pixels.
  HWND box = GetDlgItem(run.Window(), IDC_BLACKLIST_ONLY_VISIBLE);
  RECT rc{};
  GetClientRect(box, &rc);
  // x = 5 falls inside the box's 12 pixels.
  ClickAt(box, 5, rc.bottom / 2);
  ASSERT_TRUE(PumpUntil([&] { return FindRow(ListRows(current), L"HideAgent.exe") != nullptr; }));
  EXPECT_EQ(FindRow(ListRows(current), L"HideAgent.exe")->caption, L"Agent window");
  // The switch lives in globals shared by editors, and the click turned it off.
  EXPECT_EQ(SharedBlackListEditorGlobals().g_bOnlyVisible, 0);
  // Within the double-click time: the system calls it a double click.
  ClickAt(box, 5, rc.bottom / 2);
  EXPECT_TRUE(PumpUntil([&] { return FindRow(ListRows(current), L"HideAgent.exe") == nullptr; }));
  ASSERT_NE(FindRow(ListRows(current), L"NOTEPAD.EXE"), nullptr);
}

TEST_F(ListEditorsTest, TheLeftListEndsAtAnEmptyEntryAndOkJoinsItsRowsWithTheAddedOne) {
  FixtureProcess notes(L"NOTEPAD.EXE", {L"top:Notes"});
  FixtureProcess viewer(L"QQVIEW.EXE", {L"top:Viewer"});
  ASSERT_TRUE(notes.Ok()) << notes.Error();
  ASSERT_TRUE(viewer.Ok()) << viewer.Error();

  CBlackListDlg dialog(real.engine);
  // The doubled semicolon makes an empty entry between absent.exe and qqview.exe.
  dialog.strBlackList = L"notepad.exe;absent.exe;;qqview.exe";
  ModalRun run(dialog, L"Edit");
  ASSERT_NE(run.Window(), nullptr);
  HWND left = dialog.BlackList(), current = dialog.CurrentList();
  // Rows stop at the empty entry; absent.exe has no running window, so its caption is empty.
  EXPECT_EQ(ListRows(left), (Rows{{L"notepad.exe", L"Notes"}, {L"absent.exe", L""}}));
  EXPECT_EQ(FindRow(ListRows(current), L"NOTEPAD.EXE"), nullptr) << "listed, whatever the case";
  // qqview.exe still counts as listed for the right list, even though it is not shown on the left.
  EXPECT_EQ(FindRow(ListRows(current), L"QQVIEW.EXE"), nullptr) << "the entry after the empty one still counts";

  // notepad.exe leaves the blacklist and comes back at its end.
  ClickRow(left, 0);
  ClickItem(run.Window(), IDC_BLACKLIST_REMOVE);
  ASSERT_TRUE(PumpUntil([&] { return RowIndex(current, L"NOTEPAD.EXE") >= 0; })) << "back on the right";
  EXPECT_EQ(ListRows(left), (Rows{{L"absent.exe", L""}}));
  ClickRow(current, RowIndex(current, L"NOTEPAD.EXE"));
  ClickItem(run.Window(), IDC_BLACKLIST_ADD);
  ASSERT_TRUE(PumpUntil([&] { return ListRows(left).size() == 2; }));
  // The row moves with the spelling and caption the process list gives, not the stored lowercase
  // name.
  EXPECT_EQ(ListRows(left)[1], (ProgramRow{L"NOTEPAD.EXE", L"Notes"}));
  EXPECT_EQ(RowIndex(current, L"NOTEPAD.EXE"), -1);

  ClickItem(run.Window(), IDOK);
  EXPECT_EQ(run.Result(), IDOK);
  // OK joins only the left rows, so qqview.exe, never shown there, is not in the result.
  EXPECT_EQ(dialog.strBlackList, L"absent.exe;NOTEPAD.EXE");
}

TEST_F(ListEditorsTest, ArrowsWithNothingSelectedTipAndCancelKeepsTheList) {
  FixtureProcess notes(L"NOTEPAD.EXE", {L"top:Notes"});
  ASSERT_TRUE(notes.Ok()) << notes.Error();
  CBlackListDlg dialog(real.engine);
  dialog.strBlackList = L"a.exe";
  ModalRun run(dialog, L"Edit");
  ASSERT_NE(run.Window(), nullptr);

  const struct {
    int button;
    const wchar_t* tip;
  } cases[] = {{IDC_BLACKLIST_ADD, L"Please select a item in the current list of programs."},
               {IDC_BLACKLIST_REMOVE, L"Please select a item in the blacklist."}};
  for (const auto& c : cases) {
    ClickItem(run.Window(), c.button);
    HWND tip = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (tip = FindThreadDialog(run.Thread(), L"Dialog")) != nullptr; }));
    EXPECT_EQ(TextOf(GetDlgItem(tip, IDC_MESSAGE_TEXT)), c.tip);
    if (c.button == IDC_BLACKLIST_ADD) Photograph("blacklist_tip");
    ClickItem(tip, IDOK);
    ASSERT_TRUE(PumpUntil([&] { return !IsWindow(tip); }));
  }
  ClickRow(dialog.CurrentList(), RowIndex(dialog.CurrentList(), L"NOTEPAD.EXE"));
  ClickItem(run.Window(), IDC_BLACKLIST_ADD);
  ASSERT_TRUE(PumpUntil([&] { return ListRows(dialog.BlackList()).size() == 2; }));
  // Cancel discards the row just added; the stored list stays as it was.
  ClickItem(run.Window(), IDCANCEL);
  EXPECT_EQ(run.Result(), IDCANCEL);
  EXPECT_EQ(dialog.strBlackList, L"a.exe");
}

TEST_F(ListEditorsTest, GenerateListsEveryProgramOnceInLowerCaseThisOneIncluded) {
  FixtureProcess editor(L"MixedCase.EXE", {L"top:One", L"top:Two", L"hidden:Three"});
  ASSERT_TRUE(editor.Ok()) << editor.Error();
  CWhiteListDlg dialog(real.engine);
  ModalRun run(dialog, L"Edit");
  ASSERT_NE(run.Window(), nullptr);
  EXPECT_TRUE(IsShaped(run.Window()));
  // An empty stored list still gives one row, the empty one.
  EXPECT_EQ(ListBoxRows(dialog.ListBox()), Names{L""}) << "an empty list opens with one empty row";

  ClickItem(run.Window(), IDC_WHITELIST_GENERATE);
  ASSERT_TRUE(PumpUntil([&] { return ListBoxRows(dialog.ListBox()).size() > 1; }));
  Photograph("whitelist");
  const Names rows = ListBoxRows(dialog.ListBox());
  // One row per program however many windows it has, hidden ones included, in lowercase.
  EXPECT_EQ(std::count(rows.begin(), rows.end(), L"mixedcase.exe"), 1) << ::testing::PrintToString(rows);
  EXPECT_EQ(std::count(rows.begin(), rows.end(), OwnExeNameLower()), 1) << "this program itself";
  EXPECT_EQ(std::count(rows.begin(), rows.end(), L""), 0) << "the rows before are replaced";
  for (const std::wstring& row : rows) EXPECT_EQ(row, ToLowerCase(row));
  EXPECT_TRUE(SortedWithoutCase(rows)) << ::testing::PrintToString(rows);

  ClickItem(run.Window(), IDOK);
  EXPECT_EQ(run.Result(), IDOK);
  // OK stores the generated rows joined as JoinListRows joins them.
  EXPECT_EQ(dialog.strWhiteList, JoinListRows(rows));
}

TEST_F(ListEditorsTest, AddKeepsTheTypedCaseAndOkJoinsTheSortedRows) {
  CWhiteListDlg dialog(real.engine);
  dialog.strWhiteList = L"b.exe;";  // a trailing ";" gives an empty row
  ModalRun run(dialog, L"Edit");
  ASSERT_NE(run.Window(), nullptr);
  // The list box keeps rows sorted, so the empty row comes first.
  ASSERT_EQ(ListBoxRows(dialog.ListBox()), (Names{L"", L"b.exe"}));

  for (const wchar_t* typed : {L"Notepad.EXE", L"a.exe"}) {
    HWND add = ClickForDialog(run.Window(), IDC_WHITELIST_ADD, run.Thread(), L"Add");
    ASSERT_NE(add, nullptr);
    ModalRun::Activate(add);
    // Waits until the name field has the thread's focus, or the typed keys would go elsewhere.
    ASSERT_TRUE(PumpUntil([&] { return testing::FocusOfThread(run.Thread()) == GetDlgItem(add, IDC_WHITEADD_NAME); }));
    TypeText(typed);
    ASSERT_TRUE(PumpUntil([&] { return TextOf(GetDlgItem(add, IDC_WHITEADD_NAME)) == typed; }));
    if (typed[0] == L'N') {
      Photograph("white_add");
      EXPECT_TRUE(IsShaped(add));
    }
    ClickItem(add, IDOK);
    ASSERT_TRUE(PumpUntil([&] { return !IsWindow(add); }));
  }
  // Cancel and an empty name add nothing.
  HWND add = ClickForDialog(run.Window(), IDC_WHITELIST_ADD, run.Thread(), L"Add");
  ASSERT_NE(add, nullptr);
  ClickItem(add, IDOK);
  ASSERT_TRUE(PumpUntil([&] { return !IsWindow(add); }));
  // Typed case is kept and rows sort without regard to case: a.exe, b.exe, Notepad.EXE.
  EXPECT_EQ(ListBoxRows(dialog.ListBox()), (Names{L"", L"a.exe", L"b.exe", L"Notepad.EXE"}));

  ClickItem(run.Window(), IDC_WHITELIST_REMOVE);  // nothing selected: nothing happens
  EXPECT_EQ(ListBoxRows(dialog.ListBox()).size(), 4u);
  EXPECT_EQ(FindThreadDialog(run.Thread(), L"Dialog"), nullptr) << "and no tip";

  ClickItem(run.Window(), IDOK);
  EXPECT_EQ(run.Result(), IDOK);
  // The empty row is not carried into the joined list.
  EXPECT_EQ(dialog.strWhiteList, L"a.exe;b.exe;Notepad.EXE");
}

TEST_F(ListEditorsTest, ListsOfMoreThanAHundredEntriesAreShownAndReturnedWhole) {
  Names names;
  for (int i = 0; i < 130; ++i) {
    // Zero padding (i = 7 gives p007.exe, i = 42 gives p042.exe, i = 120 gives p120.exe) makes
    // sorted order equal the order of creation, so the white list's sorted rows match names
    // exactly.
    names.push_back(L"p" + std::wstring(i < 10 ? L"00" : i < 100 ? L"0" : L"") + std::to_wstring(i) + L".exe");
  }
  const std::wstring stored = JoinListRows(names);

  CBlackListDlg black(real.engine);
  black.strBlackList = stored;
  {
    ModalRun run(black, L"Edit");
    ASSERT_NE(run.Window(), nullptr);
    // All 130 rows arrive, more than a hundred.
    EXPECT_EQ(ListRows(black.BlackList()).size(), 130u);
    ClickItem(run.Window(), IDOK);
    EXPECT_EQ(run.Result(), IDOK);
  }
  // OK without changes gives back the same string.
  EXPECT_EQ(black.strBlackList, stored);

  CWhiteListDlg white(real.engine);
  white.strWhiteList = stored;
  {
    ModalRun run(white, L"Edit");
    ASSERT_NE(run.Window(), nullptr);
    EXPECT_EQ(ListBoxRows(white.ListBox()), names);
    ClickItem(run.Window(), IDOK);
    EXPECT_EQ(run.Result(), IDOK);
  }
  EXPECT_EQ(white.strWhiteList, stored);
}

}  // namespace
}  // namespace hidora
