// The hiding engine's state and the ports it works through. The main window owns
// one CHidingEngine for the whole run; every trigger reaches it through OnHotKey.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/engine_globals.h"
#include "platform/desktop_port.h"
#include "platform/hidden_journal_port.h"
#include "platform/mixer_port.h"
#include "platform/prompt_port.h"
#include "platform/tray_icon_ops_port.h"
#include "settings/config_info.h"

namespace hidora {

// Trigger ids: the main hot key, the own-window hot key and the show hot key,
// each with the id of its lower-case twin registration.
constexpr int kIdMainKey = 1001;
constexpr int kIdMainKeyLower = 1002;
constexpr int kIdSelfKey = 1003;
constexpr int kIdSelfKeyLower = 1004;
constexpr int kIdShowKey = 1009;
constexpr int kIdShowKeyLower = 1010;

struct EnginePorts {
  DesktopPort& desktop;
  PromptPort& prompts;
  TrayIconOps& tray;
  MixerPort& mixer;
  // Told what the program owes a show before every hide and after every press
  // that changed it; none in most tests.
  HiddenJournalPort* journal = nullptr;
};

class CHidingEngine;
using ModeRoutine = std::function<void(CHidingEngine&)>;

class CHidingEngine {
 public:
  CHidingEngine(EnginePorts ports, CConfigInfo& settings);
  CHidingEngine(const CHidingEngine&) = delete;
  CHidingEngine& operator=(const CHidingEngine&) = delete;

  // Handles one trigger; always returns 1 (handled).
  int OnHotKey(int id);

  // Whether the last press's hides wait to be checked (see ConfirmHides).
  bool HidesToConfirm() const;
  // Checks the last press's hides once their programs have had time to carry
  // them out: a window still on the screen was refused (its program runs as
  // administrator) and is not counted as hidden. The main window calls it a
  // moment after a press; the next press does it first in any case. Kept out
  // of the press itself, which would otherwise wait for each program's answer.
  void ConfirmHides();

  // True when the last trigger came from the separate show key.
  bool LastIdIsShowKey() const;

  // The password gate: asks at most once per press (the caller's flag) and only
  // when passwords are on. False means the press must stop.
  bool AskPassword(bool& askedThisPress);

  EnginePorts ports;
  CConfigInfo& config;
  int nLastHotKeyId = 0;
  int bSettingsOpen = 0;
  int bFirstPress = 1;
  WindowHandle hPrevForeground = 0;
  int bMutedByUs = 0;
  std::wstring hkSelfText;  // display text of the own-window hot key, for tips

  EngineGlobals globals;

  // Own-window hot key (1003/1004): handled by the main window.
  std::function<void()> toggleOwnWindow;
  // The mode routines, indexed by the mode's stored number; tests may replace them.
  std::array<ModeRoutine, kAttachModeCount> modeRoutines;
  // The routine of a mode the program knows.
  ModeRoutine& RoutineOf(AttachMode mode) { return modeRoutines[static_cast<std::size_t>(StoredNumber(mode))]; }

 private:
  bool passwordRefused_ = false;  // the running press stopped at a refused password
};

}  // namespace hidora
