// How a press hides and shows windows on a real desktop. The mode routines say
// which windows; the batches do it in the way that leaves nothing behind and
// puts everything back:
// - before a hide, each window's placement and place in the z-order are kept,
//   its visible owned windows (a Find dialog, a tool palette: Windows hides
//   those only with a minimised owner, not a hidden one) are hidden with it, and
//   the journal is told what is owed before any window disappears;
// - hiding posts the commands (ShowWindowAsync) from the bottom of the z-order
//   up: a program that does not answer holds up nothing, and the activation
//   moves once instead of from each hidden window to the next. The hides go
//   out in growing groups, so the programs are at work on the first windows
//   while the rest are still being read and written to the journal;
// - showing goes from the bottom up as well; it waits only on programs that
//   answer and have carried out their hide (a command sent and waited for is
//   handled before commands posted earlier); each window gets its state back
//   (minimised, maximised, normal place) and goes back under the window it was
//   under, top first, each placement waited for where the program answers (a
//   window whose show was posted is placed by a placement posted behind it).
#pragma once

#include <functional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/show_sequences.h"
#include "platform/hidden_journal_port.h"
#include "platform/win_types.h"

namespace hidora {

class CHidingEngine;

class HideBatch {
 public:
  explicit HideBatch(CHidingEngine& engine);
  // Runs what was added and not yet run: every path out of a routine hides
  // what it decided to hide.
  ~HideBatch();
  HideBatch(const HideBatch&) = delete;
  HideBatch& operator=(const HideBatch&) = delete;

  // Takes the window's place in the press's z-order now; its placement is
  // read right before its own hide goes out. A window already taken is left.
  void Add(WindowHandle window, const ShowSequence& sequence);
  // The same for windows met from the bottom of the z-order up while the press
  // is still looking for the rest: as soon as a group's worth is waiting, it
  // goes out. The owned windows wait for Run, which knows every owner.
  void AddAndPostWhenReady(WindowHandle window, const ShowSequence& sequence);
  // Whether this hide takes the window (its hide may have gone out already).
  bool Takes(WindowHandle window) const { return hiddenWith_.count(window) != 0; }
  void Run();

 private:
  struct Pending {
    HiddenWindowRecord record;
    std::span<const int> commands;
  };
  void AddOwnedWindows();
  // Reads the placements of the first `count` waiting windows, tells the
  // journal, posts their hides and forgets them; the next group is as large
  // or larger.
  void PostGroup(std::size_t count);

  CHidingEngine& engine_;
  std::vector<Pending> pending_;
  // Every window this hide takes, with the window hidden by the press it goes
  // with (itself, or the owner an owned window was hidden with).
  std::unordered_map<WindowHandle, WindowHandle> hiddenWith_;
  std::size_t groupSize_;
  std::size_t posted_ = 0;  // hides posted so far
  bool ownersToSearch_ = false;  // windows were taken since their owned windows were last looked for
};

class ShowBatch {
 public:
  // Called for each window once its show commands (and its owned windows')
  // went out, in the order the windows come back.
  using AfterShow = std::function<void(WindowHandle window)>;

  explicit ShowBatch(CHidingEngine& engine, AfterShow afterShow = {})
      : engine_(engine), afterShow_(std::move(afterShow)) {}
  ~ShowBatch();
  ShowBatch(const ShowBatch&) = delete;
  ShowBatch& operator=(const ShowBatch&) = delete;

  // The window comes back with the sequence's commands for its program (or,
  // if it was minimised before, minimised without being activated). The caller
  // takes it off g_lstHidden, best in the after-show step: a batch that fails
  // half-way then leaves the windows it did not show owed.
  void Add(WindowHandle window, const ShowSequence& sequence);
  // The same with one command for every program.
  void Add(WindowHandle window, std::span<const int> commands);
  void Run();

 private:
  struct Pending {
    WindowHandle window = 0;
    std::span<const int> commands;
  };
  struct Shown {
    const HiddenWindowRecord* record;
    bool waited;  // its commands were sent and waited for
  };
  // True when the commands were sent and waited for.
  bool ShowOne(const Pending& pending);
  void PutBackInTheZOrder(std::vector<Shown>& shown);

  CHidingEngine& engine_;
  AfterShow afterShow_;
  std::vector<Pending> pending_;
};

// Whether a window counts as on screen for a press: visible, and not one that
// this program is still hiding. A hide with a minimise step shows the window
// minimised for a moment; a press that comes then (a quick second press) must
// take it for hidden, or it would hide it again instead of showing it.
bool ShownNow(CHidingEngine& engine, WindowHandle window);

// Tells the journal what is owed now, when that changed since it was last told.
void ReportHiddenWindows(CHidingEngine& engine);
// Drops the windows that have closed since they were hidden from g_lstHidden:
// a handle the system hands to a new window must not be taken for one owed.
void ForgetClosedWindows(CHidingEngine& engine);
// Forgets the records of windows that are no longer owed a show (shown, or
// dropped from g_lstHidden), with the owned windows hidden with them.
void ForgetShownRecords(CHidingEngine& engine);

// Shows every window the program hid, with its owned windows, and forgets them
// all: what the program does before it ends. `command` is the show command.
void ShowEveryHiddenWindow(CHidingEngine& engine, int command);

}  // namespace hidora
