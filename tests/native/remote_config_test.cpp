// The online document's record: the walk over the document's elements, the
// decoding of each value, the scrolling items and the version line made from
// it, and the server the program talks to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "online/remote_config.h"
#include "online/remote_notice.h"
#include "online/server_address.h"

namespace hidora {
namespace {

// The record read from a document's text.
struct Read {
  // ReadRemoteDocument's result: whether the parsed document had a root element to read from.
  bool rooted;
  CHttpXmlConfig config;
};
// The result of Parse is not checked. Each test looks only at rooted and at the fields of the
// fresh record, read with an empty third argument.
std::unique_ptr<Read> ReadText(const std::string& xml) {
  TiXmlDocument document;
  document.Parse(xml.c_str());
  auto read = std::make_unique<Read>();
  read->rooted = ReadRemoteDocument(document, read->config, {});
  return read;
}

// Wraps the children in an XML declaration and a <config> root, so each case gives only the root's
// children.
std::string Doc(const std::string& children) { return "<?xml version=\"1.0\"?><config>" + children + "</config>"; }

// The expected numbers follow atoi-style reading. Leading whitespace and a sign are skipped, and
// reading stops at the first non-digit, so "2.01" gives 2 and " +215abc" gives 215. A leading
// letter gives 0 and an oversized value gives INT_MAX. An empty element leaves the default, and a
// repeated element overwrites the earlier value.
TEST(RemoteDocument, VersionIsReadAsAtoiReadsIt) {
  const struct {
    const char* children;
    int version;
  } rows[] = {
      {"<version>200</version>", 200},
      {"<version>201</version>", 201},
      {"<version>0</version>", 0},
      {"", 0},
      {"<version>2.01</version>", 2},
      {"<version> +215abc</version>", 215},
      {"<version>v201</version>", 0},
      {"<version>99999999999</version>", 2147483647},
      {"<version>150</version><version>202</version>", 202},  // the last one wins
      {"<version/>", 0},                                      // no content: left as it was
      {"<Version>201</Version>", 0},                          // names are case-sensitive
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.children);
    auto read = ReadText(Doc(row.children));
    EXPECT_TRUE(read->rooted);
    EXPECT_EQ(read->config.nVersion, row.version);
  }
}

// The scroll text decodes its two bytes into a single wide character, while the download address
// keeps two wide characters. The unknown <other> element must not disturb either field.
TEST(RemoteDocument, ScrollTextIsUtf8AndTheAddressesAreAnsi) {
  // The same two bytes: é in UTF-8, "Ã©" in Windows-1252.
  auto read = ReadText(Doc("<scrolltext>caf\xC3\xA9;</scrolltext><downurl>http://h/caf\xC3\xA9</downurl>"
                           "<adurl>http://ad/</adurl><textad>Ad</textad><other>x</other>"));
  EXPECT_EQ(read->config.strScrollText, L"caf\u00E9;");
  EXPECT_EQ(read->config.strDownUrl, L"http://h/caf\u00C3\u00A9");
}

// A document holding only a comment has no root and reads as not rooted. Otherwise the first
// element is the root whatever its name, and an empty root still gives a rooted record with
// default fields.
TEST(RemoteDocument, TheRootIsTheFirstElementAndAnEmptyOneStillCounts) {
  EXPECT_FALSE(ReadText("<?xml version=\"1.0\"?><!-- nothing -->")->rooted);
  auto empty = ReadText("<?xml version=\"1.0\"?><!-- a comment first --><anything/>");
  EXPECT_TRUE(empty->rooted);
  EXPECT_EQ(empty->config.nVersion, 0);
  EXPECT_TRUE(empty->config.strScrollText.empty());
  // Only the root's own children are read.
  EXPECT_EQ(ReadText("<?xml version=\"1.0\"?><a><b><version>300</version></b></a>")->config.nVersion, 0);
}

// At most 999 bytes survive, and no character is split. With 997 'a' bytes, é ends exactly at byte
// 999 and is kept; € would need bytes 997 to 999 and is dropped whole; plain 'b' bytes fill the
// last two places.
TEST(RemoteDocument, ALongScrollTextIsCutBeforeItsThousandthByteOnACharacterBoundary) {
  // 997 ASCII bytes, then "é" (2 bytes) would end at byte 999 exactly; "€" (3
  // bytes) starting at byte 997 would cross it.
  const std::string ascii(997, 'a');
  const struct {
    std::string tail;
    std::wstring kept;
  } rows[] = {
      {"\xC3\xA9" + std::string(10, 'b'), L"\u00E9"},
      {"\xE2\x82\xAC" + std::string(10, 'b'), L""},
      {std::string(10, 'b'), L"bb"},
  };
  // Each tail carries ten more 'b' bytes, so the text always runs past the cut.
  for (const auto& row : rows) {
    auto read = ReadText(Doc("<scrolltext>" + ascii + row.tail + "</scrolltext>"));
    EXPECT_EQ(read->config.strScrollText, std::wstring(997, L'a') + row.kept);
  }
}

// Each ';' ends an item, and text after the last ';' is dropped: "A;B" gives only A, and "A" gives
// nothing. Within an item the first '~' splits text from address, so "a~b~c" gives the address
// "b~c".
TEST(ScrollItems, ItemsEndInASemicolonAndATildeStartsTheLink) {
  struct Item {
    std::wstring text, url;
    // linked is compared apart from url because a '~' with nothing after it still marks the item
    // as linked, as ";~;" shows.
    bool linked;
    bool operator==(const ScrollItem& item) const {
      return text == item.text && url == item.url && linked == item.linked;
    }
  };
  const struct {
    const wchar_t* value;
    std::vector<Item> items;
  } rows[] = {
      {L"News~addr1;Tips;", {{L"News", L"addr1", true}, {L"Tips", L"", false}}},
      {L"A;B", {{L"A", L"", false}}},
      {L"A", {}},
      {L"a~b~c;", {{L"a", L"b~c", true}}},
      {L";~;", {{L"", L"", false}, {L"", L"", true}}},  // empty items are kept
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(std::wstring(row.value)));
    const std::vector<ScrollItem> items = ParseScrollItems(row.value);
    ASSERT_EQ(items.size(), row.items.size());
    for (std::size_t i = 0; i < items.size(); ++i) EXPECT_TRUE(row.items[i] == items[i]) << "item " << i;
  }
  // 150 items go in and only the first 100 come back, in order, ending with item99.
  std::wstring many;
  for (int i = 0; i < 150; ++i) many += L"item" + std::to_wstring(i) + L";";
  const std::vector<ScrollItem> items = ParseScrollItems(many);
  ASSERT_EQ(items.size(), 100u);
  EXPECT_EQ(items.back().text, L"item99");
}

// The version number has two implied decimals: 201 reads as 2.01 and 1234 as 12.34. Only values
// above 200 give the "Your version / latest version" text and newer set to true. Equal, zero and
// negative values give the plain version text.
TEST(VersionNotice, OnlyANewerVersionIsAnnouncedWithTheLink) {
  const struct {
    int version;
    const wchar_t* text;
    bool newer;
  } rows[] = {
      {200, L"Version:2.00", false},
      {201, L"Your version:2.00, The latest version:2.01", true},
      {0, L"Version:2.00", false},
      {-5, L"Version:2.00", false},
      {1234, L"Your version:2.00, The latest version:12.34", true},
  };
  for (const auto& row : rows) {
    const VersionNotice notice = MakeVersionNotice(row.version);
    EXPECT_EQ(notice.text, row.text) << row.version;
    EXPECT_EQ(notice.newer, row.newer) << row.version;
  }
}

// Only a bare host is accepted, optionally followed by ':' and a port from 1 to 65535. An empty
// value, an empty or zero port, an oversized port, trailing non-digits, a path, user info, a
// scheme or a space all give no value.
TEST(ServerAddress, TheVariableNamesAHostAndAPortOrIsIgnored) {
  const struct {
    const char* value;
    const wchar_t* authority;  // null: not usable
  } rows[] = {
      {"127.0.0.1:8080", L"127.0.0.1:8080"},
      {"mirror.example.net", L"mirror.example.net"},
      {"mirror-2.example.net:80", L"mirror-2.example.net:80"},
      {"", nullptr},
      {"host:", nullptr},
      {"host:0", nullptr},
      {"host:65536", nullptr},
      {"host:80x", nullptr},
      {"host/path", nullptr},
      {"user@host", nullptr},
      {"http://host", nullptr},
      {"host name", nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    const auto authority = ParseServerAuthority(row.value);
    ASSERT_EQ(authority.has_value(), row.authority != nullptr);
    if (authority) {
      EXPECT_EQ(*authority, row.authority);
    }
  }
}

// Without the variable, both addresses use the built-in host. With a usable host and port, both
// use it over http with the same paths. The variable is unset at the end so later tests see the
// default.
TEST(ServerAddress, TheHomepageAndTheDocumentFollowTheVariable) {
  unsetenv(kServerVariable);
  EXPECT_EQ(HomepageAddress(), L"http://hidora.example.org/index.html");
  EXPECT_EQ(RemoteConfigAddress(), L"http://hidora.example.org/hidora/config.xml");
  setenv(kServerVariable, "127.0.0.1:8080", 1);
  EXPECT_EQ(HomepageAddress(), L"http://127.0.0.1:8080/index.html");
  EXPECT_EQ(RemoteConfigAddress(), L"http://127.0.0.1:8080/hidora/config.xml");
  // A value with a scheme is rejected by ParseServerAuthority, so the built-in host comes back.
  setenv(kServerVariable, "file:///etc/passwd", 1);
  EXPECT_EQ(HomepageAddress(), L"http://hidora.example.org/index.html") << "an unusable value is ignored";
  unsetenv(kServerVariable);
}

}  // namespace
}  // namespace hidora
