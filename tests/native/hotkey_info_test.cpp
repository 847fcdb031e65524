// Hot-key display text and registration, against the in-memory registrar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/fake_hotkey_registrar.h"
#include "settings/hotkey_info.h"

namespace hidora {
namespace {

// One row: a key code and modifier bits, and the text FormatHotKeyText should produce for them.
struct TextCase {
  int virtualKey;
  int modifiers;
  std::wstring text;
};

// From the rows: bit 1 is Shift, 2 is Ctrl and 4 is Alt, always written Ctrl, Shift, Alt whatever
// the bit order, and bit 8 adds no text (15 gives the same as 7); codes from 112 up are written F
// plus the code minus 111 (144 gives F33), lower codes as the character with that code (97 gives
// a), and 0 adds nothing after the modifiers.
TEST(FormatHotKeyText, BuildsModifiersInOrderThenTheKey) {
  const std::vector<TextCase> cases = {
      {65, 3, L"Ctrl+Shift+A"}, {116, 4, L"Alt+F5"},      {123, 0, L"F12"},
      {49, 5, L"Shift+Alt+1"},  {144, 0, L"F33"},         {96, 0, L"`"},
      {97, 2, L"Ctrl+a"},       {65, 8, L"A"},            {90, 15, L"Ctrl+Shift+Alt+Z"},
      {112, 1, L"Shift+F1"},    {111, 6, L"Ctrl+Alt+o"},  {0, 3, L"Ctrl+Shift+"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "key " << c.virtualKey << " bits " << c.modifiers);
    CHotKeyInfo info;
    // The stale text shows the new text replaces the old rather than being appended to it.
    info.strText = L"old";
    FormatHotKeyText(c.modifiers, info, c.virtualKey);
    EXPECT_EQ(info.strText, c.text);
    // The raw key and bits are kept unchanged beside the text, even bit 8, which the text ignores.
    EXPECT_EQ(info.nVirtualKey, c.virtualKey);
    EXPECT_EQ(info.nModifiers, c.modifiers);
  }
}

using Registration = FakeHotKeyRegistrar::Registration;
// Every registration in these cases must carry this handle.
constexpr WindowHandle kWindow = 0x1234;

struct RegisterCase {
  int virtualKey;
  int modifiers;
  int id;
  // A value of 0 means no second registration is expected.
  int idLower;
  std::vector<Registration> registered;
};

// Codes 65 to 90 are registered a second time, under id + 1, for the code 32 higher (65 gives 97,
// 90 gives 122); codes just outside that range, 64 and 91, are registered once; bits 1, 2 and 4
// become kModShift, kModControl and kModAlt, and bit 8 is dropped, so (65, 8) registers with no
// modifiers.
TEST(RegisterHotKeyPair, RegistersLettersTwiceAndOtherKeysOnce) {
  const unsigned ctrlShift = kModControl | kModShift;
  const std::vector<RegisterCase> cases = {
      {65, 3, 1001, 1002, {{kWindow, 1001, ctrlShift, 65}, {kWindow, 1002, ctrlShift, 97}}},
      {90, 3, 1003, 1004, {{kWindow, 1003, ctrlShift, 90}, {kWindow, 1004, ctrlShift, 122}}},
      {116, 4, 1009, 0, {{kWindow, 1009, kModAlt, 116}}},
      {49, 5, 1001, 0, {{kWindow, 1001, kModShift | kModAlt, 49}}},
      {65, 8, 1001, 1002, {{kWindow, 1001, 0, 65}, {kWindow, 1002, 0, 97}}},
      {64, 7, 1001, 0, {{kWindow, 1001, kModControl | kModShift | kModAlt, 64}}},
      {91, 2, 1001, 0, {{kWindow, 1001, kModControl, 91}}},
  };
  for (const RegisterCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "key " << c.virtualKey << " bits " << c.modifiers);
    // A fresh registrar per case keeps Active to this case's registrations only.
    FakeHotKeyRegistrar registrar;
    CHotKeyInfo info;
    FormatHotKeyText(c.modifiers, info, c.virtualKey);
    RegisterHotKeyPair(registrar, c.id, kWindow, info);
    EXPECT_EQ(info.hWnd, kWindow);
    EXPECT_EQ(info.nId, c.id);
    EXPECT_EQ(info.nIdLower, c.idLower);
    EXPECT_EQ(registrar.Active(), c.registered);

    // Unregistering both ids must leave nothing active.
    UnregisterHotKeyPair(registrar, info);
    EXPECT_TRUE(registrar.Active().empty());
  }
}

TEST(RegisterHotKeyPair, ACombinationHeldElsewhereFailsSilently) {
  FakeHotKeyRegistrar registrar;
  // Another window already holds Ctrl+Shift with code 65, so registering it here fails.
  registrar.HoldElsewhere(kModControl | kModShift, 65);
  CHotKeyInfo info;
  FormatHotKeyText(3, info, 65);
  RegisterHotKeyPair(registrar, 1001, kWindow, info);

  // The record looks registered; only the free twin (97) is ours.
  EXPECT_EQ(info.nId, 1001);
  EXPECT_EQ(info.nIdLower, 1002);
  // Two attempts are made: the held combination, which fails, then the lowercase twin, which
  // succeeds.
  ASSERT_EQ(registrar.Calls().size(), 2u);
  EXPECT_FALSE(registrar.Calls()[0].succeeded);
  EXPECT_TRUE(registrar.Calls()[1].succeeded);

  // Taking it back leaves the other program's registration alone.
  UnregisterHotKeyPair(registrar, info);
  ASSERT_EQ(registrar.Active().size(), 1u);
  EXPECT_EQ(registrar.Active()[0].virtualKey, 65u);
  EXPECT_NE(registrar.Active()[0].window, kWindow);
}

TEST(UnregisterHotKeyPair, RemovesEachNonZeroIdWithTheStoredWindow) {
  FakeHotKeyRegistrar registrar;
  CHotKeyInfo never;
  // A record that was never registered has zero ids, so no call is made.
  UnregisterHotKeyPair(registrar, never);
  EXPECT_TRUE(registrar.Calls().empty());

  CHotKeyInfo f5;
  FormatHotKeyText(4, f5, 116);
  RegisterHotKeyPair(registrar, 1009, kWindow, f5);
  UnregisterHotKeyPair(registrar, f5);
  ASSERT_EQ(registrar.Calls().size(), 2u);
  // The second recorded call is the unregistration of id 1009 under the stored window, compared
  // field by field with the expected record.
  EXPECT_EQ(registrar.Calls()[1], (FakeHotKeyRegistrar::Call{false, {kWindow, 1009, 0, 0}, true}));
}

}  // namespace
}  // namespace hidora
