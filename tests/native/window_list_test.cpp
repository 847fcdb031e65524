#include "engine/window_list.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace hidora
