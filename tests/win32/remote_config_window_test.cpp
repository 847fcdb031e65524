// The main window in this process against a loopback server in this process:
// the hand-over of the online document when the worker says it has finished (the version line, the
// download link, the ticker's items) and every way an address from the
// document can reach the shell.
#include <winsock2.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/hidora_dlg_win32.h"
#include "controls/web_link_win32.h"
#include "resources/resource.h"
#include "support/fixture_process.h"
#include "support/message_pump.h"
#include "support/window_search.h"
#include "tests/shared/loopback_http_server.h"

namespace hidora {
namespace {

using testing::HttpResponse;
using testing::LoopbackHttpServer;
using testing::PumpFor;
using testing::PumpUntil;
using testing::Reply;
using testing::TextOf;

// Every address handed to the shell-open hook, in call order; SetUp clears it, so each test sees
// only its own opens.
std::vector<std::wstring> g_opened;
void RecordOpen(const std::wstring& address, HWND, int) { g_opened.push_back(address); }

// Wraps the children in the root element behind an XML declaration, e.g.
// Document("<version>200</version>") gives the declaration followed by
// "<config><version>200</version></config>".
std::string Document(const std::string& children) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><config>" + children + "</config>";
}

// GetWindowRect gives screen coordinates; MapWindowPoints with a count of 2 treats the RECT as its
// top-left and bottom-right points and moves both into the parent's client area.
RECT ClientRectIn(HWND parent, HWND child) {
  RECT rc{};
  GetWindowRect(child, &rc);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rc), 2);
  return rc;
}

// SetUp starts Winsock before any server exists and replaces the shell-open hook with RecordOpen,
// so nothing is really launched; TearDown undoes each step.
class RemoteConfigWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(WSAStartup(MAKEWORD(1, 1), &winsock_), 0);
    g_opened.clear();
    // Installed before any window opens, so even the first hand-over's addresses go to g_opened.
    SetShellOpenForTesting(&RecordOpen);
    // The window's config.ini beside this program: none, the defaults.
    configPath_ = testing::ExecutableFolder() + L"config.ini";
    // No config.ini, so the window starts from its defaults.
    DeleteFileW(configPath_.c_str());
  }
  void TearDown() override {
    // The window is destroyed while the recording hook is still in place and before Winsock is
    // cleaned up.
    if (main_ && main_->GetHwnd()) DestroyWindow(main_->GetHwnd());
    main_.reset();
    // An empty value removes the variable, so a later test never inherits this test's server.
    _putenv("HIDORA_SERVER=");
    SetShellOpenForTesting(nullptr);
    DeleteFileW(configPath_.c_str());
    WSACleanup();
  }

  // Starts the window against the server; pauseMs between the worker's attempts.
  void Open(const std::string& authority, unsigned pauseMs = 20000) {
    // Set before the dialog is built, so its worker fetches from the test's server; pauseMs is set
    // before CreateModeless starts that worker.
    _putenv(("HIDORA_SERVER=" + authority).c_str());
    main_ = std::make_unique<CHidoraDlg>(L"test");
    main_->remotePorts.pauseMs = pauseMs;
    ASSERT_TRUE(main_->CreateModeless());
  }
  HWND Main() const { return main_->GetHwnd(); }
  std::wstring VersionText() const { return TextOf(GetDlgItem(Main(), IDC_VERSION_TEXT)); }
  // Timer 1 still runs when there is one to kill (and then it is gone).
  bool RemoteTimerRuns() const { return KillTimer(Main(), 1) != FALSE; }

  std::unique_ptr<CHidoraDlg> main_;

 private:
  WSADATA winsock_{};
  std::wstring configPath_;
};

TEST_F(RemoteConfigWindowTest, ANewerVersionMovesTheLineAndBringsTheDownloadLink) {
  LoopbackHttpServer server([](int) {
    return Reply(HttpResponse(Document("<version>201</version><downurl>http://127.0.0.1/Hidora-2.01.zip</downurl>"
                                       "<scrolltext>News~http://127.0.0.1/news;Tips;;</scrolltext>")));
  });
  ASSERT_TRUE(server.Ok());
  Open(server.Authority());
  const std::wstring latest = L"Your version:2.00, The latest version:2.01";
  ASSERT_TRUE(PumpUntil([&] { return VersionText() == latest; }, 10000)) << ::testing::PrintToString(VersionText());

  // The notice is read whole: one line, under the hot-key text, left of its link.
  HWND versionLine = GetDlgItem(Main(), IDC_VERSION_TEXT);
  const RECT line = ClientRectIn(Main(), versionLine);
  const RECT keys = ClientRectIn(Main(), GetDlgItem(Main(), 1004));
  EXPECT_GE(line.top, keys.bottom) << "clear of the hot-key text";
  SIZE extent{};
  {
    // The extent is measured in the control's own font, selected into its DC; the DC's default
    // font would give another width. The old font is put back before the DC is released.
    HDC dc = GetDC(versionLine);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(versionLine, WM_GETFONT, 0, 0)));
    GetTextExtentPoint32W(dc, latest.c_str(), static_cast<int>(latest.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(versionLine, dc);
  }
  EXPECT_LE(extent.cx, line.right - line.left) << "the whole text fits on the line";

  HWND link = main_->linkDownload.GetHwnd();
  ASSERT_NE(link, nullptr);
  EXPECT_TRUE(IsWindowVisible(link));
  const RECT place = ClientRectIn(Main(), link);
  EXPECT_GE(place.left, line.right) << "the link stands right of the line";
  EXPECT_LE(place.right, 341);
  EXPECT_EQ(main_->linkDownload.strText, L"download");
  EXPECT_EQ(main_->linkDownload.strUrl, L"http://127.0.0.1/Hidora-2.01.zip");

  // Every item, the empty one too, and the ticker started with the first.
  ASSERT_EQ(main_->scrollText.items.size(), 3u);
  // "News" keeps the address that followed its "~".
  EXPECT_EQ(main_->scrollText.items[0]->strUrl, L"http://127.0.0.1/news");
  EXPECT_EQ(main_->scrollText.items[2]->strText, L"");
  EXPECT_EQ(main_->scrollText.pCurrent, main_->scrollText.items[0].get());
  EXPECT_FALSE(RemoteTimerRuns()) << "the hand-over runs once";
}

TEST_F(RemoteConfigWindowTest, NoNewerVersionKeepsTheLineInPlaceWithoutALink) {
  // Version 200 is no newer than 2.00, so the short line stays at its place and no link is made.
  LoopbackHttpServer server([](int) { return Reply(HttpResponse(Document("<version>200</version><scrolltext>A</scrolltext>"))); });
  ASSERT_TRUE(server.Ok());
  Open(server.Authority());
  ASSERT_TRUE(PumpUntil([&] { return VersionText() == L"Version:2.00"; }, 10000));
  EXPECT_EQ(ClientRectIn(Main(), GetDlgItem(Main(), IDC_VERSION_TEXT)).left, 240);
  EXPECT_EQ(main_->linkDownload.GetHwnd(), nullptr);
  EXPECT_TRUE(main_->scrollText.items.empty()) << "a value without \";\" has no items";
  EXPECT_EQ(main_->scrollText.pCurrent, nullptr) << "and the ticker does not start";
}

TEST_F(RemoteConfigWindowTest, OnlyWebAddressesFromTheDocumentReachTheShell) {
  LoopbackHttpServer server([](int) {
    return Reply(HttpResponse(
        Document("<version>201</version><downurl>file:///C:/windows/system32/calc.exe</downurl>"
                 "<adurl>calc.exe</adurl><scrolltext>Run~C:\\windows\\notepad.exe;Site~https://127.0.0.1/;</scrolltext>")));
  });
  ASSERT_TRUE(server.Ok());
  Open(server.Authority());
  // The link window appears only once the document has been handed over.
  ASSERT_TRUE(PumpUntil([&] { return main_->linkDownload.GetHwnd() != nullptr; }, 10000));
  PumpFor(100);  // painted: the link knows where its text is
  CXScrollTextWnd& ticker = main_->scrollText;
  const auto clickCurrentItem = [&] {
    const RECT& rc = ticker.pCurrent->rc;
    // The clicks go straight to the ticker at the centre of the current item's rectangle, so they
    // depend neither on the real mouse nor on how far the ticker has scrolled.
    SendMessageW(ticker.GetHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
    SendMessageW(ticker.GetHwnd(), WM_LBUTTONUP, 0, MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
  };
  const RECT text = main_->linkDownload.rcText;
  const LPARAM onText = MAKELPARAM((text.left + text.right) / 2, (text.top + text.bottom) / 2);

  // The download address is a file: URL, so this click must open nothing.
  SendMessageW(main_->linkDownload.GetHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, onText);
  SendMessageW(main_->linkDownload.GetHwnd(), WM_LBUTTONUP, 0, onText);
  clickCurrentItem();  // "Run": a program path
  EXPECT_TRUE(g_opened.empty()) << ::testing::PrintToString(g_opened);

  // "Site" in the place of "Run", as if the ticker had moved on.
  ticker.items[1]->rc = ticker.pCurrent->rc;
  ticker.pCurrent = ticker.items[1].get();
  clickCurrentItem();
  SendMessageW(Main(), WM_COMMAND, MAKEWPARAM(IDC_HOMEPAGE_BUTTON, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(Main(), IDC_HOMEPAGE_BUTTON)));
  // The Homepage address is built from the server's authority, port included.
  const std::wstring home = L"http://127.0.0.1:" + std::to_wstring(server.Port()) + L"/index.html";
  EXPECT_EQ(g_opened, (std::vector<std::wstring>{L"https://127.0.0.1/", home}))
      << "the web address opens, and the Homepage follows the server";
}

TEST_F(RemoteConfigWindowTest, NothingPollsTheWorkerAndNothingShowsWhenItGivesUp) {
  // No server listens on a closed port, and with no pause between attempts the worker gives up
  // quickly.
  Open("127.0.0.1:" + std::to_string(testing::ClosedLoopbackPort()), 0);
  // Checked at once after creation: the end is posted by the worker, not polled.
  EXPECT_FALSE(RemoteTimerRuns()) << "the worker posts its end: no timer waits for it";
  // Finished is the state the worker shares with the window; the extra pump lets its posted end be
  // handled.
  ASSERT_TRUE(PumpUntil([&] { return main_->remoteShare->Finished(); }, 20000));
  PumpFor(100);
  EXPECT_FALSE(RemoteTimerRuns());
  EXPECT_EQ(VersionText(), L"") << "nothing arrived, nothing shown";
  EXPECT_TRUE(main_->scrollText.items.empty());
}

}  // namespace
}  // namespace hidora
