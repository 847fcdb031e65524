// A link: a centred, underlined text that opens its address in the browser when
// clicked. White normally, cyan under the cursor, with a focus box while pressed.
// Only the text's box reacts to the cursor and the click.
#pragma once

#include <windows.h>

#include <string>

#include "framework/handles.h"
#include "framework/window.h"

namespace hidora {

class CXHrefCtrl : public CWindow {
 public:
  static constexpr wchar_t kClassName[] = L"HidoraHrefCtrl";

  CXHrefCtrl();

  COLORREF crBack = RGB(255, 255, 255);
  std::wstring strText;
  std::wstring strUrl;
  RECT rcText{};
  HCURSOR hCursor = nullptr;

  // Creates the link as a visible child of the parent at the given client
  // rectangle.
  bool CreateLink(HWND parent, const RECT& rect);
  void SetText(const std::wstring& text) { strText = text; }
  void SetUrl(const std::wstring& url) { strUrl = url; }

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  static constexpr UINT_PTR kStopFollowTimer = 1;
  static constexpr UINT_PTR kFollowTimer = 2;

  void ComputeTextRect();
  void Paint(HDC target);
  bool CursorOnText() const;

  ScopedFont measureFont_;  // 9 points: the box and its underline
  ScopedFont drawFont_;     // 8 points: the text itself
};

}  // namespace hidora
