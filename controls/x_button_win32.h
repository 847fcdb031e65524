// Owner-drawn buttons of the skin: CXButton, a push button drawn from four state
// pictures (normal, hover, pressed, disabled) with an optional caption and
// tooltip; CXCheckBox and CXRadioBox, a small box picture per state followed by
// the control's text. All three are attached to buttons of a dialog template.
#pragma once

#include <windows.h>

#include <array>
#include <string>

#include "framework/handles.h"
#include "framework/subclassed_window.h"

namespace hidora {

// Caption alignment bits of CXButton::nTextAlign.
constexpr int kAlignRight = 0x10;
constexpr int kAlignBottom = 0x1000;
constexpr int kAlignCentre = 0x10000;

class CXButton : public CSubclassedWindow {
 public:
  CXButton();

  COLORREF crBack = 0;
  COLORREF crBack2 = 0;
  int nGradientMode = 0x10000;
  int nAlpha = 0;
  std::wstring strCaption;
  ScopedFont fontText;
  COLORREF crText = 0;
  int nTextAlign = kAlignCentre;
  int bNineGrid = 0;
  int bTextOnBitmap = 0;
  UniqueWindow toolTip;
  std::array<ScopedBitmap, 4> bitmaps;  // normal, hover, pressed, disabled
  DRAWITEMSTRUCT drawItem{};
  int bHover = 0;
  int bSelected = 0;
  int bFocus = 0;
  int bDisabled = 0;
  int bChecked = 0;
  int bToggle = 0;

  // Loads the normal picture and gives the button its size; the other three
  // are loaded the first time they are drawn (most are never needed, and each
  // picture loaded costs the start-up a little).
  void SetBitmaps(UINT normal, UINT hover, UINT pressed, UINT disabled);
  void SetCaption(const std::wstring& caption);
  // The standard text button of every dialog: its four pictures with the
  // caption drawn over them.
  void UseStandardTextLook();
  void SetToolTipText(const std::wstring& text);

 protected:
  void OnAttached() override;
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Draw(const DRAWITEMSTRUCT& item);
  void DrawNow();
  // The picture for a state (an index into bitmaps), loaded now if it was left
  // for later; the normal picture when there is none.
  HBITMAP StateBitmap(std::size_t state);

  std::array<UINT, 4> bitmapIds_{};  // the pictures SetBitmaps left for later
  void OnMouseMove();
};

// A disabled check or radio box (EnableWindow) is drawn at half contrast against
// crBack and, getting no mouse input, cannot be toggled. BM_GETCHECK answers
// bChecked, so that automation reads what is drawn.
class CXCheckBox : public CSubclassedWindow {
 public:
  COLORREF crBack = RGB(255, 255, 255);
  COLORREF crText = 0;
  std::array<ScopedBitmap, 2> bitmaps;  // not checked, checked
  int bChecked = 0;

 protected:
  void OnAttached() override;
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The box and the text; the check box fills its background first.
  void DrawBoxAndText(HDC dc, bool fillBackground);
  RECT BoxRect() const;
};

// Drawn like a check box but without a background; the owner dialog handles the
// click and sets bChecked of the chosen one.
class CXRadioBox : public CXCheckBox {
 public:
  CXRadioBox() { crBack = RGB(255, 255, 255); }

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// A text button in the standard look, moved to its place (client pixels, the
// picture's size).
void PlaceStandardTextButton(CXButton& button, int x, int y);

}  // namespace hidora
