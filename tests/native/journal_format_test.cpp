// The journal's text: what is written reads back the same, and anything that is
// not a complete journal of this version is refused whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "journal/journal_format.h"

namespace hidora {
namespace {

// The sample covers the awkward values: negative positions, handles and ids near the 32-bit limit,
// a title with a percent sign, a tab, non-ASCII and a four-byte character, a name with a space, an
// empty title, and a name equal to the empty-text mark.
Journal SampleJournal() {
  Journal journal;
  journal.writer = {4321, 133444555666777888ULL};
  journal.machine = L"DESK TOP-1";
  JournalEntry a;
  // Written in decimal as 107188, which a refusal case below looks for.
  a.record.window = 0x1A2B4;
  a.record.process = 77;
  a.record.zOrder = 3;
  a.record.above = 0x20000;
  // Flags 2 and this show command are written as "2 2" just before the minimised position, which a
  // refusal case below edits.
  a.record.placement.flags = 2;
  a.record.placement.showCmd = kSwShowMinimized;
  a.record.placement.minPosition = {-32000, -32000};
  a.record.placement.maxPosition = {-8, -8};
  a.record.placement.normalPosition = {-1920, 10, -100, 700};
  a.processStartTime = 133000000000000001ULL;
  a.exeName = L"Word Pad.exe";
  a.title = L"100% done - \u6587\u6863 \t\u00e9\U0001F600";
  JournalEntry b;
  b.record.window = 0xFFFFFFFE;
  b.record.process = 0xFFFFFFFF;
  b.record.zOrder = 0;
  b.record.hiddenWith = 0x1A2B4;
  b.exeName = L"-";  // a text that is the empty text's mark
  b.title = L"";
  journal.entries = {a, b};
  return journal;
}

TEST(JournalFormatTest, WhatIsWrittenReadsBackTheSame) {
  const Journal journal = SampleJournal();
  const std::string text = FormatJournal(journal);
  const JournalRead read = ParseJournal(text);
  ASSERT_EQ(read.status, JournalReadStatus::kOk) << text;
  EXPECT_EQ(read.journal.writer, journal.writer);
  EXPECT_EQ(read.journal.machine, journal.machine);
  ASSERT_EQ(read.journal.entries.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const JournalEntry& want = journal.entries[i];
    const JournalEntry& got = read.journal.entries[i];
    EXPECT_EQ(got.record.window, want.record.window);
    EXPECT_EQ(got.record.process, want.record.process);
    EXPECT_EQ(got.record.zOrder, want.record.zOrder);
    EXPECT_EQ(got.record.hiddenWith, want.record.hiddenWith);
    EXPECT_EQ(got.record.above, want.record.above);
    EXPECT_EQ(got.record.placement, want.record.placement);
    EXPECT_EQ(got.processStartTime, want.processStartTime);
    EXPECT_EQ(got.exeName, want.exeName);
    EXPECT_EQ(got.title, want.title);
  }
  // One line per record: no text may break a line or a field.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 6);
}

// With no entries and no machine name the file still parses, and the empty machine name reads back
// empty.
TEST(JournalFormatTest, NothingOwedIsStillAJournal) {
  Journal journal;
  journal.writer = {1, 2};
  const JournalRead read = ParseJournal(FormatJournal(journal));
  ASSERT_EQ(read.status, JournalReadStatus::kOk);
  EXPECT_TRUE(read.journal.entries.empty());
  EXPECT_EQ(read.journal.machine, L"");
}

// 2000 characters each exceed both limits; the writer cuts them to the maximum lengths so the file
// still parses.
TEST(JournalFormatTest, OverlongTextsAreCutWhenWritten) {
  Journal journal = SampleJournal();
  journal.entries[0].title = std::wstring(2000, L'x');
  journal.entries[0].exeName = std::wstring(2000, L'y');
  const JournalRead read = ParseJournal(FormatJournal(journal));
  ASSERT_EQ(read.status, JournalReadStatus::kOk);
  EXPECT_EQ(read.journal.entries[0].title.size(), kJournalMaxTitleChars);
  EXPECT_EQ(read.journal.entries[0].exeName.size(), kJournalMaxNameChars);
}

TEST(JournalFormatTest, AnythingButACompleteJournalIsRefusedWhole) {
  const std::string good = FormatJournal(SampleJournal());
  // The offset just past the newline that opens the first window line; windowLine keeps its own
  // newline.
  const std::size_t firstWindow = good.find("\nwindow ") + 1;
  const std::string windowLine = good.substr(firstWindow, good.find('\n', firstWindow) - firstWindow + 1);
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    const std::size_t at = text.find(from);
    // A case whose text to replace is missing would otherwise test the unedited journal.
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  struct Case {
    const char* name;
    std::string text;
    JournalReadStatus want;
  };
  // The end line carries the entry count (the long-line case ends with "end 0" and no window
  // lines), so a lost or doubled window line fails; an unescaped space in a name adds a field, and
  // 107188 is entry a's handle.
  const Case cases[] = {
      {"empty", "", JournalReadStatus::kEmpty},
      {"a newer version", replaced("hidora-journal 1\n", "hidora-journal 2\n"), JournalReadStatus::kOtherVersion},
      {"an older version, header only", "hidora-journal 0\n", JournalReadStatus::kOtherVersion},
      {"cut before the end line", good.substr(0, good.rfind("end ")), JournalReadStatus::kCorrupt},
      {"cut inside the end line", good.substr(0, good.size() - 2), JournalReadStatus::kCorrupt},
      {"cut inside a window line", good.substr(0, firstWindow + 20), JournalReadStatus::kCorrupt},
      {"a window line lost", replaced(windowLine, ""), JournalReadStatus::kCorrupt},
      {"a window line twice, count unchanged", replaced(windowLine, windowLine + windowLine),
       JournalReadStatus::kCorrupt},
      {"another program's file", "[Hidora]\r\nnAttachType=1\r\n", JournalReadStatus::kCorrupt},
      {"carriage returns", replaced("\nmachine", "\r\nmachine"), JournalReadStatus::kCorrupt},
      {"no writer line", replaced("writer 4321 133444555666777888\n", ""), JournalReadStatus::kCorrupt},
      {"writer 0", replaced("writer 4321", "writer 0"), JournalReadStatus::kCorrupt},
      {"handle 0", replaced("window 107188", "window 0"), JournalReadStatus::kCorrupt},
      {"handle wider than a handle", replaced("window 107188", "window 99999999999999999999"),
       JournalReadStatus::kCorrupt},
      {"negative process", replaced(" 77 ", " -77 "), JournalReadStatus::kCorrupt},
      {"a sign on a number", replaced(" 77 ", " +77 "), JournalReadStatus::kCorrupt},
      {"a show command that does not exist", replaced(" 2 2 -32000", " 2 12 -32000"), JournalReadStatus::kCorrupt},
      {"a field too many", replaced("Word%20Pad.exe", "Word Pad.exe"), JournalReadStatus::kCorrupt},
      {"a bad escape", replaced("Word%20Pad", "Word%2GPad"), JournalReadStatus::kCorrupt},
      {"an escape cut at the end", replaced("Word%20Pad.exe", "Word%2"), JournalReadStatus::kCorrupt},
      {"escaped bytes that are not UTF-8", replaced("Word%20Pad", "Word%C3%28Pad"), JournalReadStatus::kCorrupt},
      {"an empty field", replaced(" 77 ", "  77 "), JournalReadStatus::kCorrupt},
      {"no newline at the end", good.substr(0, good.size() - 1), JournalReadStatus::kCorrupt},
      {"binary junk", std::string("\0\xff\xfe\n", 4), JournalReadStatus::kCorrupt},
      {"a line too long", "hidora-journal 1\nwriter 1 2\nmachine " + std::string(kJournalMaxLineBytes, 'm') + "\nend 0\n",
       JournalReadStatus::kCorrupt},
  };
  for (const Case& c : cases) {
    const JournalRead read = ParseJournal(c.text);
    EXPECT_EQ(read.status, c.want) << c.name;
    // Refusal is whole: no entries come back even where earlier lines were readable.
    EXPECT_TRUE(read.journal.entries.empty()) << c.name;
  }
}

TEST(JournalFormatTest, TextEscapes) {
  struct Case {
    std::wstring text;
    std::string escaped;
  };
  // The empty text is written as "-", so a real "-" is escaped; space, percent and control
  // characters become uppercase %XX escapes, and non-ASCII is written as raw UTF-8 bytes.
  const Case cases[] = {
      {L"", "-"}, {L"-", "%2D"}, {L"a b", "a%20b"}, {L"50%", "50%25"}, {L"\x7f\n", "%7F%0A"}, {L"\u00e9", "\xc3\xa9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EscapeJournalText(c.text), c.escaped);
    // Starting from "stale" shows that a successful unescape replaces the output rather than
    // appending to it.
    std::wstring back = L"stale";
    ASSERT_TRUE(UnescapeJournalText(c.escaped, back)) << c.escaped;
    EXPECT_EQ(back, c.text);
  }
  std::wstring out;
  // Refused: the empty field, a lone or short escape, a raw space, non-hex digits, a raw control
  // byte, and a byte that cannot begin UTF-8.
  for (const char* bad : {"", "%", "%4", "a b", "%zz", "\x01", "\xff"}) {
    EXPECT_FALSE(UnescapeJournalText(bad, out)) << bad;
  }
}

}  // namespace
}  // namespace hidora
