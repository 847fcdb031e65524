/*
 * Compares the settings from before and after the options dialog field by field to build an
 * OptionsPlan, and decides whether the program must register the main key itself.
 */
#include "app/options_plan.h"

namespace hidora {

OptionsPlan PlanOptions(const CConfigInfo& before, const CConfigInfo& after) {
  OptionsPlan plan;
  plan.watchMouse = after.bMouse2 || after.bMouseM;
  // bSuperMode is compared only as on or off, so a change from one nonzero value to another does
  // not retake the key.
  plan.retakeMainKey = after.nHotKeyV != before.nHotKeyV || after.nHotKeyM != before.nHotKeyM ||
                       (after.bSuperMode != 0) != (before.bSuperMode != 0);
  plan.retakeSelfKey = after.nHotKeySelfV != before.nHotKeySelfV || after.nHotKeySelfM != before.nHotKeySelfM;
  plan.retakeShowKey = after.nShowHotKeyV != before.nShowHotKeyV || after.nShowHotKeyM != before.nShowHotKeyM;
  plan.holdShowKey = plan.retakeShowKey && after.bUseSpecialKeyShow;
  return plan;
}

bool ProgramHoldsMainKey(const CConfigInfo& config, bool libraryLoaded) {
  return !(config.bSuperMode && libraryLoaded);
}

}  // namespace hidora
