// config.ini: defaults, loading, saving, the file's path, and files that are
// damaged, huge or not files at all.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/text_encoding.h"
#include "platform/fake/fake_module_path.h"
#include "settings/common_function.h"
#include "tests/native/settings_temp_dir.h"

namespace hidora {
namespace {

using settings_test::ReadBytes;
using settings_test::TempDir;
using settings_test::WriteBytes;
using namespace std::string_literals;

// What LoadConfig gives when no key is found. The hot keys are 65, 90 and 66 ('A', 'Z', 'B'), each
// with modifiers 3, the mode is top-level, and the password is the built-in one. Every other field
// keeps CConfigInfo's own default.
CConfigInfo Defaults() {
  CConfigInfo c;
  c.nHotKeyV = 65;
  c.nHotKeyM = 3;
  c.nHotKeySelfV = 90;
  c.nHotKeySelfM = 3;
  c.nAttachType = AttachMode::kTopLevel;
  c.strPassword = L"tarnwick";
  c.nShowHotKeyV = 66;
  c.nShowHotKeyM = 3;
  return c;
}

// A program installed in a temp folder: config.ini is beside it.
class ConfigFileTest : public ::testing::Test {
 protected:
  // config.ini sits in the same folder as the fake executable path that CCommonFunction is given.
  std::filesystem::path ConfigPath() const { return dir_ / "config.ini"; }
  // Each load and each save constructs its own CCommonFunction over the same fake module path, so
  // the file is the only thing the calls share.
  CConfigInfo Load() const {
    CConfigInfo config;
    CCommonFunction(module_).LoadConfig(config);
    return config;
  }
  void Save(const CConfigInfo& config) const { CCommonFunction(module_).SaveConfig(config); }

  // dir_ is declared before module_, so it is constructed first and module_'s initializer can
  // build its path from it.
  TempDir dir_;
  FakeModulePath module_{(dir_ / "Hidora.exe").wstring()};
};

// Loading without a file must not create one.
TEST_F(ConfigFileTest, NoFileGivesTheDefaults) {
  EXPECT_EQ(Load(), Defaults());
  EXPECT_FALSE(std::filesystem::exists(ConfigPath()));
}

// The values read like ParseLeadingInt: "abc" gives 0, which is the associated mode, and " 70x"
// gives 70. A key missing from the section keeps its default, so the second file leaves
// nAttachType at top-level.
TEST_F(ConfigFileTest, NonNumericValueIsZeroAndMissingKeyIsTheDefault) {
  WriteBytes(ConfigPath(), "[common]\r\nnAttachType=abc\r\nnHotKeyV= 70x\r\n");
  CConfigInfo expected = Defaults();
  expected.nAttachType = AttachMode::kAssociated;
  expected.nHotKeyV = 70;
  EXPECT_EQ(Load(), expected);

  WriteBytes(ConfigPath(), "[common]\r\nnHotKeyV=70\r\n");
  EXPECT_EQ(Load().nAttachType, AttachMode::kTopLevel);
}

// Every field is moved off its default. This includes flags other than 0 and 1, INT_MAX and
// INT_MIN, and a password with edge spaces, quotes and non-ASCII text. A round trip that trimmed,
// unquoted or narrowed any value would fail the equality.
TEST_F(ConfigFileTest, SaveAndReloadKeepEveryField) {
  CConfigInfo config;
  config.bAutoMute = 1;
  config.nHotKeyV = 116;
  config.nHotKeyM = 4;
  config.nHotKeySelfV = 123;
  config.nHotKeySelfM = 0;
  config.nAttachType = AttachMode::kWhiteList;
  config.bMouse2 = 2;  // any non-zero flag is written back as it is
  config.bMouseM = -1;
  config.bHideTrayIcon = 1;
  config.bAutoRun = INT_MAX;
  config.bPassword = 1;
  config.strPassword = L" \u5bc6\u7801 caf\u00e9 \"x\" ";
  config.bUseSpecialKeyShow = 1;
  config.nShowHotKeyV = 66;
  config.nShowHotKeyM = 5;
  config.bSuperMode = INT_MIN;
  config.strBlackList = L"notepad.exe;\u5fae\u4fe1.exe;caf\u00e9.exe";
  config.strWhiteList = L"explorer.exe";
  Save(config);
  EXPECT_EQ(Load(), config);

  // Each key is searched for together with the line breaks around it, so a partial match such as
  // "bMouse2=20" cannot pass for "bMouse2=2".
  const std::string bytes = ReadBytes(ConfigPath());
  const std::wstring text = DecodeProfileBytes(bytes, DecodeWindows1252);
  EXPECT_TRUE(bytes.starts_with("\xFF\xFE")) << "written as UTF-16LE with its mark";
  for (const wchar_t* line : {L"[common]\r\n", L"\r\nbMouse2=2\r\n", L"\r\nbMouseM=-1\r\n",
                              L"\r\nbAutoRun=2147483647\r\n", L"\r\nbSuperMode=-2147483648\r\n",
                              L"\r\nnHotKeyV=116\r\n", L"\r\nstrWhiteList=explorer.exe\r\n"}) {
    EXPECT_NE(text.find(line), std::wstring::npos) << ::testing::PrintToString(std::wstring(line));
  }
}

// Saving touches only its own keys. The leading comment, the other section and the unknown key in
// [common] stay in place, and nAttachType is replaced where it stood, so it still comes right
// before mine=kept.
TEST_F(ConfigFileTest, SavingKeepsTheFilesOtherKeysAndSections) {
  WriteBytes(ConfigPath(), "; settings\r\n[window]\r\nx=10\r\n\r\n[common]\r\nnAttachType=2\r\nmine=kept\r\n");
  CConfigInfo config = Load();
  EXPECT_EQ(config.nAttachType, AttachMode::kBlackList);
  config.nAttachType = AttachMode::kTitleSearch;
  Save(config);

  const std::wstring text = DecodeProfileBytes(ReadBytes(ConfigPath()), DecodeWindows1252);
  EXPECT_TRUE(text.starts_with(L"; settings\r\n[window]\r\nx=10\r\n\r\n[common]\r\n")) << text.substr(0, 80);
  EXPECT_NE(text.find(L"\r\nnAttachType=3\r\nmine=kept\r\n"), std::wstring::npos);
  EXPECT_EQ(Load(), config);
}

// The expected values show the two readings of a file with no byte order mark. A lone E9 byte is
// taken as Windows-1252, while valid UTF-8 bytes are taken as UTF-8. The first file uses CRLF line
// ends and the second bare LF.
TEST_F(ConfigFileTest, ReadsAnsiAndUtf8FilesWrittenByOthers) {
  WriteBytes(ConfigPath(), "[common]\r\nstrPassword=caf\xE9\r\n");
  EXPECT_EQ(Load().strPassword, L"caf\u00e9");
  WriteBytes(ConfigPath(), "[common]\nstrPassword=\xE5\xAF\x86\xE7\xA0\x81\n");
  EXPECT_EQ(Load().strPassword, L"\u5bc6\u7801");
}

// Files the program must survive: it keeps the defaults or what it could read,
// and saving afterwards neither crashes nor harms what it could not read.
struct BadFileCase {
  // The mode number expected after loading, and whether a save is expected to reach the file.
  const char* name;
  std::function<void(const std::filesystem::path&)> make;
  int expectedAttachType;  // after loading
  bool saveChangesIt;      // whether SaveConfig rewrites it
};

TEST_F(ConfigFileTest, DamagedOrStrangeFilesDoNotHurt) {
  // Each maker writes exactly the given bytes. The std::string taken by value, built from "s"
  // literals, keeps embedded NUL bytes.
  const auto bytes = [](std::string content) {
    return [content](const std::filesystem::path& p) { WriteBytes(p, content); };
  };
  std::string binary;
  // Because 7919 is odd, i*7919 mod 256 visits all 256 byte values in every run of 256 values of
  // i. The 4096 bytes therefore hold each value 16 times.
  for (int i = 0; i < 4096; ++i) binary.push_back(static_cast<char>((i * 7919) % 256));
  std::string tenMegabytes;
  // Sections s0, s1 and so on are appended until the text reaches ten million bytes, with [common]
  // only at the very end. Loading must get through the whole file to find nAttachType=4.
  for (int i = 0; tenMegabytes.size() < 10'000'000; ++i) tenMegabytes += "[s" + std::to_string(i) + "]\r\nkey=value\r\n";
  tenMegabytes += "[common]\r\nnAttachType=4\r\n";
  // The 33 MB file of line breaks exceeds the size limit, so it is neither read (the mode stays 1)
  // nor rewritten. The folder, the read-only file and the dangling link are not written either,
  // but the read-only file is still read (mode 2).
  const std::vector<BadFileCase> cases = {
      {"empty", bytes(""), 1, true},
      {"binary", bytes(binary), 1, true},
      {"binary with our section", bytes(binary + "\r\n[common]\r\nnAttachType=2\r\n" + binary), 2, true},
      {"NUL bytes", bytes(std::string(100000, '\0')), 1, true},
      {"NUL bytes around a key", bytes("[common]\r\n\0\0\0\r\nnAttachType=3\0\0\r\n"s), 3, true},
      {"10 MB of sections", bytes(tenMegabytes), 4, true},
      {"over the size limit", bytes(std::string(33 * 1024 * 1024, '\n') + "[common]\nnAttachType=2\n"), 1, false},
      {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, 1, false},
      {"read-only",
       [](const std::filesystem::path& p) {
         WriteBytes(p, "[common]\r\nnAttachType=2\r\n");
         // Only read permission is left for owner and group, so the save cannot open the file for
         // writing.
         std::filesystem::permissions(p, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
       },
       2, false},
      {"a dangling link",
       [](const std::filesystem::path& p) { std::filesystem::create_symlink(p.parent_path() / "gone" / "x.ini", p); },
       1, false},
  };
  for (const BadFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ignored;
    // Clears whatever the previous case left at the path, whether a file, a folder or a link. The
    // error_code keeps the call from throwing when nothing is there.
    std::filesystem::remove_all(ConfigPath(), ignored);
    c.make(ConfigPath());
    // Only a regular file's bytes are kept. For a folder or a dangling link, before stays empty
    // and the byte comparison below is skipped.
    const std::string before = std::filesystem::is_regular_file(ConfigPath()) ? ReadBytes(ConfigPath()) : "";

    CConfigInfo config = Load();
    CConfigInfo expected = Defaults();
    expected.nAttachType = AttachModeFromStored(c.expectedAttachType);
    EXPECT_EQ(config, expected);

    // The new password shows whether the save reached the file. If it did, reloading gives the new
    // record; if not, reloading must still give the earlier expected values.
    config.strPassword = L"new \u5bc6\u7801";
    Save(config);
    if (c.saveChangesIt) {
      EXPECT_EQ(Load(), config);
    } else {
      EXPECT_EQ(Load(), expected);
      if (!before.empty()) {
        EXPECT_TRUE(ReadBytes(ConfigPath()) == before) << "an unreadable file is left alone";
      }
    }
  }
}

// The file holds each byte value 0 to 255 once. After a save, the decoded file must still start
// with the whole old content read as Windows-1252, so the section is added after the existing
// bytes.
TEST_F(ConfigFileTest, BinaryFileKeepsItsBytesBesideOurSection) {
  std::string binary;
  for (int i = 0; i < 256; ++i) binary.push_back(static_cast<char>(i));
  WriteBytes(ConfigPath(), binary);
  Save(Load());
  const std::wstring text = DecodeProfileBytes(ReadBytes(ConfigPath()), DecodeWindows1252);
  EXPECT_TRUE(text.starts_with(DecodeWindows1252(binary))) << "nothing of the old content is lost";
}

// The program's folder name has CJK characters, a space and an accent, so the wide path must reach
// the file system intact both when writing and when reading.
TEST(ConfigFileWrite, ProgramInANonAsciiFolder) {
  TempDir dir;
  const std::filesystem::path folder = dir.Path() / std::u8string(u8"\u5de5\u5177 caf\u00e9");
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  // The wide module path joins the temp folder and the new folder with '/', matching the folder
  // just created.
  const FakeModulePath module(dir.Path().wstring() + L"/\u5de5\u5177 caf\u00e9/Hidora.exe");
  CConfigInfo config = Defaults();
  config.nAttachType = AttachMode::kBlackList;
  CCommonFunction(module).SaveConfig(config);
  EXPECT_TRUE(std::filesystem::exists(folder / "config.ini"));
  CConfigInfo loaded;
  CCommonFunction(module).LoadConfig(loaded);
  EXPECT_EQ(loaded, config);
}

// When the program's folder is missing, SaveConfig must leave the record it is given unchanged and
// must not create the folder. A later load then falls back to the defaults.
TEST(ConfigFileWrite, FailedWriteIsSilentAndTheRecordKeepsItsValues) {
  TempDir dir;
  // The program's folder does not exist (or cannot be written): nothing can be created.
  const FakeModulePath module((dir / "missing" / "Hidora.exe").wstring());
  CConfigInfo config = Defaults();
  config.strPassword = L"kept";
  const CConfigInfo copy = config;
  CCommonFunction(module).SaveConfig(config);
  EXPECT_EQ(config, copy);
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
  CConfigInfo loaded;
  CCommonFunction(module).LoadConfig(loaded);
  EXPECT_EQ(loaded, Defaults());
}

struct PathCase {
  std::wstring executable;
  std::wstring moduleDir;
};

// GetModuleDir keeps everything up to and including the last '\\' or '/'. It gives "C:" for a
// drive-relative name and is empty for a bare file name. GetFilePath puts that folder before a
// relative name but returns names such as "E:\\data\\config.ini" and "x:y" as given.
TEST(CommonFunctionPaths, ModuleDirAndFilePath) {
  const std::vector<PathCase> cases = {
      {L"C:\\Program Files\\Hidora\\Hidora.exe", L"C:\\Program Files\\Hidora\\"},
      {L"C:\\Hidora.exe", L"C:\\"},
      {L"D:/tools/x/Hidora.exe", L"D:/tools/x/"},
      {L"\\\\server\\share\\Hidora.exe", L"\\\\server\\share\\"},
      {L"/opt/hidora/hidora", L"/opt/hidora/"},
      {L"C:Hidora.exe", L"C:"},
      {L"Hidora.exe", L""},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.executable));
    const FakeModulePath module(c.executable);
    const CCommonFunction common(module);
    EXPECT_EQ(common.GetModuleDir(), c.moduleDir);
    EXPECT_EQ(common.GetFilePath(L"config.ini"), c.moduleDir + L"config.ini");
    EXPECT_EQ(common.GetFilePath(L"E:\\data\\config.ini"), L"E:\\data\\config.ini");
    EXPECT_EQ(common.GetFilePath(L"x:y"), L"x:y");
  }
}

// Leading spaces and tabs are skipped and one optional sign is taken, then decimal digits up to
// the first other character. No digit gives 0, so "+-1" and "-" give 0, and "0x1F" stops at 'x'.
// Out-of-range values clamp to INT_MIN or INT_MAX instead of wrapping.
TEST(ParseLeadingInt, ConvertsLeadingDigitsAndSaturates) {
  const std::vector<std::pair<std::wstring, int>> cases = {
      {L"65", 65},          {L"  42", 42},       {L"\t+7", 7},
      {L"-3x", -3},         {L"12abc", 12},      {L"abc", 0},
      {L"", 0},             {L"-", 0},           {L"+-1", 0},
      {L"0x1F", 0},         {L"007", 7},         {L"2147483647", INT_MAX},
      {L"-2147483648", INT_MIN}, {L"2147483648", INT_MAX}, {L"-2147483649", INT_MIN},
      {L"99999999999999999999999", INT_MAX},    {L"-99999999999999999999999", INT_MIN},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(::testing::PrintToString(text));
    EXPECT_EQ(ParseLeadingInt(text), expected);
  }
}

struct SplitCase {
  std::wstring text;
  std::vector<std::wstring> pieces;
};

// Each ';' ends a piece, so a trailing separator adds no empty piece, while any text after the
// last separator is dropped. Adjacent separators give empty pieces, and text with no separator
// gives a count of 0.
TEST(SplitString, CutsAtEachSeparatorAndDropsTheRest) {
  const std::vector<SplitCase> cases = {
      {L"a.exe;b.exe;", {L"a.exe", L"b.exe"}},
      {L";", {L""}},  // the empty list, after its appended ";"
      {L"a;b", {L"a"}},
      {L"no separator", {}},
      {L"", {}},
      {L";;x;", {L"", L"", L"x"}},
      {L"a.exe;b.exe;;", {L"a.exe", L"b.exe", L""}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    SplitPieces pieces;
    // count starts at -1, so a call that never writes it fails the size check.
    int count = -1;
    CCommonFunction::SplitString(c.text, L';', pieces, count);
    ASSERT_EQ(count, static_cast<int>(c.pieces.size()));
    // Only the first count slots of SplitPieces are compared. Slots past count are not relied on.
    EXPECT_EQ(std::vector<std::wstring>(pieces.begin(), pieces.begin() + count), c.pieces);
  }
}

// Of 150 pieces, the count stops at kMaxSplitPieces. The first piece and pieces[99] are still in
// their order.
TEST(SplitString, StoresNoMoreThanOneHundredPieces) {
  std::wstring list;
  for (int i = 0; i < 150; ++i) list += L"p" + std::to_wstring(i) + L";";
  SplitPieces pieces;
  int count = 0;
  CCommonFunction::SplitString(list, L';', pieces, count);
  EXPECT_EQ(count, kMaxSplitPieces);
  EXPECT_EQ(pieces[0], L"p0");
  EXPECT_EQ(pieces[99], L"p99");
}

}  // namespace
}  // namespace hidora
