// The skinned frame and the three small dialogs under real mouse input: frame
// buttons that need press and release on the same button, the drag band, the
// window's shape, the confirmation's close button, the about text.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "controls/bitmap_region_win32.h"
#include "dialogs/message_dialogs_win32.h"
#include "framework/handles.h"
#include "resources/resource.h"
#include "support/message_pump.h"
#include "support/mouse_input.h"
#include "support/window_search.h"

namespace hidora {
namespace {

using testing::ClientToScreenPoint;
using testing::MouseLeftDown;
using testing::MouseLeftUp;
using testing::MouseMoveTo;
using testing::PumpFor;
using testing::PumpUntil;

// A confirmation dialog that records what the frame asks of it instead of ending.
class RecordingConfirmDlg : public CConfirmDlg {
 public:
  int closeCommands = 0;
  int cancels = 0;
  int dragStarts = 0;

 protected:
  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) ++closeCommands;
    if (message == WM_NCLBUTTONDOWN && wParam == HTCAPTION) ++dragStarts;
    return CConfirmDlg::OnMessage(message, wParam, lParam);
  }
  void OnCancel() override { ++cancels; }
};

class SkinFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dialog.CreateModeless());
    hwnd = dialog.GetHwnd();
    SetWindowPos(hwnd, HWND_TOP, 200, 150, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(hwnd);
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(hwnd) && GetForegroundWindow() == hwnd; }));
    PumpFor(100);
  }
  void TearDown() override {
    MouseLeftUp();
    PumpFor(20);
  }

  // Moves the real cursor to a client point of the dialog and lets the
  // messages arrive.
  void MoveTo(int x, int y) {
    POINT pt = ClientToScreenPoint(hwnd, x, y);
    ASSERT_TRUE(MouseMoveTo(pt.x, pt.y));
    PumpFor(40);
  }
  void Down() {
    ASSERT_TRUE(MouseLeftDown());
    PumpFor(40);
  }
  void Up() {
    ASSERT_TRUE(MouseLeftUp());
    PumpFor(40);
  }
  POINT CloseCentre() {
    dialog.RecomputeFrameRects();
    const RECT& rc = dialog.closeButton.rc;
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  }

  RecordingConfirmDlg dialog;
  HWND hwnd = nullptr;
};

TEST_F(SkinFrameTest, TheWindowTakesThePicturesSizeAndItsCloseButtonPlace) {
  RECT window{};
  GetWindowRect(hwnd, &window);
  EXPECT_EQ(window.right - window.left, 276);
  EXPECT_EQ(window.bottom - window.top, 169);
  RECT client{};
  GetClientRect(hwnd, &client);
  EXPECT_EQ(client.right, 276) << "no non-client area is left";
  dialog.RecomputeFrameRects();
  EXPECT_EQ(dialog.closeButton.rc.right, 276 - 6);
  EXPECT_EQ(dialog.closeButton.rc.top, 1);
  EXPECT_EQ(dialog.closeButton.rc.right - dialog.closeButton.rc.left, 21);
  EXPECT_EQ(dialog.minButton.rc.right, 0) << "no minimise picture: no button";
  EXPECT_EQ(GetWindowLongW(hwnd, GWL_STYLE) & WS_CAPTION, 0);
}

TEST_F(SkinFrameTest, ACloseNeedsPressAndReleaseOnTheCloseButton) {
  POINT close = CloseCentre();
  // Pressed on it, moved off, released elsewhere: nothing.
  MoveTo(close.x, close.y);
  Down();
  MoveTo(100, 100);
  Up();
  EXPECT_EQ(dialog.closeCommands, 0);
  EXPECT_EQ(dialog.ptDown.x, 0) << "the press is forgotten at the release";

  // Pressed elsewhere, released on it: nothing.
  MoveTo(100, 100);
  Down();
  MoveTo(close.x, close.y);
  Up();
  EXPECT_EQ(dialog.closeCommands, 0);

  // Pressed and released on it: the close command, which a dialog takes as Cancel.
  MoveTo(close.x, close.y);
  Down();
  Up();
  EXPECT_EQ(dialog.closeCommands, 1);
  EXPECT_EQ(dialog.cancels, 1);
}

TEST_F(SkinFrameTest, OnlyAPlainLeftPressInTheTopBandArmsTheDrag) {
  struct Row {
    int x, y;
    bool ctrl;
    bool armed;
  } rows[] = {
      {60, 10, false, true},   // in the band
      {60, 29, false, true},   // last row of the band
      {60, 30, false, false},  // just below it
      {60, 10, true, false},   // Ctrl held: the flags are not exactly the left button
  };
  POINT close = CloseCentre();
  for (const Row& row : rows) {
    MoveTo(row.x, row.y);
    if (row.ctrl) {
      INPUT ctrl{};
      ctrl.type = INPUT_KEYBOARD;
      ctrl.ki.wVk = VK_CONTROL;
      SendInput(1, &ctrl, sizeof(ctrl));
    }
    Down();
    EXPECT_EQ(dialog.bDragArmed != 0, row.armed) << row.x << "," << row.y << " ctrl=" << row.ctrl;
    Up();
    if (row.ctrl) {
      INPUT ctrl{};
      ctrl.type = INPUT_KEYBOARD;
      ctrl.ki.wVk = VK_CONTROL;
      ctrl.ki.dwFlags = KEYEVENTF_KEYUP;
      SendInput(1, &ctrl, sizeof(ctrl));
      PumpFor(20);
    }
  }
  MoveTo(close.x, close.y);
  Down();
  EXPECT_EQ(dialog.bDragArmed, 0) << "not on a frame button";
  MoveTo(100, 100);
  Up();
}

TEST_F(SkinFrameTest, ADragMovesTheWindowAndPutsTheUsersDragSettingBack) {
  BOOL original = FALSE;
  SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &original, 0);
  SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, FALSE, nullptr, 0);

  // The setting as seen while the system's move loop runs. Wine hands the move
  // of a managed window to the X window manager, which follows the X pointer:
  // the hand is xdotool's, a real X pointer drag.
  std::atomic<int> seenDuringDrag{-1};
  RECT before{};
  GetWindowRect(hwnd, &before);
  POINT start = ClientToScreenPoint(hwnd, 80, 12);
  ASSERT_TRUE(testing::RunUnixTool(L"/usr/bin/xdotool mousemove " + std::to_wstring(start.x) + L" " +
                                   std::to_wstring(start.y)));
  PumpFor(100);
  std::thread hand([&] {
    testing::RunUnixTool(L"/usr/bin/xdotool mousedown 1");
    for (int i = 1; i <= 10; ++i) {
      testing::RunUnixTool(L"/usr/bin/xdotool mousemove " + std::to_wstring(start.x + i * 6) + L" " +
                           std::to_wstring(start.y + i * 4));
    }
    BOOL during = FALSE;
    SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &during, 0);
    seenDuringDrag = during ? 1 : 0;
    testing::RunUnixTool(L"/usr/bin/xdotool mouseup 1");
  });
  PumpUntil([&] { return seenDuringDrag >= 0; }, 10000);
  hand.join();
  PumpFor(200);

  BOOL after = TRUE;
  SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &after, 0);
  SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, static_cast<UINT>(original), nullptr, 0);
  EXPECT_EQ(dialog.dragStarts, 1) << "one move loop for one press";
  EXPECT_FALSE(after) << "the user's own setting is back after the drag";
  EXPECT_EQ(seenDuringDrag, 1) << "window contents are shown while dragging";
  RECT moved{};
  GetWindowRect(hwnd, &moved);
  EXPECT_GT(moved.left, before.left) << "the window followed the cursor";
}

TEST_F(SkinFrameTest, TheWindowShapeLeavesOutTheMagentaOfItsPicture) {
  ScopedRegion region(CreateRectRgn(0, 0, 0, 0));
  ASSERT_NE(GetWindowRgn(hwnd, region.Get()), ERROR);
  ScopedBitmap picture = LoadBitmapResource(IDB_CONFIRM_BACKGROUND);
  ScopedMemoryDc dc(CreateCompatibleDC(nullptr));
  ScopedSelectObject select(dc.Get(), picture.Get());
  int cut = 0, kept = 0, mismatches = 0;
  for (int y = 0; y < 169; ++y) {
    for (int x = 0; x < 276; ++x) {
      bool magenta = GetPixel(dc.Get(), x, y) == RGB(255, 0, 255);
      bool inside = PtInRegion(region.Get(), x, y) != FALSE;
      (magenta ? cut : kept)++;
      if (magenta == inside) ++mismatches;
    }
  }
  EXPECT_GT(cut, 4) << "the picture has cut-out corners";
  EXPECT_EQ(mismatches, 0);
  EXPECT_FALSE(PtInRegion(region.Get(), 0, 0)) << "top-left corner is rounded off";
  EXPECT_TRUE(PtInRegion(region.Get(), 138, 84));
}

// A picture made here: magenta corners are cut, a near-magenta pixel is kept, and
// a picture with more than one batch of runs is whole.
TEST(BitmapRegion, CutsExactMagentaOnlyAcrossBatches) {
  constexpr int kWidth = 64, kHeight = 100;
  ScopedGetDc screen(nullptr);
  ScopedBitmap picture(CreateCompatibleBitmap(screen.Get(), kWidth, kHeight));
  {
    ScopedMemoryDc dc(CreateCompatibleDC(screen.Get()));
    ScopedSelectObject select(dc.Get(), picture.Get());
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // Every other pixel magenta: 32 runs a row, 3,200 in all (two batches).
        SetPixel(dc.Get(), x, y, (x % 2) ? RGB(255, 0, 255) : RGB(38, 77, 77));
      }
    }
    SetPixel(dc.Get(), 1, 0, RGB(255, 0, 254));
  }
  ScopedRegion region(BuildRegionFromBitmap(picture.Get()));
  ASSERT_TRUE(region);
  EXPECT_TRUE(PtInRegion(region.Get(), 0, 0));
  EXPECT_TRUE(PtInRegion(region.Get(), 1, 0)) << "RGB(255, 0, 254) belongs to the window";
  EXPECT_FALSE(PtInRegion(region.Get(), 3, 0));
  EXPECT_TRUE(PtInRegion(region.Get(), 62, 99)) << "the last batch is there";
  EXPECT_FALSE(PtInRegion(region.Get(), 63, 99));
  EXPECT_EQ(BuildRegionFromBitmap(nullptr), nullptr);
}

// Clicks the close button of the first dialog titled "Dialog" of this thread.
void ClickCloseButtonOfDialog(DWORD thread, int rightOffset, int topOffset) {
  HWND box = nullptr;
  if (!testing::WaitUntil([&] { return (box = testing::FindThreadDialog(thread, L"Dialog")) != nullptr; })) return;
  Sleep(200);
  RECT rc{};
  GetWindowRect(box, &rc);
  int x = rc.right - rightOffset - 10;
  int y = rc.top + topOffset + 8;
  MouseMoveTo(x, y);
  Sleep(50);
  MouseLeftDown();
  Sleep(50);
  MouseLeftUp();
}

TEST(SmallDialogs, TheConfirmationsCloseButtonCountsAsCancel) {
  CConfirmDlg confirm;
  confirm.strMessage = L"Do you want to quit?";
  DWORD thread = GetCurrentThreadId();
  std::thread hand([&] { ClickCloseButtonOfDialog(thread, 6, 1); });
  INT_PTR result = confirm.DoModal();
  hand.join();
  EXPECT_EQ(result, IDCANCEL);
}

TEST(SmallDialogs, TheConfirmationsOkAndTheTipsText) {
  CConfirmDlg confirm;
  confirm.strMessage = L"Do you want to quit?If you just want to hide the Hidora itself, press Ctrl + Shift + Z.";
  ASSERT_TRUE(confirm.CreateModeless());
  EXPECT_EQ(testing::TextOf(confirm.GetItem(IDC_MESSAGE_TEXT)), confirm.strMessage);
  RECT ok{};
  GetWindowRect(confirm.GetItem(IDOK), &ok);
  EXPECT_EQ(ok.right - ok.left, 69) << "buttons take their picture's size";
  EXPECT_EQ(ok.bottom - ok.top, 23);

  CTipDlg tip;
  tip.strMessage = L"请先关联程序";
  ASSERT_TRUE(tip.CreateModeless());
  EXPECT_EQ(testing::TextOf(tip.GetItem(IDC_MESSAGE_TEXT)), L"请先关联程序");
}

TEST(SmallDialogs, TheAboutDialogShowsTheVersion) {
  CAboutDlg about;
  ASSERT_TRUE(about.CreateModeless());
  EXPECT_EQ(testing::TextOf(about.GetItem(IDC_VERSION_TEXT)), L"Vrel Hidora 2.00");
  RECT window{};
  GetWindowRect(about.GetHwnd(), &window);
  EXPECT_EQ(window.right - window.left, 276);
}

}  // namespace
}  // namespace hidora
