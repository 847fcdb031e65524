// The window list: order and membership case by case, then against a plain
// reference model over long random runs of head and tail insertions, removals
// and clears (its flat index rearranges itself on removal and growth).
#include "engine/window_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <random>
#include <string>
#include <vector>

namespace hidora {
namespace {

std::vector<WindowHandle> Items(const WindowList& list) { return {list.begin(), list.end()}; }

TEST(WindowList, KeepsOrderOfHeadAndTailInsertionsWithoutDuplicates) {
  WindowList list;
  EXPECT_TRUE(list.AddTail(2));
  EXPECT_TRUE(list.AddHead(1));
  EXPECT_TRUE(list.AddTail(3));
  EXPECT_FALSE(list.AddTail(1));
  EXPECT_FALSE(list.AddHead(3));
  EXPECT_EQ(Items(list), (std::vector<WindowHandle>{1, 2, 3}));
  EXPECT_TRUE(list.Contains(2));
}

TEST(WindowList, RemoveKeepsTheOthersInOrderAndForgetsMembership) {
  WindowList list;
  for (WindowHandle w : {5, 6, 7}) list.AddTail(w);
  EXPECT_TRUE(list.Remove(6));
  EXPECT_FALSE(list.Remove(6));
  EXPECT_FALSE(list.Contains(6));
  EXPECT_EQ(Items(list), (std::vector<WindowHandle>{5, 7}));
  EXPECT_TRUE(list.AddHead(6));
  EXPECT_EQ(Items(list), (std::vector<WindowHandle>{6, 5, 7}));
  list.RemoveAll();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_FALSE(list.Contains(5));
}

TEST(WindowList, MatchesAPlainListOverRandomOperations) {
  std::mt19937 random(7);
  for (int run = 0; run < 20; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    WindowList list;
    std::list<WindowHandle> model;
    // Few distinct handles, spaced like real ones, so that collisions, repeats
    // and removals of absent windows are frequent.
    const int handles = 8 + run * 40;
    for (int step = 0; step < 4000; ++step) {
      const WindowHandle window = 0x10000 + 4 * static_cast<WindowHandle>(random() % handles);
      const bool held = std::find(model.begin(), model.end(), window) != model.end();
      switch (random() % 10) {
        case 0: case 1: case 2:
          ASSERT_EQ(list.AddTail(window), !held);
          if (!held) model.push_back(window);
          break;
        case 3: case 4:
          ASSERT_EQ(list.AddHead(window), !held);
          if (!held) model.push_front(window);
          break;
        case 5: case 6: case 7: case 8:
          ASSERT_EQ(list.Remove(window), held);
          model.remove(window);
          break;
        default:
          if (random() % 20 == 0) {
            list.RemoveAll();
            model.clear();
          }
          break;
      }
      ASSERT_EQ(list.GetCount(), model.size());
      ASSERT_EQ(list.Contains(window), std::find(model.begin(), model.end(), window) != model.end());
      if (step % 97 == 0) {
        ASSERT_EQ(list.Items(), std::vector<WindowHandle>(model.begin(), model.end()));
      }
    }
    EXPECT_EQ(list.Items(), std::vector<WindowHandle>(model.begin(), model.end()));
  }
}

TEST(WindowList, ZeroIsNoWindowAndIsNeverHeld) {
  WindowList list;
  EXPECT_FALSE(list.AddTail(0));
  EXPECT_FALSE(list.AddHead(0));
  EXPECT_FALSE(list.Contains(0));
  EXPECT_FALSE(list.Remove(0));
  EXPECT_TRUE(list.IsEmpty());
}

}  // namespace
}  // namespace hidora
