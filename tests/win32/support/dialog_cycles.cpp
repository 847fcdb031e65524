#include "support/dialog_cycles.h"

#include <windows.h>

#include "controls/x_href_ctrl_win32.h"
#include "controls/x_scroll_text_wnd_win32.h"
#include "dialogs/message_dialogs_win32.h"
#include "support/message_pump.h"

namespace hidora::testing {
namespace {

// Everything a short visit does to a dialog: painted, the cursor over the close
// button and over OK (redraws, leave tracking, the tooltip's relay), then closed.
void Visit(CSmallSkinnedDlg& dialog) {
  if (!dialog.CreateModeless()) return;
  HWND hwnd = dialog.GetHwnd();
  SetWindowPos(hwnd, HWND_TOP, 60, 60, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  dialog.RecomputeFrameRects();
  const RECT& close = dialog.closeButton.rc;
  SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM((close.left + close.right) / 2, (close.top + close.bottom) / 2));
  SendMessageW(hwnd, WM_MOUSELEAVE, 0, 0);
  dialog.btnOK.SetToolTipText(L"OK");
  SendMessageW(dialog.btnOK.GetHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  SendMessageW(dialog.btnOK.GetHwnd(), WM_MOUSELEAVE, 0, 0);
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  PumpPending();
  DestroyWindow(hwnd);
  PumpPending();
}

// Wine answers GetGuiResources with 0. Its GDI handles carry the table index in
// their low word and a generation in the high word, and a handle whose high
// word is zero matches its entry whatever the generation: asking the type of
// every index counts the objects in use (stock objects included, a constant).
unsigned long CountGdiTableEntries() {
  unsigned long used = 0;
  for (ULONG_PTR index = 0x20; index < 0x10000; ++index) {
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(index))) ++used;
  }
  return used;
}

BOOL CALLBACK CountChild(HWND, LPARAM counter) {
  ++*reinterpret_cast<unsigned long*>(counter);
  return TRUE;
}

BOOL CALLBACK CountOwnWindow(HWND window, LPARAM counter) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != GetCurrentProcessId()) return TRUE;
  ++*reinterpret_cast<unsigned long*>(counter);
  EnumChildWindows(window, &CountChild, counter);
  return TRUE;
}

// The windows of this process, the USER objects a leaking control would leave.
unsigned long CountOwnWindows() {
  unsigned long count = 0;
  EnumWindows(&CountOwnWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

}  // namespace

GuiObjectCounts CurrentGuiObjectCounts() {
  HANDLE self = GetCurrentProcess();
  GuiObjectCounts counts{GetGuiResources(self, GR_GDIOBJECTS), GetGuiResources(self, GR_USEROBJECTS)};
  if (counts.gdi == 0) {
    counts.gdi = CountGdiTableEntries();
    counts.source = "GDI handle indexes, own windows";
  }
  if (counts.user == 0) counts.user = CountOwnWindows();
  return counts;
}


void CycleSkinnedDialogs(int times) {
  for (int i = 0; i < times; ++i) {
    {
      CConfirmDlg confirm;
      confirm.strMessage = L"Do you want to quit?";
      Visit(confirm);
    }
    {
      CTipDlg tip;
      tip.strMessage = L"请先关联程序";
      Visit(tip);
    }
    {
      CAboutDlg about;
      Visit(about);
    }
    {
      // The link and the ticker on a dialog of their own.
      CTipDlg host;
      if (!host.CreateModeless()) continue;
      CXHrefCtrl link;
      link.CreateLink(host.GetHwnd(), RECT{10, 100, 200, 120});
      link.SetText(L"download");
      CXScrollTextWnd ticker;
      ticker.CreateTicker(host.GetHwnd(), RECT{5, 120, 270, 140});
      ticker.AddItem(L"News", L"http://example.org/");
      ticker.AddItem(L"Tips");
      ticker.StartScroll();
      RedrawWindow(host.GetHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
      SendMessageW(ticker.GetHwnd(), WM_TIMER, CXScrollTextWnd::kStepTimer, 0);
      PumpPending();
    }
  }
}

}  // namespace hidora::testing
