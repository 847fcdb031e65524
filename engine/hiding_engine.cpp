#include "engine/hiding_engine.h"

#include "engine/mode_routines.h"
#include "engine/press_desktop.h"
#include "engine/press_steps.h"
#include "engine/refused_hides.h"

namespace hidora {

CHidingEngine::CHidingEngine(EnginePorts enginePorts, CConfigInfo& settings)
    : ports(enginePorts),
      config(settings),
      modeRoutines{ToggleAssociated, ToggleTopLevel, ToggleBlackList, ToggleTitleSearch, ToggleWhiteList} {}

bool CHidingEngine::LastIdIsShowKey() const {
  return nLastHotKeyId == kIdShowKey || nLastHotKeyId == kIdShowKeyLower;
}

int CHidingEngine::OnHotKey(int id) {
  // The password prompt and the tips are modal and keep dispatching messages, so
  // a trigger can arrive while a press is still running. It is dropped before it
  // touches anything: its id would change what the running press does.
  if (globals.pressRunning) return 1;
  // Otherwise the id is kept even when the trigger is then ignored: the routines read it.
  nLastHotKeyId = id;
  if (bSettingsOpen) return 1;

  if (id == kIdSelfKey || id == kIdSelfKeyLower) {
    if (toggleOwnWindow) toggleOwnWindow();
    return 1;
  }
  const bool mainKey = id == kIdMainKey || id == kIdMainKeyLower;
  const bool showKey = id == kIdShowKey || id == kIdShowKeyLower;
  if (!mainKey && !showKey) return 1;
  if (showKey && !config.bUseSpecialKeyShow) return 1;

  bool rememberedNow = false;
  const std::size_t shownBefore = globals.windowsShown;
  {
    PressGuard guard(*this);
    // The last press's hides are judged before this press decides anything:
    // a window that could not be hidden must not make it a show press.
    if (TakeBackRefusedHides(*this) != 0 && globals.g_lstHidden.IsEmpty()) hPrevForeground = 0;
    // The window that had the focus when windows were hidden gets it back
    // after the press that shows them. (The press reads the foreground once:
    // mode 1 starts from it.)
    if (hPrevForeground == 0) {
      hPrevForeground = PressForeground(*this);
      rememberedNow = hPrevForeground != 0;
    }

    passwordRefused_ = false;
    // A mode the program does not know hides nothing.
    if (IsKnownMode(config.nAttachType)) {
      const ModeRoutine& routine = RoutineOf(config.nAttachType);
      if (routine) routine(*this);
    }
  }

  // The remembered window gets the focus back at the press that shows what was
  // hidden (or once nothing is hidden any more). A press that shows nothing
  // keeps it for the press that does: after a refused password, and the main
  // key where a separate show key shows. Handed to the window while it was
  // still hidden, the focus went nowhere, and the show key's press, finding
  // nothing remembered, left it with whichever window its program activated.
  const bool shownOrNoneLeft = globals.windowsShown != shownBefore || globals.g_lstHidden.IsEmpty();
  if (hPrevForeground != 0 && !rememberedNow && !passwordRefused_ && shownOrNoneLeft) {
    if (ports.desktop.IsWindow(hPrevForeground)) ports.desktop.SetForegroundWindow(hPrevForeground);
    hPrevForeground = 0;
  }
  bFirstPress = 0;
  return 1;
}

bool CHidingEngine::HidesToConfirm() const { return !globals.hidesToConfirm.empty(); }

void CHidingEngine::ConfirmHides() {
  if (globals.pressRunning || globals.hidesToConfirm.empty()) return;
  PressGuard guard(*this);
  // A press whose every window was refused leaves nothing to give the focus
  // back for.
  if (TakeBackRefusedHides(*this) != 0 && globals.g_lstHidden.IsEmpty()) hPrevForeground = 0;
}

bool CHidingEngine::AskPassword(bool& askedThisPress) {
  if (!config.bPassword || askedThisPress) return true;
  // Marked before the prompt runs: a refused prompt is not asked again in this press.
  askedThisPress = true;
  const bool accepted = ports.prompts.AskPassword(config.strPassword) == kIdOk;
  if (!accepted) passwordRefused_ = true;
  return accepted;
}

}  // namespace hidora
