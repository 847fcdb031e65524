/*
 * Builds the small skinned dialogs on one base, CSmallSkinnedDlg, which binds OK and one static
 * text, loads its background picture and gives the text the panel look. Each subclass first calls
 * the base's DoDataExchange and OnInitDialog, then adds its own controls and places its buttons.
 * The about box fills its version text after the skin is set.
 */
#include "dialogs/message_dialogs_win32.h"

#include <cstdio>

#include "controls/skin_colours_win32.h"
#include "resources/resource.h"

namespace hidora {

namespace {
constexpr double kProgramVersion = 2.0;
}  // namespace

std::wstring AboutVersionText() {
  wchar_t text[64];
  // "%0.2f" prints two decimals, so 2.0 shows as "2.00". The 64-character buffer holds the whole
  // text.
  std::swprintf(text, 64, L"Vrel Hidora %0.2f", kProgramVersion);
  return text;
}

// backgroundId_ chooses the picture InitSkin loads, and textId_ is the control bound as stcText.
CSmallSkinnedDlg::CSmallSkinnedDlg(UINT templateId, HWND parent, UINT backgroundId, int textId)
    : CXDialog(templateId, parent), backgroundId_(backgroundId), textId_(textId) {}

void CSmallSkinnedDlg::DoDataExchange(CDataExchange& dx) {
  dx.Control(IDOK, btnOK);
  dx.Control(textId_, stcText);
}

BOOL CSmallSkinnedDlg::OnInitDialog() {
  // The skin must be applied before the static is restyled and redrawn over it.
  BOOL result = InitSkin(backgroundId_);
  stcText.UsePanelLook(kDialogPanel);
  stcText.Invalidate();
  return result;
}

CConfirmDlg::CConfirmDlg(HWND parent)
    : CSmallSkinnedDlg(IDD_CONFIRM, parent, IDB_CONFIRM_BACKGROUND, IDC_MESSAGE_TEXT) {}

void CConfirmDlg::DoDataExchange(CDataExchange& dx) {
  CSmallSkinnedDlg::DoDataExchange(dx);
  dx.Control(IDCANCEL, btnCancel);
  dx.Text(IDC_MESSAGE_TEXT, strMessage);
}

BOOL CConfirmDlg::OnInitDialog() {
  BOOL result = CSmallSkinnedDlg::OnInitDialog();
  // Two buttons share the bottom row, at x 55 and 160 with y 131. The single-button dialogs use x
  // 105 instead.
  PlaceStandardTextButton(btnOK, 55, 131);
  PlaceStandardTextButton(btnCancel, 160, 131);
  return result;
}

CTipDlg::CTipDlg(HWND parent) : CSmallSkinnedDlg(IDD_TIP, parent, IDB_TIP_BACKGROUND, IDC_MESSAGE_TEXT) {}

void CTipDlg::DoDataExchange(CDataExchange& dx) {
  CSmallSkinnedDlg::DoDataExchange(dx);
  dx.Text(IDC_MESSAGE_TEXT, strMessage);
}

BOOL CTipDlg::OnInitDialog() {
  BOOL result = CSmallSkinnedDlg::OnInitDialog();
  PlaceStandardTextButton(btnOK, 105, 131);
  if (bBringToFront) {
    // The dialog is brought forward, then pinned topmost. SWP_NOACTIVATE keeps the activation that
    // SetForegroundWindow just gave.
    SetForegroundWindow(GetHwnd());
    SetWindowPos(GetHwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  return result;
}

CAboutDlg::CAboutDlg(HWND parent)
    : CSmallSkinnedDlg(IDD_ABOUT, parent, IDB_ABOUT_BACKGROUND, IDC_VERSION_TEXT) {}

void CAboutDlg::DoDataExchange(CDataExchange& dx) {
  CSmallSkinnedDlg::DoDataExchange(dx);
  dx.Text(IDC_VERSION_TEXT, strVersion);
}

BOOL CAboutDlg::OnInitDialog() {
  BOOL result = CSmallSkinnedDlg::OnInitDialog();
  PlaceStandardTextButton(btnOK, 105, 131);
  // The text is set before UpdateData(false), which pushes strVersion into the control.
  strVersion = AboutVersionText();
  UpdateData(false);
  return result;
}

}  // namespace hidora
