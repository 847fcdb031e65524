// A hiding engine wired to the fake desktop and the recording fakes, with this
// program's own main window already on the desktop.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/hiding_engine.h"
#include "platform/fake/fake_desktop.h"
#include "platform/fake/fake_mixer.h"
#include "platform/fake/fake_prompts.h"
#include "platform/fake/fake_tray_ops.h"

namespace hidora {

using ShowCalls = std::vector<FakeDesktop::ShowCall>;
using Windows = std::vector<WindowHandle>;

// The show calls one window gets for a sequence of commands, sent and waited
// for (ShowWindow): how windows are shown.
inline ShowCalls Calls(WindowHandle window, std::initializer_list<int> commands) {
  ShowCalls calls;
  for (int command : commands) calls.push_back({window, command});
  return calls;
}

// The same posted without waiting (ShowWindowAsync): how windows are hidden.
inline ShowCalls Posted(WindowHandle window, std::initializer_list<int> commands) {
  ShowCalls calls;
  for (int command : commands) calls.push_back({window, command, true});
  return calls;
}

inline ShowCalls operator+(ShowCalls a, const ShowCalls& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class EngineHarness {
 public:
  struct Program {
    ProcessId process = 0;
    ThreadId thread = 0;
  };

  EngineHarness() {
    self = StartProgram(L"Hidora.exe");
    mainWnd = desktop.AddWindow(self.thread, L"Hidora");
    engine.globals.g_hMainWnd = mainWnd;
    engine.hkSelfText = L"Ctrl + Alt + H";
    config.strPassword = L"secret";
  }
  EngineHarness(const EngineHarness&) = delete;
  EngineHarness& operator=(const EngineHarness&) = delete;

  Program StartProgram(const std::wstring& exeName) {
    Program program;
    program.process = desktop.AddProcess(exeName);
    program.thread = desktop.AddThread(program.process);
    return program;
  }

  WindowHandle Window(const Program& program, const std::wstring& title, bool visible = true) {
    FakeDesktop::WindowOptions options;
    options.visible = visible;
    return desktop.AddWindow(program.thread, title, options);
  }

  // Forgets what was recorded while the desktop was being set up.
  void StartRecording() {
    desktop.ClearRecords();
    tray.calls.clear();
    mixer.setMuteCalls.clear();
    mixer.getMuteCalls = 0;
    prompts.passwordPrompts.clear();
    prompts.tips.clear();
  }

  // One press, and the check of its hides the main window makes a moment
  // later; returns the ShowWindow calls they made.
  ShowCalls Press(int id = kIdMainKey) {
    desktop.ClearRecords();
    engine.OnHotKey(id);
    engine.ConfirmHides();
    return desktop.ShowCalls();
  }

  Windows Hidden() const { return {engine.globals.g_lstHidden.begin(), engine.globals.g_lstHidden.end()}; }
  // Every window the program owes a show: the hidden list and the owned
  // windows hidden with its windows.
  Windows Owed() const {
    Windows owed = Hidden();
    for (const auto& [window, record] : engine.globals.hiddenRecords) {
      if (!engine.globals.g_lstHidden.Contains(window)) owed.push_back(window);
    }
    return owed;
  }
  Windows Candidates() const {
    return {engine.globals.g_lstCandidate.begin(), engine.globals.g_lstCandidate.end()};
  }
  bool Visible(WindowHandle window) { return desktop.IsWindowVisible(window); }

  FakeDesktop desktop;
  FakePrompts prompts;
  FakeTrayOps tray;
  FakeMixer mixer;
  CConfigInfo config;
  CHidingEngine engine{EnginePorts{desktop, prompts, tray, mixer}, config};
  Program self;
  WindowHandle mainWnd = 0;
};

}  // namespace hidora
