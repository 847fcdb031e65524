// The running copy's journal file of two slots: a reader always finds the last
// journal written whole, whatever byte a killed writer stopped at.
#include <gtest/gtest.h>

#include <string>

#include "journal/journal_format.h"
#include "journal/journal_slots.h"

namespace hidora {
namespace {

constexpr std::size_t kCapacity = 256;

Journal JournalOf(int windows) {
  Journal journal;
  journal.writer = {42, 7};
  journal.machine = L"HOST";
  for (int i = 0; i < windows; ++i) {
    JournalEntry entry;
    entry.record.window = 0x1000 + 2 * static_cast<WindowHandle>(i);
    entry.record.process = 100;
    entry.processStartTime = 5;
    entry.exeName = L"notepad.exe";
    entry.title = L"Window " + std::to_wstring(i);
    journal.entries.push_back(entry);
  }
  return journal;
}

// The stores of a write made into the file, the first `bytes` of them only (a
// writer killed after that many bytes).
void ApplyPrefix(std::string& file, const JournalSlotWrite& write, std::size_t bytes) {
  for (const JournalSlotStore& store : write.stores) {
    const std::size_t n = std::min(bytes, store.bytes.size());
    file.replace(store.offset, n, store.bytes.substr(0, n));
    bytes -= n;
  }
}

// Cut after every byte of the write, the file gives the old journal until the
// new one is whole (its text stored, and as much of its header as differs
// from the old), then the new one.
void ExpectOldThenNew(const std::string& file, const JournalSlotWrite& write, const std::string& before,
                      const std::string& after) {
  const std::size_t textBytes = write.stores[0].bytes.size();
  const std::size_t total = textBytes + write.stores[1].bytes.size();
  bool becameNew = false;
  for (std::size_t cut = 0; cut <= total; ++cut) {
    std::string killed = file;
    ApplyPrefix(killed, write, cut);
    const auto text = JournalTextOf(killed);
    ASSERT_TRUE(text.has_value()) << "cut at " << cut;
    ASSERT_TRUE(text->text == before || text->text == after) << "cut at " << cut;
    EXPECT_EQ(ParseJournal(killed).status, JournalReadStatus::kOk) << "cut at " << cut;
    if (cut <= textBytes) {
      EXPECT_EQ(text->text, before) << "the new text is not whole yet; cut at " << cut;
    }
    if (becameNew) {
      EXPECT_EQ(text->text, after) << "went back to the old one; cut at " << cut;
    }
    becameNew = text->text == after;
  }
  EXPECT_TRUE(becameNew);
}

TEST(JournalSlotsTest, AWriterKilledAtAnyByteLeavesTheOldJournalOrTheNewOne) {
  const std::string first = FormatJournal(JournalOf(1));
  const std::string second = FormatJournal(JournalOf(2));
  const std::string third = FormatJournal(JournalOf(0));
  std::string file = FormatJournalSlotsFile(kCapacity, first);
  // Each write goes into the other slot: 1, then 0.
  const JournalSlotWrite toSlot1 = MakeJournalSlotWrite(kCapacity, 1, 2, second);
  const std::size_t total1 = toSlot1.stores[0].bytes.size() + toSlot1.stores[1].bytes.size();
  ExpectOldThenNew(file, toSlot1, first, second);
  ApplyPrefix(file, toSlot1, total1);
  const JournalSlotWrite toSlot0 = MakeJournalSlotWrite(kCapacity, 0, 3, third);
  const std::size_t total0 = toSlot0.stores[0].bytes.size() + toSlot0.stores[1].bytes.size();
  ExpectOldThenNew(file, toSlot0, second, third);
  ApplyPrefix(file, toSlot0, total0);
  const JournalRead read = ParseJournal(file);
  ASSERT_EQ(read.status, JournalReadStatus::kOk);
  EXPECT_TRUE(read.journal.entries.empty());  // nothing owed, said so
  EXPECT_EQ(read.journal.writer, (JournalWriter{42, 7}));
}

TEST(JournalSlotsTest, DamageThatNoWriteLeavesIsRefused) {
  const std::string text = FormatJournal(JournalOf(1));
  const std::string whole = FormatJournalSlotsFile(kCapacity, text);
  struct Row {
    const char* what;
    std::string file;
  };
  std::string badText = whole;
  badText[JournalSlotOffset(kCapacity, 0) + kJournalSlotHeaderBytes + 3] ^= 1;
  std::string bigCapacity = whole;
  bigCapacity.replace(0, kJournalSlotsHeaderBytes, FormatJournalSlotsHeader(1u << 20));
  std::string otherVersion = whole;
  otherVersion[std::string("hidora-journal-slots ").size()] = '2';
  std::string lengthBeyondSlot = whole;
  lengthBeyondSlot.replace(JournalSlotOffset(kCapacity, 0), kJournalSlotHeaderBytes,
                           FormatJournalSlotHeader(1, std::string(kCapacity + 1, 'x')));
  for (const Row& row : {Row{"a changed byte", badText}, Row{"cut short", whole.substr(0, whole.size() - 1)},
                         Row{"slots larger than the file", bigCapacity}, Row{"another layout", otherVersion},
                         Row{"a length beyond its slot", lengthBeyondSlot}}) {
    EXPECT_FALSE(JournalTextOf(row.file).has_value()) << row.what;
    EXPECT_EQ(ParseJournal(row.file).status, JournalReadStatus::kCorrupt) << row.what;
  }
  // A journal written whole by an older copy is read as it is.
  EXPECT_EQ(JournalTextOf(text)->text, text);
  EXPECT_EQ(ParseJournal(text).status, JournalReadStatus::kOk);
}

}  // namespace
}  // namespace hidora
