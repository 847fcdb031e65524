// Visits to the skinned dialogs leave no GDI or USER objects behind.
#include <windows.h>

#include <gtest/gtest.h>

#include "support/dialog_cycles.h"

namespace hidora {
namespace {

TEST(SkinLeaks, ManyVisitsToEveryDialogEndWhereTheyStarted) {
  // The first visits load what stays for the process (classes, stock objects,
  // the tooltip class's own resources).
  testing::CycleSkinnedDialogs(3);
  testing::GuiObjectCounts before = testing::CurrentGuiObjectCounts();
  testing::CycleSkinnedDialogs(20);
  testing::GuiObjectCounts after = testing::CurrentGuiObjectCounts();
  EXPECT_GT(before.gdi, 0u) << "the objects are counted (" << before.source << ")";
  EXPECT_EQ(after.gdi, before.gdi);
  EXPECT_EQ(after.user, before.user);
}

}  // namespace
}  // namespace hidora
