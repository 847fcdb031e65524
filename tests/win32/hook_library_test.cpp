// The super-mode hook library and its loader, with real DLLs and real key
// presses: Hidora.dll reports each press of its chord once (also while another
// program holds the chord as a hot key, and also when the key repeats), and
// the loader's outcomes for a missing file and for libraries that lack exports.
// Unloading Hidora.dll must take its hook with it, or the next key runs code
// that is no longer mapped.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/hook_library_win32.h"
#include "framework/handles.h"
#include "support/child_process.h"
#include "support/fixture_process.h"
#include "support/key_input.h"
#include "support/message_pump.h"

namespace hidora {
namespace {

using testing::ChildProcess;
using testing::ExecutableFolder;
using testing::PumpFor;
using testing::PumpUntil;

// How long a press that must not be reported is given to show up anyway.
constexpr unsigned kQuietMs = 300;

std::wstring LibraryPath(const wchar_t* name) { return ExecutableFolder() + name; }

// One SendInput call for a whole sequence of key events: (key, released).
bool SendKeys(const std::vector<std::pair<WORD, bool>>& keys) {
  std::vector<INPUT> events;
  for (const auto& [key, up] : keys) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    events.push_back(input);
  }
  return SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT)) == events.size();
}

// What a stand-in library recorded: its calls, each followed by ";".
std::string CallLog(HMODULE module) {
  using LogProc = const char*(__cdecl*)();
  auto log = reinterpret_cast<LogProc>(reinterpret_cast<void*>(GetProcAddress(module, "FixtureCallLog")));
  return log != nullptr ? std::string(log()) : std::string("<no FixtureCallLog>");
}

std::string StartHookEntry(HWND window) {
  char entry[64];
  std::snprintf(entry, sizeof(entry), "StartHook(%p);", static_cast<void*>(window));
  return entry;
}

class HookLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.Reset(CreateWindowExW(0, L"STATIC", L"hook library test", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleW(nullptr), nullptr));
    ASSERT_TRUE(window_);
  }
  void TearDown() override { library_.Unload(); }

  HookLoad LoadReal(int key, int modifiers) {
    return library_.Load(LibraryPath(L"Hidora.dll"), window_.Get(), key, modifiers);
  }

  UniqueWindow window_;
  CHookLibrary library_;
};

TEST_F(HookLibraryTest, RealLibraryReportsEachPressOnceAndAHeldKeyOnce) {
  ASSERT_EQ(LoadReal('A', 3), HookLoad::kPolling);
  EXPECT_FALSE(library_.Poll()) << "nothing pressed yet";

  for (int press = 1; press <= 2; ++press) {
    SCOPED_TRACE(::testing::Message() << "press " << press);
    ASSERT_TRUE(testing::PressCtrlShiftA());
    EXPECT_TRUE(PumpUntil([&] { return library_.Poll(); }));
    PumpFor(kQuietMs);
    EXPECT_FALSE(library_.Poll()) << "a press is reported once";
  }

  // A held key: auto-repeat sends more key-downs, polled in between, before the one key-up.
  ASSERT_TRUE(SendKeys({{VK_CONTROL, false}, {VK_SHIFT, false}, {'A', false}}));
  EXPECT_TRUE(PumpUntil([&] { return library_.Poll(); }));
  for (int repeat = 1; repeat <= 3; ++repeat) {
    ASSERT_TRUE(SendKeys({{'A', false}}));
    EXPECT_FALSE(PumpUntil([&] { return library_.Poll(); }, 100)) << "repeat " << repeat << " is no new press";
  }
  ASSERT_TRUE(SendKeys({{'A', true}, {VK_SHIFT, true}, {VK_CONTROL, true}}));
  EXPECT_FALSE(PumpUntil([&] { return library_.Poll(); }, 100)) << "nor is the release";
}

TEST_F(HookLibraryTest, ReportsExactlyTheWatchedChord) {
  struct Row {
    const char* what;
    int key, modifiers;  // given to SetHotKey (1 Shift, 2 Ctrl, 4 Alt)
    std::vector<unsigned short> held;
    unsigned short pressed;
    bool reported;
  };
  const Row rows[] = {
      {"Ctrl+Shift+A", 'A', 3, {VK_CONTROL, VK_SHIFT}, 'A', true},
      {"Ctrl+A lacks Shift", 'A', 3, {VK_CONTROL}, 'A', false},
      {"Ctrl+Shift+Alt+A has Alt too", 'A', 3, {VK_CONTROL, VK_SHIFT, VK_MENU}, 'A', false},
      {"Ctrl+Shift+B is another key", 'A', 3, {VK_CONTROL, VK_SHIFT}, 'B', false},
      {"a letter's second code (numpad 1 for A)", 'A', 3, {VK_CONTROL, VK_SHIFT}, VK_NUMPAD1, true},
      {"the extended-key bit is ignored", 'A', 3 | 8, {VK_CONTROL, VK_SHIFT}, 'A', true},
      {"Alt+F5", VK_F5, 4, {VK_MENU}, VK_F5, true},
      {"F5 alone lacks Alt", VK_F5, 4, {}, VK_F5, false},
      {"F12 without modifiers", VK_F12, 0, {}, VK_F12, true},
      {"Shift+F12 has Shift too", VK_F12, 0, {VK_SHIFT}, VK_F12, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_EQ(LoadReal(row.key, row.modifiers), HookLoad::kPolling);
    std::vector<std::pair<WORD, bool>> keys;
    for (unsigned short m : row.held) keys.push_back({m, false});
    keys.push_back({row.pressed, false});
    keys.push_back({row.pressed, true});
    for (auto m = row.held.rbegin(); m != row.held.rend(); ++m) keys.push_back({*m, true});
    ASSERT_TRUE(SendKeys(keys));
    EXPECT_EQ(PumpUntil([&] { return library_.Poll(); }, row.reported ? 5000 : kQuietMs), row.reported);
  }
}

TEST_F(HookLibraryTest, PressIsReportedWhileAnotherProgramHoldsTheChordAsAHotKey) {
  AutoCloseHandle ready(CreateEventW(nullptr, TRUE, FALSE, L"hidora_hook_test_holder_ready"));
  ChildProcess holder(L"hotkey_holder.exe", L"65 6 hidora_hook_test_holder_ready 20000");  // MOD_CONTROL|MOD_SHIFT
  ASSERT_TRUE(holder.Started());
  ASSERT_EQ(WaitForSingleObject(ready.Get(), 10000), WAIT_OBJECT_0) << "the holder did not register Ctrl+Shift+A";
  ASSERT_FALSE(RegisterHotKey(nullptr, 0xB001, MOD_CONTROL | MOD_SHIFT, 'A')) << "the chord must be taken";

  ASSERT_EQ(LoadReal('A', 3), HookLoad::kPolling);
  // Typed from a third program, as a user would, while this thread waits for messages.
  ChildProcess sender(L"key_sender.exe", L"65 3");
  ASSERT_TRUE(sender.Started());
  EXPECT_EQ(sender.WaitForExit(10000, /*pumpMessages=*/true), 0u);
  EXPECT_TRUE(PumpUntil([&] { return library_.Poll(); }));
  EXPECT_EQ(holder.WaitForExit(5000, /*pumpMessages=*/true), 0u) << "the holder's hot key arrived as well: nothing was swallowed";
}

// A window that counts the press messages posted to it.
UINT g_pushMessage = 0;
int g_pushesSeen = 0;
LRESULT CALLBACK CountingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == g_pushMessage && message != 0) {
    ++g_pushesSeen;
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

UniqueWindow CreateCountingWindow() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &CountingWindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"HookPushCounter";
  RegisterClassW(&windowClass);  // fails harmlessly when already registered
  return UniqueWindow(CreateWindowExW(0, L"HookPushCounter", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      GetModuleHandleW(nullptr), nullptr));
}

TEST_F(HookLibraryTest, RealLibraryPostsEachPressToTheGivenWindowAndKeepsNoneForThePoll) {
  g_pushMessage = RegisterWindowMessageW(L"Hidora hook library test press");
  ASSERT_NE(g_pushMessage, 0u);
  UniqueWindow counter = CreateCountingWindow();
  ASSERT_TRUE(counter);
  g_pushesSeen = 0;
  ASSERT_EQ(library_.Load(LibraryPath(L"Hidora.dll"), counter.Get(), 'A', 3, g_pushMessage), HookLoad::kPosting);

  for (int press = 1; press <= 2; ++press) {
    SCOPED_TRACE(::testing::Message() << "press " << press);
    ASSERT_TRUE(testing::PressCtrlShiftA());
    EXPECT_TRUE(PumpUntil([&] { return g_pushesSeen == press; }));
    PumpFor(kQuietMs);
    EXPECT_EQ(g_pushesSeen, press) << "one message per press";
    EXPECT_FALSE(library_.Poll()) << "a posted press is not reported a second time";
  }
  // Another chord posts nothing.
  ASSERT_TRUE(SendKeys({{VK_CONTROL, false}, {'A', false}, {'A', true}, {VK_CONTROL, true}}));
  PumpFor(kQuietMs);
  EXPECT_EQ(g_pushesSeen, 2);

  // Loaded again without a message (as by a caller that polls), it keeps the press for the poll.
  ASSERT_EQ(LoadReal('A', 3), HookLoad::kPolling);
  ASSERT_TRUE(testing::PressCtrlShiftA());
  EXPECT_TRUE(PumpUntil([&] { return library_.Poll(); }));
  EXPECT_EQ(g_pushesSeen, 2);
}

TEST_F(HookLibraryTest, ALibraryWithoutThePostingExportIsPolledAsBefore) {
  const UINT message = RegisterWindowMessageW(L"Hidora hook library test press");
  ASSERT_EQ(library_.Load(LibraryPath(L"hookfix_full.dll"), window_.Get(), 'A', 3, message), HookLoad::kPolling);
  EXPECT_EQ(CallLog(library_.Handle()), StartHookEntry(window_.Get()) + "SetHotKey(65,3);");
  EXPECT_TRUE(library_.Poll()) << "its IsPushHidora still answers";
  // Nor is a library that lacks SetHotKey told anything more.
  ASSERT_EQ(library_.Load(LibraryPath(L"hookfix_start_only.dll"), window_.Get(), 'A', 3, message), HookLoad::kStarted);
}

// Counts the key events that pass through this thread's hook chain.
int g_eventsSeen = 0;
LRESULT CALLBACK CountingHook(int code, WPARAM message, LPARAM data) {
  if (code == HC_ACTION) ++g_eventsSeen;
  return CallNextHookEx(nullptr, code, message, data);
}

// Counts access violations at addresses inside a module's former image. Wine
// calls a hook left behind by an unloaded library and swallows the fault in its
// user-callback dispatcher (the program lives on, the hook just does nothing),
// where Windows would end the program. A vectored handler sees the fault before
// any frame handler does, so the test catches it on both.
class FaultsInImage {
 public:
  explicit FaultsInImage(HMODULE module) {
    const auto* base = reinterpret_cast<const BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    begin_ = reinterpret_cast<ULONG_PTR>(base);
    end_ = begin_ + nt->OptionalHeader.SizeOfImage;
    count_ = 0;
    handler_ = AddVectoredExceptionHandler(1, &FaultsInImage::Handler);
  }
  ~FaultsInImage() {
    if (handler_ != nullptr) RemoveVectoredExceptionHandler(handler_);
  }
  FaultsInImage(const FaultsInImage&) = delete;
  FaultsInImage& operator=(const FaultsInImage&) = delete;

  bool Watching() const { return handler_ != nullptr; }
  LONG Count() const { return count_; }

 private:
  static LONG CALLBACK Handler(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    const auto at = reinterpret_cast<ULONG_PTR>(record->ExceptionAddress);
    if (record->ExceptionCode == EXCEPTION_ACCESS_VIOLATION && at >= begin_ && at < end_) {
      InterlockedIncrement(&count_);
    }
    return EXCEPTION_CONTINUE_SEARCH;
  }

  static inline ULONG_PTR begin_ = 0;
  static inline ULONG_PTR end_ = 0;
  static inline volatile LONG count_ = 0;
  PVOID handler_ = nullptr;
};

TEST_F(HookLibraryTest, KeysAfterUnloadDoNotReachTheUnmappedLibrary) {
  ASSERT_EQ(LoadReal('A', 3), HookLoad::kPolling);
  FaultsInImage faults(library_.Handle());
  ASSERT_TRUE(faults.Watching());
  library_.Unload();
  EXPECT_FALSE(library_.IsLoaded());
  EXPECT_EQ(library_.Handle(), nullptr);
  ASSERT_EQ(GetModuleHandleW(L"Hidora.dll"), nullptr) << "the library must really be unmapped";

  // A hook of our own, newer in the chain than anything the library left: it
  // passes each event on, so a hook left behind would be called after it.
  g_eventsSeen = 0;
  HHOOK counting = SetWindowsHookExW(WH_KEYBOARD_LL, CountingHook, GetModuleHandleW(nullptr), 0);
  ASSERT_NE(counting, nullptr);
  ASSERT_TRUE(testing::PressCtrlShiftA());
  EXPECT_TRUE(PumpUntil([] { return g_eventsSeen >= 6; }));
  UnhookWindowsHookEx(counting);
  EXPECT_EQ(faults.Count(), 0) << "a key event ran code of the unloaded library";
}

TEST_F(HookLibraryTest, MissingFileIsReportedAndNothingIsLoaded) {
  EXPECT_EQ(library_.Load(LibraryPath(L"no_such_hook.dll"), window_.Get(), 'A', 3), HookLoad::kMissing);
  EXPECT_FALSE(library_.IsLoaded());
  EXPECT_FALSE(library_.Poll());
  EXPECT_STREQ(kHookLibraryMissingTip, L"Can not find Hidora.dll, need it to start the super mode");
}

TEST_F(HookLibraryTest, LibrariesLackingExportsAreStartedAsFarAsTheyGo) {
  struct Row {
    const wchar_t* dll;
    HookLoad load;
    bool startCalled, hotKeySet, pollAnswers;
  };
  const Row rows[] = {
      {L"hookfix_start_only.dll", HookLoad::kStarted, true, false, false},
      {L"hookfix_no_start.dll", HookLoad::kStarted, false, false, true},
      {L"hookfix_no_poll.dll", HookLoad::kPolling, true, true, false},
      {L"hookfix_full.dll", HookLoad::kPolling, true, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.dll);
    ASSERT_EQ(library_.Load(LibraryPath(row.dll), window_.Get(), 'A', 3), row.load);
    ASSERT_TRUE(library_.IsLoaded());
    std::string expected = (row.startCalled ? StartHookEntry(window_.Get()) : "");
    if (row.hotKeySet) expected += "SetHotKey(65,3);";
    EXPECT_EQ(CallLog(library_.Handle()), expected) << "StartHook, then SetHotKey, with the caller's values";
    EXPECT_EQ(library_.Poll(), row.pollAnswers);
  }
}

TEST_F(HookLibraryTest, ReloadAndUnloadReleaseTheLibraryWithoutCallingIt) {
  const std::wstring full = LibraryPath(L"hookfix_full.dll");
  ASSERT_EQ(library_.Load(full, window_.Get(), 'A', 3), HookLoad::kPolling);
  // Our own reference keeps the first library mapped, so its record stays readable.
  ScopedLibrary first(LoadLibraryW(full.c_str()));
  ASSERT_TRUE(first);
  const std::string afterLoad = CallLog(first.Get());

  ASSERT_EQ(library_.Load(LibraryPath(L"hookfix_no_poll.dll"), window_.Get(), 'B', 1), HookLoad::kPolling);
  EXPECT_NE(library_.Handle(), first.Get());
  EXPECT_EQ(CallLog(first.Get()), afterLoad) << "the replaced library was not called on the way out";
  first.Reset();
  EXPECT_EQ(GetModuleHandleW(L"hookfix_full.dll"), nullptr) << "the loader let go of the replaced library";

  library_.Unload();
  EXPECT_EQ(GetModuleHandleW(L"hookfix_no_poll.dll"), nullptr);
  EXPECT_FALSE(library_.Poll());

  // The destructor keeps the library: the program never unloads it at exit.
  {
    CHookLibrary kept;
    ASSERT_EQ(kept.Load(full, window_.Get(), 'A', 3), HookLoad::kPolling);
  }
  HMODULE stillMapped = GetModuleHandleW(L"hookfix_full.dll");
  EXPECT_NE(stillMapped, nullptr);
  if (stillMapped != nullptr) FreeLibrary(stillMapped);
}

}  // namespace
}  // namespace hidora
