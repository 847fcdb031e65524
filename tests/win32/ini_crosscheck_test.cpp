// Our profile reader and writer against Wine's own GetPrivateProfileStringW and
// WritePrivateProfileStringW. Each row is a file's bytes; where ours must read
// differently, the row says so and why, and the test checks that it does.
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/text_encoding.h"
#include "platform/win32/module_path_win32.h"
#include "settings/common_function.h"
#include "settings/profile_storage.h"

namespace hidora {
namespace {

using namespace std::string_literals;

// Both readers get this text as the default, so a missing key comes back as it, and can be told
// apart from a key whose value is empty.
constexpr wchar_t kDefault[] = L"<default>";

// A folder of its own under the temp folder, with a non-ASCII name as many a
// user's folders have; every file gets a fresh name,
// because Wine keeps recently read profile files cached by name and time.
class TempFolder {
 public:
  // The static serial gives each folder made in this process its own name: the first is "-1", the
  // second "-2". The process id keeps test programs that run at the same time apart.
  TempFolder() {
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    static int serial = 0;
    path_ = std::wstring(base) + L"hidora-ini-\u5de5\u5177-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(++serial) + L"\\";
    CreateDirectoryW(path_.c_str(), nullptr);
  }
  // The read-only mark is cleared first, because the read-only test leaves config.ini marked and
  // DeleteFileW does not remove such a file. Each entry is tried as a file and then as a
  // directory, since NewFile can also name a folder; the call that does not fit simply fails. The
  // folder itself goes last, once it is empty.
  ~TempFolder() {
    for (const std::wstring& file : files_) {
      SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileW(file.c_str());
      RemoveDirectoryW(file.c_str());
    }
    RemoveDirectoryW(path_.c_str());
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::wstring& Path() const { return path_; }
  // Only records the name and creates nothing. Recording it means the destructor removes whatever
  // lands there, such as the config.ini that SaveConfig writes.
  std::wstring NewFile(const std::wstring& name) {
    files_.push_back(path_ + name);
    return files_.back();
  }
  // The name counts the files recorded so far, so the first call gives row1.ini. No two rows share
  // a name, which keeps Wine's cache out of the way. Binary mode writes CR, LF and NUL bytes
  // exactly as the row gives them.
  std::wstring FileWith(const std::string& bytes) {
    const std::wstring file = NewFile(L"row" + std::to_wstring(files_.size()) + L".ini");
    std::ofstream(std::filesystem::path(file), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
  }

 private:
  std::wstring path_;
  std::vector<std::wstring> files_;
};

// GetPrivateProfileStringW returns the number of characters it copied, without the terminator.
// Resizing to that number trims the buffer, so a missing key yields exactly kDefault.
std::wstring WineRead(const std::wstring& file, const wchar_t* section, const wchar_t* key,
                      DWORD bufferChars = kProfileValueBufferChars) {
  std::wstring buffer(bufferChars, L'\0');
  const DWORD length = GetPrivateProfileStringW(section, key, kDefault, buffer.data(), bufferChars, file.c_str());
  buffer.resize(length);
  return buffer;
}

// Reads the whole file, then looks the key up with the same default that Wine is given. Bytes
// without a byte-order mark are decoded through the system's ANSI conversion, as Wine would decode
// them.
std::wstring OurRead(const std::wstring& file, const wchar_t* section, const wchar_t* key) {
  const Win32ModulePath system;
  const StoredProfile stored =
      ReadProfileFile(file, [&](std::string_view bytes) { return system.DecodeAnsi(bytes); });
  return stored.file.GetString(section, key, kDefault);
}

std::string Utf16Le(std::wstring_view text) { return EncodeUtf16LeWithBom(text); }

// wineBufferChars lets a row ask Wine with a buffer larger than ours. That shows a difference
// which would otherwise be hidden by both sides cutting at the same length.
struct CrossCheckRow {
  const char* name;
  std::string bytes;
  const wchar_t* section;
  const wchar_t* key;
  // Empty: ours reads what Wine reads. Otherwise why ours must differ, and
  // what ours reads instead.
  const char* expectedDifference = "";
  std::wstring ours = {};
  DWORD wineBufferChars = kProfileValueBufferChars;
};

// 131 is odd, so i*131 mod 256 runs through all 256 byte values once in every 256 steps: i=0 gives
// 0, i=1 gives 131, i=2 gives 6. The 2,048 bytes therefore hold every byte value eight times,
// including NUL, CR, LF and brackets. quoted4999 is 5,001 characters with its two quotes.
std::vector<CrossCheckRow> Rows() {
  const std::string sixThousand(6000, 'x');
  const std::string quoted4999 = "\"" + std::string(4999, 'q') + "\"";
  std::string binary;
  for (int i = 0; i < 2048; ++i) binary.push_back(static_cast<char>((i * 131) % 256));
  return {
      {"plain", "[common]\r\nnAttachType=2\r\n", L"common", L"nAttachType"},
      {"blanks around key and value", "[common]\r\n \t nAttachType \t =  \t 2 \t \r\n", L"common", L"nAttachType"},
      {"blanks inside the value kept", "[common]\r\nk=  a  b  \r\n", L"common", L"k"},
      {"blanks around the header", "  [  common  ]  \r\nk=v\r\n", L"common", L"k"},
      {"text after the header", "[common] ; note\r\nk=v\r\n", L"common", L"k"},
      {"header without closing bracket", "[common\r\nk=v\r\n", L"common", L"k"},
      {"double-quoted value", "[common]\r\nk=\"  v  \"\r\n", L"common", L"k"},
      {"single-quoted value", "[common]\r\nk='v'\r\n", L"common", L"k"},
      {"unbalanced quotes", "[common]\r\nk=\"v'\r\n", L"common", L"k"},
      {"opening quote only", "[common]\r\nk=\"v\r\n", L"common", L"k"},
      {"lone quote", "[common]\r\nk=\"\r\n", L"common", L"k"},
      {"empty quotes", "[common]\r\nk=\"\"\r\n", L"common", L"k"},
      {"duplicate keys", "[common]\r\nk=first\r\nk=second\r\n", L"common", L"k"},
      {"duplicate sections", "[common]\r\na=1\r\n[common]\r\nk=v\r\n", L"common", L"k"},
      {"key in other case", "[COMMON]\r\nNATTACHTYPE=3\r\n", L"common", L"nAttachType"},
      {"non-ASCII letters do not fold", "[common]\r\n\xC4=v\r\n", L"common", L"\u00e4"},
      {"missing section", "[other]\r\nk=v\r\n", L"common", L"k"},
      {"missing key", "[common]\r\nj=v\r\n", L"common", L"k"},
      {"key without equals sign", "[common]\r\nk\r\n", L"common", L"k"},
      {"empty value", "[common]\r\nk=\r\n", L"common", L"k"},
      {"equals sign in value", "[common]\r\nk=a=b\r\n", L"common", L"k"},
      {"CRLF", "[common]\r\nk=v\r\n", L"common", L"k"},
      {"LF", "[common]\nk=v\n", L"common", L"k"},
      {"CR", "[common]\rk=v\r", L"common", L"k"},
      {"no newline at the end", "[common]\r\nk=v", L"common", L"k"},
      {"blank lines", "\r\n\r\n[common]\r\n\r\n   \r\nk=v\r\n\r\n", L"common", L"k"},
      {"comment line", "[common]\r\n;k=c\r\nk=v\r\n", L"common", L"k"},
      {"keys before any section", "k=v\r\n[common]\r\n", L"", L"k"},
      {"NUL inside a value", "[common]\r\nk=ab\0cd\r\n"s, L"common", L"k"},
      {"NUL inside a key", "[common]\r\nk\0x=v\r\n"s, L"common", L"k"},
      {"DOS end-of-file mark", "[common]\r\nk=v\x1A\r\n\x1A", L"common", L"k"},
      {"no-break space is kept", "[common]\r\nk=v\xA0\r\n", L"common", L"k"},
      {"empty file", "", L"common", L"k"},
      {"only NUL bytes", std::string(4096, '\0'), L"common", L"k"},
      {"binary with a section", binary + "\r\n[common]\r\nk=v\r\n", L"common", L"k"},
      {"6,000-character value", "[common]\r\nk=" + sixThousand + "\r\n", L"common", L"k"},
      {"6,000-character value, Wine asked with a larger buffer", "[common]\r\nk=" + sixThousand + "\r\n",
       L"common", L"k", "Wine has no limit of its own; ours reads at most 4,999 characters, as LoadConfig's "
       "5,000-character buffer does", std::wstring(4999, L'x'), 10000},
      {"quoted value of exactly 4,999 characters", "[common]\r\nk=" + quoted4999 + "\r\n", L"common", L"k",
       "Wine cuts to the buffer before it drops the closing quote and so loses one more character; ours drops the "
       "quotes first and keeps all 4,999", std::wstring(4999, L'q')},
      {"ANSI (Windows-1252) text", "[common]\r\nstrPassword=caf\xE9 \x80 \x81\r\n", L"common", L"strPassword"},
      {"UTF-8 with its mark", "\xEF\xBB\xBF[common]\r\nstrPassword=caf\xC3\xA9 \xE5\xAF\x86\r\n", L"common",
       L"strPassword"},
      {"UTF-8 without a mark", "[common]\r\nstrPassword=caf\xC3\xA9 \xE5\xAF\x86\r\n", L"common", L"strPassword",
       "Windows takes any file without a byte-order mark as ANSI; ours reads well-formed UTF-8 as UTF-8, since "
       "editors save config.ini that way", L"caf\u00e9 \u5bc6"},
      {"UTF-16LE with CJK", Utf16Le(L"[common]\r\nstrPassword=\u5bc6\u7801 \U0001F511\r\n"), L"common",
       L"strPassword"},
      {"UTF-16LE in other case, blanks", Utf16Le(L"  [Common]\r\n  StrPassword =  \u5bc6  \r\n"), L"common",
       L"strPassword"},
      {"UTF-16LE quoted CJK", Utf16Le(L"[common]\r\nk=\" \u5bc6 \"\r\n"), L"common", L"k"},
      {"UTF-16LE ideographic space kept", Utf16Le(L"[common]\r\nk=\u3000v\u3000\r\n"), L"common", L"k"},
      {"UTF-16BE", "\xFE\xFF\0[\0c\0o\0m\0m\0o\0n\0]\0\r\0\n\0k\0=\0v\0\r\0\n"s, L"common", L"k"},
  };
}

// A row without a stated difference must read the same as Wine. A row with one must still differ
// from Wine, so a difference that disappears is reported instead of passing silently, and it must
// read the row's own value. Each known difference is printed, so a run shows which ones still
// apply.
TEST(IniCrossCheck, OurReaderReadsWhatWineReads) {
  TempFolder folder;
  for (const CrossCheckRow& row : Rows()) {
    SCOPED_TRACE(row.name);
    const std::wstring file = folder.FileWith(row.bytes);
    const std::wstring wine = WineRead(file, row.section, row.key, row.wineBufferChars);
    const std::wstring ours = OurRead(file, row.section, row.key);
    if (*row.expectedDifference == '\0') {
      EXPECT_EQ(ours, wine);
    } else {
      EXPECT_NE(ours, wine) << "no longer differs: " << row.expectedDifference;
      EXPECT_EQ(ours, row.ours);
      std::printf("[ differs  ] %s: %s\n", row.name, row.expectedDifference);
    }
  }
}

// The directory is recorded through NewFile, so the destructor's RemoveDirectoryW deletes it. Both
// paths exist as names, yet neither can be read as a file.
TEST(IniCrossCheck, FilesThatCannotBeReadGiveTheDefaultToBoth) {
  TempFolder folder;
  const std::wstring missing = folder.Path() + L"missing.ini";
  const std::wstring directory = folder.NewFile(L"folder.ini");
  ASSERT_TRUE(CreateDirectoryW(directory.c_str(), nullptr));
  for (const std::wstring& file : {missing, directory}) {
    SCOPED_TRACE(::testing::PrintToString(file));
    EXPECT_EQ(WineRead(file, L"common", L"k"), kDefault);
    EXPECT_EQ(OurRead(file, L"common", L"k"), kDefault);
  }
}

// The settings file of a program "installed" in a temp folder.
class ProgramInFolder final : public Win32ModulePath {
 public:
  // Points ExecutablePath into the temp folder. The tests below expect SaveConfig and LoadConfig
  // to use config.ini next to that path, and never the real program's settings.
  explicit ProgramInFolder(std::wstring folder) : folder_(std::move(folder)) {}
  std::wstring ExecutablePath() const override { return folder_ + L"Hidora.exe"; }

 private:
  std::wstring folder_;
};

// The values sit at the edges: INT_MAX, INT_MIN and a negative number, a password with blanks at
// both ends and double quotes inside, and a list wrapped in single quotes. The row table shows
// Wine trims blanks and quotes from a plain value. SaveConfig therefore has to write these values
// so that Wine still reads them back exactly.
CConfigInfo TrickyConfig() {
  CConfigInfo c;
  c.bAutoMute = 1;
  c.nHotKeyV = 123;
  c.nHotKeyM = 6;
  c.nHotKeySelfV = 90;
  c.nHotKeySelfM = 3;
  c.nAttachType = AttachMode::kWhiteList;
  c.bMouse2 = 2;
  c.bMouseM = -7;
  c.bHideTrayIcon = 1;
  c.bAutoRun = INT_MAX;
  c.bPassword = 1;
  c.strPassword = L"  \u5bc6\u7801 caf\u00e9 \U0001F511 \"quoted\"  ";
  c.bUseSpecialKeyShow = 1;
  c.nShowHotKeyV = 66;
  c.nShowHotKeyM = 5;
  c.bSuperMode = INT_MIN;
  c.strBlackList = L"notepad.exe;\u5fae\u4fe1.exe;\u00e9t\u00e9.exe";
  c.strWhiteList = L"'explorer.exe'";
  return c;
}

// Each key of config.ini with the text it must read as.
std::vector<std::pair<const wchar_t*, std::wstring>> ExpectedKeys(const CConfigInfo& c) {
  // The attach mode is compared through StoredNumber, since the file holds its number and not the
  // enum.
  const auto n = [](int v) { return std::to_wstring(v); };
  return {
      {L"bAutoMute", n(c.bAutoMute)},       {L"nHotKeyV", n(c.nHotKeyV)},
      {L"nHotKeyM", n(c.nHotKeyM)},         {L"nHotKeySelfV", n(c.nHotKeySelfV)},
      {L"nHotKeySelfM", n(c.nHotKeySelfM)}, {L"nAttachType", n(StoredNumber(c.nAttachType))},
      {L"bMouse2", n(c.bMouse2)},           {L"bMouseM", n(c.bMouseM)},
      {L"bHideTrayIcon", n(c.bHideTrayIcon)}, {L"bAutoRun", n(c.bAutoRun)},
      {L"bPassword", n(c.bPassword)},       {L"strPassword", c.strPassword},
      {L"bUseSpecialKeyShow", n(c.bUseSpecialKeyShow)}, {L"nShowHotKeyV", n(c.nShowHotKeyV)},
      {L"nShowHotKeyM", n(c.nShowHotKeyM)}, {L"bSuperMode", n(c.bSuperMode)},
      {L"strBlackList", c.strBlackList},    {L"strWhiteList", c.strWhiteList},
  };
}

// Checks both directions from one save: Wine must read each key as its text, and LoadConfig must
// rebuild a record equal to the one saved.
TEST(IniCrossCheck, WineReadsEveryValueOurSaveConfigWrote) {
  TempFolder folder;
  const ProgramInFolder program(folder.Path());
  const std::wstring file = folder.NewFile(L"config.ini");
  const CConfigInfo config = TrickyConfig();
  CCommonFunction(program).SaveConfig(config);
  for (const auto& [key, text] : ExpectedKeys(config)) {
    SCOPED_TRACE(::testing::PrintToString(std::wstring(key)));
    EXPECT_EQ(WineRead(file, L"common", key), text);
  }
  CConfigInfo reloaded;
  CCommonFunction(program).LoadConfig(reloaded);
  EXPECT_EQ(reloaded, config);
}

// Wine writes first, and its values include a quoted "1" for bSuperMode. Wine drops those quotes
// when reading, and LoadConfig must too, giving 1. The window section is there to check that a
// later save of ours keeps sections it does not own.
TEST(IniCrossCheck, WeReadWhatWineWrote) {
  TempFolder folder;
  const ProgramInFolder program(folder.Path());
  const std::wstring file = folder.NewFile(L"config.ini");

  // Wine writes a new file in ANSI: CJK text turns into "?" there, for Wine too.
  const std::vector<std::pair<const wchar_t*, const wchar_t*>> written = {
      {L"nAttachType", L"2"},          {L"strPassword", L"caf\u00e9 \u5bc6"},
      {L"strBlackList", L"a.exe;b.exe"}, {L"strWhiteList", L"  padded  "},
      {L"bSuperMode", L"\"1\""},
  };
  // The first call creates the file; each later call adds its key to the common section.
  for (const auto& [key, value] : written) {
    ASSERT_TRUE(WritePrivateProfileStringW(L"common", key, value, file.c_str()));
  }
  ASSERT_TRUE(WritePrivateProfileStringW(L"window", L"left", L"10", file.c_str()));
  for (const auto& [key, value] : written) {
    SCOPED_TRACE(::testing::PrintToString(std::wstring(key)));
    EXPECT_EQ(OurRead(file, L"common", key), WineRead(file, L"common", key));
  }
  CConfigInfo config;
  CCommonFunction(program).LoadConfig(config);
  EXPECT_EQ(config.nAttachType, AttachMode::kBlackList);
  EXPECT_EQ(config.bSuperMode, 1);
  EXPECT_EQ(config.strBlackList, L"a.exe;b.exe");

  // Our save turns the file into UTF-16 and keeps Wine's other section; Wine
  // then writes into it in UTF-16, so CJK text survives both ways.
  config.strPassword = L"\u5bc6\u7801";
  // The save rewrites the file Wine created. Wine must then still find window/left, and read the
  // new password exactly. After that, Wine writes into the saved file and LoadConfig reads the
  // result.
  CCommonFunction(program).SaveConfig(config);
  EXPECT_EQ(WineRead(file, L"window", L"left"), L"10");
  EXPECT_EQ(WineRead(file, L"common", L"strPassword"), L"\u5bc6\u7801");
  ASSERT_TRUE(WritePrivateProfileStringW(L"common", L"strPassword", L"\u65b0\u5bc6\u7801", file.c_str()));
  CConfigInfo again;
  CCommonFunction(program).LoadConfig(again);
  config.strPassword = L"\u65b0\u5bc6\u7801";
  EXPECT_EQ(again, config);
}

// FileWith gives the next row name, which is then renamed to config.ini. NewFile records
// config.ini, so the destructor clears the read-only mark and deletes it. The destructor also
// tries the old row name, which fails harmlessly because that file has been moved.
TEST(IniCrossCheck, ReadOnlyFileIsLeftAloneAndTheRecordKeepsItsValues) {
  TempFolder folder;
  const ProgramInFolder program(folder.Path());
  const std::wstring file = folder.FileWith("[common]\r\nnAttachType=2\r\n");
  ASSERT_TRUE(MoveFileW(file.c_str(), (folder.Path() + L"config.ini").c_str()));
  const std::wstring config_ini = folder.NewFile(L"config.ini");
  // With the file read-only, SaveConfig cannot change it. The in-memory record must still keep its
  // new value, while the file and any later load still give 2, which is kBlackList.
  ASSERT_TRUE(SetFileAttributesW(config_ini.c_str(), FILE_ATTRIBUTE_READONLY));

  CConfigInfo config;
  CCommonFunction(program).LoadConfig(config);
  EXPECT_EQ(config.nAttachType, AttachMode::kBlackList);
  config.nAttachType = AttachMode::kTitleSearch;
  CCommonFunction(program).SaveConfig(config);
  EXPECT_EQ(config.nAttachType, AttachMode::kTitleSearch);
  EXPECT_EQ(WineRead(config_ini, L"common", L"nAttachType"), L"2");
  CConfigInfo reloaded;
  CCommonFunction(program).LoadConfig(reloaded);
  EXPECT_EQ(reloaded.nAttachType, AttachMode::kBlackList);
}

}  // namespace
}  // namespace hidora
