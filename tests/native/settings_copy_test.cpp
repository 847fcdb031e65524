// The options dialog's working copy: what goes in, what comes back on OK, and the
// password pair that comes back whatever the result.
#include <gtest/gtest.h>

#include "dialogs/settings_copy.h"

namespace hidora {
namespace {

CConfigInfo Sample() {
  CConfigInfo config;
  config.nHotKeyV = 'A';
  config.nHotKeyM = 3;
  config.nHotKeySelfV = 'Z';
  config.nHotKeySelfM = 3;
  config.nShowHotKeyV = 'B';
  config.nShowHotKeyM = 3;
  config.nAttachType = AttachMode::kTopLevel;
  config.strPassword = L"pw";
  config.strBlackList = L"qq.exe";
  return config;
}

TEST(SettingsCopy, ConfirmedValuesComeBackWidenedWithoutSignAndListsStay) {
  CConfigInfo config = Sample();
  CSettingsCopy copy = SettingsCopyFrom(config);
  EXPECT_EQ(copy.wHotKeyV, 'A');
  copy.wHotKeyV = 0xFFFF;  // a 16-bit value with its top bit set
  copy.nAttachType = AttachMode::kBlackList;
  copy.bMouseM = 1;
  copy.bPassword = 1;
  copy.strPassword = L"new";
  TakeBackConfirmed(copy, config);
  EXPECT_EQ(config.nHotKeyV, 0xFFFF) << "widened without sign";
  EXPECT_EQ(config.nAttachType, AttachMode::kBlackList);
  EXPECT_EQ(config.bMouseM, 1);
  EXPECT_EQ(config.strBlackList, L"qq.exe");
  EXPECT_EQ(config.bPassword, 0) << "the password pair has its own way back";
  EXPECT_EQ(config.strPassword, L"pw");
}

TEST(SettingsCopy, ThePasswordPairComesBackWhenEitherDiffers) {
  CConfigInfo config = Sample();
  CSettingsCopy copy = SettingsCopyFrom(config);
  EXPECT_FALSE(TakeBackPassword(copy, config));
  copy.strPassword = L"PW";  // letter case counts
  EXPECT_TRUE(TakeBackPassword(copy, config));
  EXPECT_EQ(config.strPassword, L"PW");
  copy.bPassword = 1;
  EXPECT_TRUE(TakeBackPassword(copy, config));
  EXPECT_EQ(config.bPassword, 1);
}

}  // namespace
}  // namespace hidora
