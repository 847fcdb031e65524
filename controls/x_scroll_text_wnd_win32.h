// A one-line ticker: text items move from right to left, one item at a time, one
// pixel per step. A linked item is underlined, stops while the cursor rests on
// it, shows the hand cursor and opens its address when clicked.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/handles.h"
#include "framework/window.h"

namespace hidora {

struct XSTWITEM {
  std::wstring strText;
  RECT rc{};
  std::unique_ptr<std::uint8_t[]> pData;
  int bLink = 0;
  std::wstring strUrl;
};

class CXScrollTextWnd : public CWindow {
 public:
  static constexpr wchar_t kClassName[] = L"HidoraScrollTextWnd";

  CXScrollTextWnd();

  std::vector<std::unique_ptr<XSTWITEM>> items;
  int nStepInterval = 50;
  int nPause = 0;
  XSTWITEM* pCurrent = nullptr;
  COLORREF crBack1 = RGB(255, 255, 255);
  COLORREF crBack2 = RGB(0, 0, 255);
  int nGradientMode = 0x10000000;
  COLORREF crText = 0;
  COLORREF crTextHover = RGB(0, 0, 255);
  ScopedFont fontText;
  HCURSOR hCursor = nullptr;

  // Creates the ticker as a visible child of the parent at the client rectangle.
  bool CreateTicker(HWND parent, const RECT& rect);
  void AddItem(const std::wstring& text, const std::wstring& url);
  void AddItem(const std::wstring& text);
  // Starts with the first item at the right edge; nothing when there are no items.
  void StartScroll();

  static constexpr UINT_PTR kStepTimer = 1;
  static constexpr UINT_PTR kPauseTimer = 2;

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void PlaceAtRightEdge(XSTWITEM& item);
  void Step();
  void Paint(HDC target);
  bool CursorOnLinkedItem() const;
  std::size_t CurrentIndex() const;
};

}  // namespace hidora
