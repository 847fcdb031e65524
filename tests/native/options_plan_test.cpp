// What the main window changes after the options dialog's OK.
#include "app/options_plan.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace hidora {
namespace {

// The settings as they were before the dialog: three distinct keys, each with modifiers 3, and
// every other field at CConfigInfo's default. Each row below changes something against this base.
CConfigInfo Stored() {
  CConfigInfo c;
  c.nHotKeyV = 'A';
  c.nHotKeyM = 3;
  c.nHotKeySelfV = 'Z';
  c.nHotKeySelfM = 3;
  c.nShowHotKeyV = 'B';
  c.nShowHotKeyM = 3;
  return c;
}

// Each row edits a copy of Stored and checks all five plan flags. So a row also proves that the
// flags it leaves unset stay false.
TEST(OptionsPlan, EachKeyIsTakenAgainOnlyWhenItOrWhatWatchesItChanged) {
  struct Row {
    const char* name;
    std::function<void(CConfigInfo&)> edit;
    OptionsPlan expected;
  };
  const std::vector<Row> rows = {
      {"nothing changed", [](CConfigInfo&) {}, {}},
      {"main key's letter", [](CConfigInfo& c) { c.nHotKeyV = 'Q'; }, {.retakeMainKey = true}},
      {"main key's modifiers", [](CConfigInfo& c) { c.nHotKeyM = 4; }, {.retakeMainKey = true}},
      {"super mode on", [](CConfigInfo& c) { c.bSuperMode = 1; }, {.retakeMainKey = true}},
      {"own-window key", [](CConfigInfo& c) { c.nHotKeySelfV = 'Y'; }, {.retakeSelfKey = true}},
      {"own-window modifiers", [](CConfigInfo& c) { c.nHotKeySelfM = 6; }, {.retakeSelfKey = true}},
      {"show key while the show key is off", [](CConfigInfo& c) { c.nShowHotKeyV = 'C'; }, {.retakeShowKey = true}},
      {"show key while it is on",
       [](CConfigInfo& c) {
         // Changing the show key's modifiers while the show key is in use both retakes the key and
         // holds it. The next row shows that switching the show key on, with the key itself
         // unchanged, plans nothing.
         c.nShowHotKeyM = 5;
         c.bUseSpecialKeyShow = 1;
       },
       {.retakeShowKey = true, .holdShowKey = true}},
      {"show key switched on, key unchanged", [](CConfigInfo& c) { c.bUseSpecialKeyShow = 1; }, {}},
      {"both buttons", [](CConfigInfo& c) { c.bMouse2 = 1; }, {.watchMouse = true}},
      {"middle button", [](CConfigInfo& c) { c.bMouseM = 1; }, {.watchMouse = true}},
      {"a mode, a list and the password change no key",
       [](CConfigInfo& c) {
         // A new mode, a new list and the password switched on are expected to leave every flag
         // false together.
         c.nAttachType = AttachMode::kWhiteList;
         c.strWhiteList = L"qq.exe";
         c.bPassword = 1;
       },
       {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const CConfigInfo before = Stored();
    CConfigInfo after = before;
    row.edit(after);
    const OptionsPlan plan = PlanOptions(before, after);
    EXPECT_EQ(plan.watchMouse, row.expected.watchMouse);
    EXPECT_EQ(plan.retakeMainKey, row.expected.retakeMainKey);
    EXPECT_EQ(plan.retakeSelfKey, row.expected.retakeSelfKey);
    EXPECT_EQ(plan.retakeShowKey, row.expected.retakeShowKey);
    EXPECT_EQ(plan.holdShowKey, row.expected.holdShowKey);
  }
}

// bSuperMode is compared only as on or off. Going from 1 to 7 keeps it on and retakes nothing.
// Going from 1 to 0 turns it off and retakes the main key.
TEST(OptionsPlan, SuperModeCountsWhetherItIsOnNotItsNumber) {
  CConfigInfo before = Stored();
  before.bSuperMode = 1;
  CConfigInfo after = before;
  after.bSuperMode = 7;  // edited by hand: still on
  EXPECT_FALSE(PlanOptions(before, after).retakeMainKey);
  after.bSuperMode = 0;
  EXPECT_TRUE(PlanOptions(before, after).retakeMainKey);
}

// ProgramHoldsMainKey is false only when super mode is on and the second argument, the library
// being loaded, is true. Each of the other three combinations leaves the main key to the program.
TEST(OptionsPlan, TheProgramHoldsTheMainKeyUnlessTheLibraryWatchesIt) {
  CConfigInfo config = Stored();
  EXPECT_TRUE(ProgramHoldsMainKey(config, false));
  EXPECT_TRUE(ProgramHoldsMainKey(config, true)) << "a library left loaded without super mode watches nothing";
  config.bSuperMode = 1;
  EXPECT_FALSE(ProgramHoldsMainKey(config, true));
  EXPECT_TRUE(ProgramHoldsMainKey(config, false)) << "a missing library leaves the key to the program";
}

}  // namespace
}  // namespace hidora
