// The skinned controls under real mouse input, on a real skinned dialog: the
// push button's hover, the check box's box-only toggle, the link that opens only
// web addresses, the ticker that pauses on a link.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "controls/skin_colours_win32.h"
#include "controls/web_link_win32.h"
#include "controls/x_href_ctrl_win32.h"
#include "controls/x_scroll_text_wnd_win32.h"
#include "dialogs/message_dialogs_win32.h"
#include "resources/resource.h"
#include "support/message_pump.h"
#include "support/mouse_input.h"

namespace hidora {
namespace {

using testing::ClientToScreenPoint;
using testing::MouseLeftDown;
using testing::MouseLeftUp;
using testing::MouseMoveTo;
using testing::PumpFor;
using testing::PumpUntil;

// Child id for the check box created at run time; HostDlg::OnCommand picks out the box's
// notifications by this id.
constexpr int kCheckBoxId = 2001;

// Every address a control asks the shell to open; SetUp clears it and routes shell opens to
// RecordOpen, so nothing is really launched.
std::vector<std::wstring> g_opened;
// Matches the signature of the shell-open hook; only the address is kept, and the window and show
// arguments are ignored.
void RecordOpen(const std::wstring& address, HWND, int) { g_opened.push_back(address); }

// A tip dialog that also records the commands of controls added at run time.
class HostDlg : public CTipDlg {
 public:
  // The check box's notification codes, in the order they arrive.
  std::vector<int> commands;

 protected:
  // Only the check box's id is taken and reported as handled; every other command goes on to
  // CTipDlg.
  bool OnCommand(int id, int notifyCode, HWND control) override {
    if (id == kCheckBoxId) {
      commands.push_back(notifyCode);
      return true;
    }
    return CTipDlg::OnCommand(id, notifyCode, control);
  }
  // Overridden with an empty body, so an OK has no effect on the host.
  void OnOK() override {}
};

class SkinControlsTest : public ::testing::Test {
 protected:
  // The hook is installed before the dialog exists. The dialog must be visible and in the
  // foreground before any real input is sent, or the clicks go to another window.
  void SetUp() override {
    g_opened.clear();
    SetShellOpenForTesting(&RecordOpen);
    host.strMessage = L"Controls";
    ASSERT_TRUE(host.CreateModeless());
    hwnd = host.GetHwnd();
    SetWindowPos(hwnd, HWND_TOP, 250, 200, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(hwnd);
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(hwnd) && GetForegroundWindow() == hwnd; }));
  }
  // The button is released first, so a failed test does not leave the mouse held down for the next
  // one; only then is the hook removed.
  void TearDown() override {
    MouseLeftUp();
    PumpFor(20);
    SetShellOpenForTesting(nullptr);
  }
  // A check box at (20, 40), 150 x 20, skinned with the program's pictures.
  HWND MakeCheckBox(const wchar_t* text, CXCheckBox& check) {
    // BS_CHECKBOX rather than BS_AUTOCHECKBOX, so Windows never toggles the state itself; any
    // toggle comes from CXCheckBox.
    HWND box = CreateWindowExW(0, L"BUTTON", text, WS_CHILD | WS_VISIBLE | BS_CHECKBOX, 20, 40, 150, 20, hwnd,
                               reinterpret_cast<HMENU>(kCheckBoxId), GetModuleHandleW(nullptr), nullptr);
    // Yields nullptr if either creation or Attach fails, and callers assert on that.
    if (box == nullptr || !check.Attach(box)) return nullptr;
    check.bitmaps[0] = LoadBitmapResource(IDB_CHECK_OFF);
    check.bitmaps[1] = LoadBitmapResource(IDB_CHECK_ON);
    // The panel colour is also the background that the disabled picture is blended towards.
    check.crBack = kDialogPanel;
    return box;
  }
  void MoveTo(int x, int y) {
    POINT pt = ClientToScreenPoint(hwnd, x, y);
    ASSERT_TRUE(MouseMoveTo(pt.x, pt.y));
    PumpFor(40);
  }
  // A real press and release at a client point, with pumps in between so that each message arrives
  // on its own.
  void Click(int x, int y) {
    MoveTo(x, y);
    ASSERT_TRUE(MouseLeftDown());
    PumpFor(30);
    ASSERT_TRUE(MouseLeftUp());
    PumpFor(40);
  }

  HostDlg host;
  HWND hwnd = nullptr;
};

// The press begins at (20, 60), away from OK; moving onto OK with the button held must not light
// it, while a later move with the button up must.
TEST_F(SkinControlsTest, HoverLightsOnlyWhenThePressDidNotStartElsewhere) {
  RECT ok{};
  GetWindowRect(host.GetItem(IDOK), &ok);
  MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&ok), 2);
  // The centre of OK in client coordinates, taken after MapWindowPoints converts its screen
  // rectangle.
  const int okX = (ok.left + ok.right) / 2, okY = (ok.top + ok.bottom) / 2;

  MoveTo(20, 60);
  ASSERT_TRUE(MouseLeftDown());
  PumpFor(30);
  MoveTo(okX, okY);
  MoveTo(okX + 2, okY);
  EXPECT_EQ(host.btnOK.bHover, 0) << "held down outside, then moved on";
  ASSERT_TRUE(MouseLeftUp());
  PumpFor(30);

  MoveTo(okX, okY);
  MoveTo(okX + 1, okY);
  EXPECT_EQ(host.btnOK.bHover, 1);
  MoveTo(20, 60);
  // bHover is cleared by the leave notification, which can arrive some time after the pointer
  // goes, so the test waits up to a second.
  EXPECT_TRUE(PumpUntil([&] { return host.btnOK.bHover == 0; }, 1000)) << "the leave clears it";
}

// A click on the text at x = 110 notifies but leaves bChecked at 0, while clicks on the box at x =
// 26 toggle it.
TEST_F(SkinControlsTest, ACheckBoxTogglesOnItsBoxAndOnlyNotifiesOnItsText) {
  CXCheckBox check;
  ASSERT_NE(MakeCheckBox(L"Remember me", check), nullptr);
  ASSERT_TRUE(check.bitmaps[0]) << "the check box pictures are resources";
  check.Invalidate();
  PumpFor(30);

  Click(20 + 90, 40 + 10);  // on the text
  EXPECT_EQ(check.bChecked, 0);
  EXPECT_EQ(host.commands, std::vector<int>{BN_CLICKED}) << "the dialog still hears the click";

  Click(20 + 6, 40 + 10);  // on the box (12 x 12 at y = 4)
  EXPECT_EQ(check.bChecked, 1);
  Click(20 + 6, 40 + 10);
  EXPECT_EQ(check.bChecked, 0);
  // One notification per click: the click on the text plus the two clicks on the box.
  EXPECT_EQ(host.commands.size(), 3u);
}

// The control's picture as it paints itself, read back pixel by pixel.
std::vector<COLORREF> PaintedPixels(HWND control, int width, int height) {
  // The memory DC and bitmap are made compatible with the control's screen DC, so colours come
  // back in the screen's format; the scoped holders release them in reverse order.
  ScopedGetDc screen(control);
  ScopedMemoryDc dc(CreateCompatibleDC(screen.Get()));
  ScopedBitmap picture(CreateCompatibleBitmap(screen.Get(), width, height));
  ScopedSelectObject select(dc.Get(), picture.Get());
  SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.Get()), PRF_CLIENT);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.push_back(GetPixel(dc.Get(), x, y));
  }
  return pixels;
}

TEST_F(SkinControlsTest, ADisabledCheckBoxIsDrawnAtHalfContrastAndCannotBeToggled) {
  CXCheckBox check;
  HWND box = MakeCheckBox(L"Hide tray icon", check);
  ASSERT_NE(box, nullptr);
  // White text on a checked box gives enough contrast that the blend shows on many pixels.
  check.crText = RGB(255, 255, 255);
  check.bChecked = 1;
  const std::vector<COLORREF> enabled = PaintedPixels(box, 150, 20);
  EnableWindow(box, FALSE);
  PumpFor(30);
  const std::vector<COLORREF> disabled = PaintedPixels(box, 150, 20);
  ASSERT_EQ(enabled.size(), disabled.size());

  // Every pixel halfway between its enabled colour and the panel (the blend
  // rounds), so the box, its tick and the text all keep half their contrast.
  int drawn = 0, offHalfway = 0;
  // Integer midpoint: a channel of 255 over a panel channel of 40 gives 147, and the tolerance of
  // 2 below allows for rounding.
  auto halfway = [](int value, int back) { return (value + back) / 2; };
  for (std::size_t i = 0; i < enabled.size(); ++i) {
    const COLORREF on = enabled[i], off = disabled[i];
    const int channels[3][3] = {{GetRValue(on), GetRValue(off), GetRValue(kDialogPanel)},
                                {GetGValue(on), GetGValue(off), GetGValue(kDialogPanel)},
                                {GetBValue(on), GetBValue(off), GetBValue(kDialogPanel)}};
    bool differs = false, wrong = false;
    for (const auto& c : channels) {
      // A pixel counts as drawn if any channel is more than 60 from the panel while enabled, and
      // as wrong if any disabled channel is more than 2 from the midpoint.
      differs = differs || std::abs(c[0] - c[2]) > 60;
      wrong = wrong || std::abs(c[1] - halfway(c[0], c[2])) > 2;
    }
    drawn += differs ? 1 : 0;
    offHalfway += wrong ? 1 : 0;
  }
  // Requiring more than 20 drawn pixels keeps the check from passing on a blank picture, where
  // every pixel already equals the panel.
  EXPECT_GT(drawn, 20) << "the enabled box and text stand out from the panel";
  EXPECT_EQ(offHalfway, 0);

  // A disabled window receives no mouse input, so neither the state nor the notifications change.
  Click(20 + 6, 40 + 10);  // on the box
  EXPECT_EQ(check.bChecked, 1) << "a disabled box keeps its state";
  EXPECT_TRUE(host.commands.empty());
  // BM_GETCHECK reports the skinned state, so tools that query the button see the tick that is
  // painted.
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED) << "automation reads what is drawn";
}

// A file: address is refused outright; a web address opens only when the click lands on the text,
// not at x = 25 beside it.
TEST_F(SkinControlsTest, TheLinkOpensOnlyWebAddressesAndOnlyFromItsText) {
  CXHrefCtrl link;
  ASSERT_TRUE(link.CreateLink(hwnd, RECT{20, 100, 220, 120}));
  link.crBack = kDialogPanel;
  link.SetText(L"download");
  link.SetUrl(L"file:///C:/windows/system32/calc.exe");
  link.Invalidate();
  PumpFor(30);
  const int centreX = 120, centreY = 110;

  Click(centreX, centreY);
  EXPECT_TRUE(g_opened.empty()) << "a file address is never handed to the shell";

  link.SetUrl(L"http://example.org/hidora/");
  Click(25, centreY);  // inside the control, beside the text
  EXPECT_TRUE(g_opened.empty());
  Click(centreX, centreY);
  EXPECT_EQ(g_opened, std::vector<std::wstring>{L"http://example.org/hidora/"});

  // The text box is centred and the underline spans it.
  EXPECT_GT(link.rcText.left, 20 - 20);
  // A sum of 200 means the text rectangle sits symmetrically inside the 200-wide control, for
  // example from 70 to 130.
  EXPECT_EQ(link.rcText.left + link.rcText.right, 200) << "centred in a 200-pixel control";
}

TEST_F(SkinControlsTest, TheTickerScrollsPausesOnALinkAndOpensIt) {
  CXScrollTextWnd ticker;
  // The ticker spans client x from 5 to 271, so it is 266 wide, and that width is where a new
  // item's rc.left starts.
  ASSERT_TRUE(ticker.CreateTicker(hwnd, RECT{5, 100, 271, 122}));
  // A 10 ms step keeps the scrolling fast enough for the timeouts below.
  ticker.nStepInterval = 10;
  ticker.crBack1 = ticker.crBack2 = kDialogPanel;
  ticker.AddItem(L"News", L"http://example.org/news");
  ticker.AddItem(L"Plain");
  ticker.StartScroll();
  ASSERT_NE(ticker.pCurrent, nullptr);
  EXPECT_EQ(ticker.pCurrent->rc.left, 266) << "enters at the right edge";

  // Wait until the linked item is well inside, then rest the cursor on it.
  MoveTo(5, 60);
  ASSERT_TRUE(PumpUntil([&] { return ticker.pCurrent->rc.left < 150; }));
  RECT rc = ticker.pCurrent->rc;
  // rc is in the ticker's own coordinates; adding 5 converts it to the dialog's client x, and y =
  // 111 is the middle of the 100 to 122 strip.
  MoveTo(5 + (rc.left + rc.right) / 2 - 3, 111);
  PumpFor(30);
  // The position is read after the hover has settled; 200 ms later it must be unchanged.
  int pausedAt = ticker.pCurrent->rc.left;
  PumpFor(200);
  EXPECT_EQ(ticker.pCurrent->rc.left, pausedAt) << "a linked item waits under the cursor";

  ASSERT_TRUE(MouseLeftDown());
  PumpFor(30);
  ASSERT_TRUE(MouseLeftUp());
  PumpFor(30);
  EXPECT_EQ(g_opened, std::vector<std::wstring>{L"http://example.org/news"});

  // Moving the pointer away lets the scrolling resume, which shows as rc.left falling below the
  // paused position.
  MoveTo(5, 60);
  EXPECT_TRUE(PumpUntil([&] { return ticker.pCurrent->rc.left < pausedAt; }, 1000)) << "and moves on";
  // Then the plain item follows and does not stop under the cursor.
  ASSERT_TRUE(PumpUntil([&] { return ticker.pCurrent->strText == L"Plain"; }, 10000));
}

}  // namespace
}  // namespace hidora
