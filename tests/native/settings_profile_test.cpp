// Reading and rewriting profile text the way Windows' profile functions read it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/text_encoding.h"
#include "settings/profile_file.h"

namespace hidora {
namespace {

using namespace std::string_literals;

// One lookup case: the profile text, the section and key to look up, and name, which labels the
// case in failure output.
struct ReadCase {
  const char* name;
  std::wstring text;
  std::wstring section;
  std::wstring key;
  std::wstring expected;  // "<def>" is the default passed in
};

// The cases pin the reader's rules: blanks (space, tab and the 0x1A mark, but not no-break space)
// are trimmed around names and values, case folds for ASCII letters only, the first section and
// first key of a name win, one matching pair of quotes is removed after trimming, a NUL ends a key
// or value, and values stop at 4999 characters.
TEST(ProfileFileRead, FollowsTheProfileFunctionsRules) {
  // 6000 characters is past the 4999 a read returns; the quoted long case also expects 4999 x with
  // no quote, so the quotes come off before the cut even though the closing one lies beyond it.
  const std::wstring longValue(6000, L'x');
  // Literals with the s suffix keep their embedded NULs; without it the text would stop at the
  // first NUL and the NUL cases would not reach the reader.
  const std::vector<ReadCase> cases = {
      {"plain", L"[common]\r\nk=v\r\n", L"common", L"k", L"v"},
      {"blanks around key and value", L"[common]\r\n \t k \t = \t v v \t \r\n", L"common", L"k", L"v v"},
      {"blanks around the header", L"  [ common ]  \r\nk=v\r\n", L"common", L"k", L"v"},
      {"blanks around the lookup names", L"[common]\r\nk=v\r\n", L" common ", L" k ", L"v"},
      {"text after the header's bracket", L"[common] junk\r\nk=v\r\n", L"common", L"k", L"v"},
      {"header runs to the last bracket", L"[a]b]\r\nk=v\r\n", L"a]b", L"k", L"v"},
      {"header without closing bracket is a key", L"[common\r\nk=v\r\n", L"common", L"k", L"<def>"},
      {"key and section in other case", L"[COMMON]\r\nK=v\r\n", L"Common", L"k", L"v"},
      {"only ASCII letters fold", L"[common]\r\n\u00c4=v\r\n", L"common", L"\u00e4", L"<def>"},
      {"first of duplicate keys", L"[common]\r\nk=1\r\nK=2\r\n", L"common", L"k", L"1"},
      {"only the first section of a name", L"[common]\r\na=1\r\n[common]\r\nk=v\r\n", L"common", L"k", L"<def>"},
      {"missing section", L"[other]\r\nk=v\r\n", L"common", L"k", L"<def>"},
      {"missing key", L"[common]\r\nj=v\r\n", L"common", L"k", L"<def>"},
      {"key without equals sign", L"[common]\r\nk\r\n", L"common", L"k", L"<def>"},
      {"empty value", L"[common]\r\nk=\r\n", L"common", L"k", L""},
      {"equals sign in value", L"[common]\r\nk=a=b\r\n", L"common", L"k", L"a=b"},
      {"double quotes", L"[common]\r\nk=\"v\"\r\n", L"common", L"k", L"v"},
      {"single quotes", L"[common]\r\nk='v'\r\n", L"common", L"k", L"v"},
      {"blanks kept inside quotes", L"[common]\r\nk=\" v \"\r\n", L"common", L"k", L" v "},
      {"quotes after trimming", L"[common]\r\nk=\"v\"  \r\n", L"common", L"k", L"v"},
      {"mixed quotes stay", L"[common]\r\nk=\"v'\r\n", L"common", L"k", L"\"v'"},
      {"lone quote stays", L"[common]\r\nk=\"\r\n", L"common", L"k", L"\""},
      {"opening quote only stays", L"[common]\r\nk=\"v\r\n", L"common", L"k", L"\"v"},
      {"pair of quotes is empty", L"[common]\r\nk=\"\"\r\n", L"common", L"k", L""},
      {"LF line ends", L"[common]\nk=v\n", L"common", L"k", L"v"},
      {"CR line ends", L"[common]\rk=v\r", L"common", L"k", L"v"},
      {"no line end at the end", L"[common]\r\nk=v", L"common", L"k", L"v"},
      {"blank lines between", L"[common]\r\n\r\n \t \r\n\nk=v\r\n", L"common", L"k", L"v"},
      {"value ends at NUL", L"[common]\r\nk=a\0b\r\n"s, L"common", L"k", L"a"},
      {"key name ends at NUL", L"[common]\r\nk\0x=v\r\n"s, L"common", L"k", L"v"},
      {"DOS end-of-file mark is a blank", L"[common]\r\nk=v\x1a\r\n", L"common", L"k", L"v"},
      {"no-break space is not a blank", L"[common]\r\nk=v\u00a0\r\n", L"common", L"k", L"v\u00a0"},
      {"keys before any header", L"k=v\r\n[common]\r\n", L"", L"k", L"v"},
      {"comment lines are just keys", L"[common]\r\n;k=v\r\nk=w\r\n", L"common", L"k", L"w"},
      {"empty text", L"", L"common", L"k", L"<def>"},
      {"long value cut to 4999", L"[common]\r\nk=" + longValue + L"\r\n", L"common", L"k", std::wstring(4999, L'x')},
      {"quoted long value cut to 4999", L"[common]\r\nk=\"" + longValue + L"\"\r\n", L"common", L"k",
       std::wstring(4999, L'x')},
      {"non-ASCII", L"[common]\r\nstrPassword=\u5bc6\u7801\U0001F511\r\n", L"common", L"strPassword",
       L"\u5bc6\u7801\U0001F511"},
  };
  for (const ReadCase& c : cases) {
    // All cases run in one test, so the trace names the failing case.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ProfileFile(c.text).GetString(c.section, c.key, L"<def>"), c.expected);
  }
}

// The size acts like a buffer length that includes a terminator: size 4 yields 3 characters of
// either the value or the default, and size 0 yields an empty string.
TEST(ProfileFileRead, ValueAndDefaultFitTheBuffer) {
  const ProfileFile file(L"[s]\r\nk=abcdef\r\n");
  EXPECT_EQ(file.GetString(L"s", L"k", L"", 4), L"abc");
  EXPECT_EQ(file.GetString(L"s", L"missing", L"defaults", 4), L"def");
  EXPECT_EQ(file.GetString(L"s", L"k", L"", 0), L"");
}

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::wstring expected;  // the value of key k in section s
};

// A byte-order mark picks UTF-16LE, UTF-16BE or UTF-8; without one, bytes that are valid UTF-8 are
// read as UTF-8 and anything else, overlong forms and encoded surrogates included, goes to the
// ANSI decoder, while after a UTF-8 mark bad bytes become U+FFFD instead; an odd last byte of
// UTF-16 is dropped.
TEST(ProfileBytes, AreDecodedByTheirMarkOrAsUtf8OrAsAnsi) {
  const std::vector<DecodeCase> cases = {
      {"UTF-16LE with mark", "\xFF\xFE[\0s\0]\0\r\0\n\0k\0=\0\xC6\x5B\x01\x78\r\0\n\0"s, L"\u5bc6\u7801"},
      {"UTF-16LE surrogate pair", "\xFF\xFE[\0s\0]\0\n\0k\0=\0\x3D\xD8\x11\xDD"s, L"\U0001F511"},
      {"UTF-16LE odd last byte dropped", "\xFF\xFE[\0s\0]\0\n\0k\0=\0v\0\x41"s, L"v"},
      {"UTF-16BE with mark", "\xFE\xFF\0[\0s\0]\0\n\0k\0=\0v"s, L"v"},
      {"UTF-8 with mark", "\xEF\xBB\xBF[s]\r\nk=caf\xC3\xA9\r\n", L"caf\u00e9"},
      {"UTF-8 without mark", "[s]\r\nk=\xE5\xAF\x86\xE7\xA0\x81\r\n", L"\u5bc6\u7801"},
      {"ANSI (Windows-1252)", "[s]\r\nk=caf\xE9 \x80\x81\r\n", L"caf\u00e9 \u20ac\u0081"},
      {"UTF-8 mark with bad bytes", "\xEF\xBB\xBF[s]\r\nk=a\xFF" "b\r\n", L"a\ufffdb"},
      {"overlong UTF-8 is ANSI", "[s]\r\nk=\xC0\xAF\r\n", L"\u00c0\u00af"},
      {"encoded surrogate is ANSI", "[s]\r\nk=\xED\xA0\x80\r\n", L"\u00ed\u00a0\u20ac"},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ProfileFile(DecodeProfileBytes(c.bytes, DecodeWindows1252)).GetString(L"s", L"k", L"<def>"),
              c.expected);
  }
}

// The ANSI decoder is passed in; the prefixing lambda shows it is used for bytes that are not
// valid UTF-8 and bypassed for valid UTF-8.
TEST(ProfileBytes, AnsiGoesToTheGivenDecoder) {
  const AnsiDecoder marksAnsi = [](std::string_view bytes) { return L"ansi:" + DecodeWindows1252(bytes); };
  EXPECT_EQ(DecodeProfileBytes("k=\xE9", marksAnsi), L"ansi:k=\u00e9");
  EXPECT_EQ(DecodeProfileBytes("k=\xC3\xA9", marksAnsi), L"k=\u00e9");
}

// All 256 byte values must decode to 256 characters, none of them U+FFFD and no two equal; sorting
// puts equal characters side by side, so adjacent_find finding nothing proves they are distinct.
TEST(ProfileBytes, Windows1252MapsEveryByteToADistinctCharacter) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::wstring text = DecodeWindows1252(all);
  ASSERT_EQ(text.size(), 256u);
  EXPECT_EQ(std::wstring(text.begin(), text.end()).find(L'\ufffd'), std::wstring::npos);
  std::vector<wchar_t> sorted(text.begin(), text.end());
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

TEST(ProfileBytes, Utf16WithMarkRoundTripsAnyText) {
  // The text ends with a lone high surrogate before 'x', so the UTF-16LE path must carry an
  // unpaired surrogate through unchanged.
  const std::wstring text = L"[common]\r\nstrPassword=\u5bc6\u7801 \U0001F511 caf\u00e9\r\n\xD800x"s;
  const std::string bytes = EncodeUtf16LeWithBom(text);
  // The encoding starts with the little-endian mark and then the first character low byte first.
  EXPECT_EQ(bytes.substr(0, 4), "\xFF\xFE[\0"s);
  EXPECT_EQ(DecodeProfileBytes(bytes, DecodeWindows1252), text);
  // The UTF-8 pair is checked only on text with properly paired surrogates.
  EXPECT_EQ(DecodeUtf8(EncodeUtf8(L"\u5bc6\U0001F511")), L"\u5bc6\U0001F511");
}

struct WriteCase {
  const char* name;
  std::wstring before;
  std::vector<ProfileValue> values;  // written into section "common"
  std::wstring after;
};

// Only the key lines of the first matching section change, found case-insensitively with the
// header's spelling kept; a replaced line keeps its indentation but takes the given key spelling
// and loses the blanks around "=" and after the value; comments, other sections and existing line
// ends stay; missing keys go after the section's last non-blank line, a missing section is
// appended, and new lines end in CR LF.
TEST(ProfileFileWrite, ChangesOnlyTheLinesOfTheGivenKeys) {
  const std::vector<WriteCase> cases = {
      {"creates the section in an empty file", L"", {{L"a", L"1"}, {L"b", L"x"}}, L"[common]\r\na=1\r\nb=x\r\n"},
      {"replaces a value, keeps everything else",
       L"; top\r\n[other]\nk=v\n\n[Common]\r\n  A = old  \r\n;note\r\nb=2\r\n\r\n[z]\r\nA=z\r\n",
       {{L"a", L"new"}},
       L"; top\r\n[other]\nk=v\n\n[Common]\r\n  a=new\r\n;note\r\nb=2\r\n\r\n[z]\r\nA=z\r\n"},
      {"adds a missing key after the section's last line",
       L"[common]\r\na=1\r\n\r\n[other]\r\nk=v\r\n",
       {{L"b", L"2"}},
       L"[common]\r\na=1\r\nb=2\r\n\r\n[other]\r\nk=v\r\n"},
      {"adds after a header with no keys", L"[common]\n[other]\n", {{L"b", L"2"}}, L"[common]\nb=2\r\n[other]\n"},
      {"adds a line end when the file has none", L"[common]\r\na=1", {{L"b", L"2"}}, L"[common]\r\na=1\r\nb=2\r\n"},
      {"appends a missing section", L"[other]\r\nk=v", {{L"a", L"1"}}, L"[other]\r\nk=v\r\n[common]\r\na=1\r\n"},
      {"sets the first of duplicate keys", L"[common]\r\na=1\r\na=2\r\n", {{L"a", L"3"}},
       L"[common]\r\na=3\r\na=2\r\n"},
      {"gives a bare key its value", L"[common]\r\na\r\n", {{L"a", L"1"}}, L"[common]\r\na=1\r\n"},
      {"a key given twice takes the last value", L"", {{L"a", L"1"}, {L"A", L"2"}}, L"[common]\r\nA=2\r\n"},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ProfileFile(c.before).WithValues(L"common", c.values), c.after);
  }
}

// Each value, including ones with edge blanks, quotes, no-break or ideographic spaces and a full
// 4999 characters, must read back exactly, so the writer has to store it in a form the reader's
// trimming and unquoting turns back into the original; the other section must survive.
TEST(ProfileFileWrite, EveryValueReadsBackUnchanged) {
  const std::vector<std::wstring> values = {
      L"", L"plain", L" leading", L"trailing\t", L"  ", L"\"quoted\"", L"'single'", L"\"", L"\"half",
      L"a=b;c", L"[section]", L"\u5bc6\u7801", L"\U0001F511", L"ends with no-break space\u00a0",
      L"\u3000ideographic space", L"'\"mixed\"'", std::wstring(4999, L'y'),
  };
  const std::wstring start = L"[other]\r\nk=v\r\n";
  for (const std::wstring& value : values) {
    // Printing the value makes blank and quoted values readable in the trace.
    SCOPED_TRACE(::testing::PrintToString(value));
    const std::vector<ProfileValue> set = {{L"k", value}};
    const std::wstring text = ProfileFile(start).WithValues(L"common", set);
    // Rereading through UTF-16LE bytes puts the encoder and decoder in the round trip as well.
    const ProfileFile reread(DecodeProfileBytes(EncodeUtf16LeWithBom(text), DecodeWindows1252));
    EXPECT_EQ(reread.GetString(L"common", L"k", L"<def>"), value);
    EXPECT_EQ(reread.GetString(L"other", L"k", L"<def>"), L"v");
  }
}

// The value carries CR LF, a header line and a NUL; the test expects them read back as one value
// with the breaks and the NUL removed, and no evil section to appear.
TEST(ProfileFileWrite, LineBreaksAndNulsCannotInjectKeys) {
  const std::vector<ProfileValue> set = {{L"k", L"a\r\n[evil]\r\nx=1\0b"s}};
  const ProfileFile reread(ProfileFile(L"").WithValues(L"common", set));
  EXPECT_EQ(reread.GetString(L"common", L"k", L"<def>"), L"a[evil]x=1b");
  EXPECT_EQ(reread.GetString(L"evil", L"x", L"<def>"), L"<def>");
}

}  // namespace
}  // namespace hidora
