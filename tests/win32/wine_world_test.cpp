// The test world itself: a window manager is running, so hiding a top-level
// window is quick and the foreground follows SetForegroundWindow.
#include <windows.h>

#include <gtest/gtest.h>

namespace {

TEST(WineWorld, TopLevelWindowHidesAndTakesTheForeground) {
  HWND window = CreateWindowExW(0, L"STATIC", L"wine world probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                10, 10, 200, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  SetForegroundWindow(window);
  EXPECT_EQ(GetForegroundWindow(), window);
  ShowWindow(window, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(window));
  DestroyWindow(window);
}

}  // namespace
