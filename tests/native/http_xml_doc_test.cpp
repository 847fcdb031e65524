// The HTTP fetch natively: the loopback cases shared with the Windows tests on
// POSIX sockets, and the failures a real socket will not produce on demand
// (no socket, a failing reception, an exception) through a scripted port.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <variant>
#include <vector>

#include "online/http_socket.h"
#include "online/http_xml_doc.h"
#include "platform/posix/socket_posix.h"

namespace hidora {

// Defined before the shared cases are included, so they run against real POSIX sockets.
std::shared_ptr<SocketPort> FetchSockets() { return std::make_shared<PosixSocketPort>(); }

}  // namespace hidora

#include "tests/shared/http_fetch_cases.h"

namespace hidora {
namespace {

// A socket port that plays a script: each reception gives the next chunk, or
// fails with the next error code.
class ScriptedSockets final : public SocketPort {
 public:
  // A step that makes Receive return -1 and LastError report this code.
  struct Error {
    int code;
  };
  // A step that makes Receive throw std::bad_alloc.
  struct Throw {};
  using Step = std::variant<std::string, Error, Throw>;

  bool socketFails = false;
  // Played in order, one step per Receive call; once they are used up, Receive returns 0.
  std::vector<Step> receptions;
  // Counts Close calls, so a table row can check the socket was closed once or, when none was
  // opened, never.
  int closed = 0;

  bool ResolveHost(const std::string&, std::uint32_t& address) override {
    // Any host resolves, to a fixed address, so no real lookup is made.
    address = 0x0100007F;
    return true;
  }
  // Any id other than kInvalidSocket serves; socketFails makes the open fail.
  SocketId OpenStreamSocket() override { return socketFails ? kInvalidSocket : 7; }
  bool Connect(SocketId, std::uint32_t, std::uint16_t) override { return true; }
  // Every send reports the whole buffer as sent.
  int Send(SocketId, const char*, int length) override { return length; }
  int Receive(SocketId, char* buffer, int length) override {
    if (next_ == receptions.size()) return 0;
    const Step& step = receptions[next_++];
    if (std::holds_alternative<Throw>(step)) throw std::bad_alloc();
    if (const Error* error = std::get_if<Error>(&step)) {
      lastError_ = error->code;
      return -1;
    }
    const std::string& chunk = std::get<std::string>(step);
    // A chunk larger than the fetch's buffer would be a fault in the script itself, so it is
    // flagged here.
    EXPECT_LE(chunk.size(), static_cast<std::size_t>(length));
    chunk.copy(buffer, chunk.size());
    return static_cast<int>(chunk.size());
  }
  int LastError() override { return lastError_; }
  void Close(SocketId) override { ++closed; }

 private:
  std::size_t next_ = 0;
  int lastError_ = 0;
};

// Per row: with no socket the tally is 100 and nothing is closed; a first reception failing with
// 10054 makes the tally 10054 + 10000 = 20054; an error after the whole response still yields true
// and tally 0 with a logged line; an exception gives 1000000; every opened socket is closed
// exactly once.
TEST(HttpFetchScripted, FailuresOfTheSocketItselfAreWeighedAsTheTableSays) {
  const std::string response = testing::HttpResponse(fetch_cases::DocumentOfSize(120));
  struct Row {
    const char* name;
    bool socketFails;
    std::vector<ScriptedSockets::Step> receptions;
    bool result;
    std::int32_t tally;
    // Received-data lines depend on the chunk contents, so they are filtered out and only the
    // fixed messages are compared.
    std::vector<std::string> lines;  // without the "recv" lines
    int closed;
  };
  const Row rows[] = {
      {"no socket", true, {}, false, 100, {"start load xml..\n", "error: create socket err in loadhttpxml\n"}, 0},
      {"the first reception fails: the tally becomes its error code",
       false,
       {ScriptedSockets::Error{10054}},
       false,
       10054 + 10000,
       {"start load xml..\n", "this is not a legal xml file \n"},
       1},
      {"an error after the whole document is reported and passed over",
       false,
       {response, ScriptedSockets::Error{10054}},
       true,
       0,
       {"start load xml..\n", "socket error\n"},
       1},
      {"an exception inside",
       false,
       {ScriptedSockets::Throw{}},
       false,
       1000000,
       {"start load xml..\n", "some error occured in LoadHttpXml! \n"},
       1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ScriptedSockets sockets;
    sockets.socketFails = row.socketFails;
    sockets.receptions = row.receptions;
    std::vector<std::string> lines;
    auto document = std::make_unique<TiHttpXmlDoc>(sockets, [&](std::string_view line) {
      // A line is dropped when it begins with "recv: "; rfind from position 0 can match only
      // there.
      if (line.rfind("recv: ", 0) != 0) lines.emplace_back(line);
    });
    EXPECT_EQ(document->LoadHttpXml("http://server/hidora/config.xml"), row.result);
    EXPECT_EQ(document->nErrorTally, row.tally);
    EXPECT_EQ(lines, row.lines);
    EXPECT_EQ(sockets.closed, row.closed);
  }
}

TEST(HttpFetchScripted, ALengthHeaderAtTheVeryEndOfTheTextHasNoValue) {
  ScriptedSockets sockets;
  auto document = std::make_unique<TiHttpXmlDoc>(sockets, [](std::string_view) {});
  // Nothing follows the header name, so there is no length to read; the response is refused with
  // tally 10000.
  EXPECT_FALSE(document->LoadHttpResponse("<?xml version=\"1.0\"?><a/>Content-Length:"));
  EXPECT_EQ(document->nErrorTally, 10000);
  // The same with the header filling the buffer up to its last byte.
  std::string full(TiHttpXmlDoc::kRecvBufSize - 1 - 15, ' ');
  // The text must still begin like an XML document for the length header to be reached.
  full.replace(0, 5, "<?xml");
  EXPECT_FALSE(document->LoadHttpResponse(full + "Content-Length:"));
  EXPECT_EQ(document->nErrorTally, 10000);
}

// Opening 65,000 elements and never closing them, the load reports success but leaves the document
// without children; the same object then parses a small document normally.
TEST(HttpFetchScripted, ADeeplyNestedTextIsNotParsedSoItCannotRunTheStackOut) {
  ScriptedSockets sockets;
  auto document = std::make_unique<TiHttpXmlDoc>(sockets, [](std::string_view) {});
  // 65,000 levels: far beyond any thread's stack when parsed recursively.
  std::string nested = "<?xml version=\"1.0\"?>";
  for (int i = 0; i < 65000; ++i) nested += "<a>";
  EXPECT_TRUE(document->LoadHttpResponse(testing::HttpResponse(nested)));
  EXPECT_EQ(document->FirstChild(), nullptr);
  // A document of ordinary size is parsed as before.
  EXPECT_TRUE(document->LoadHttpResponse(testing::HttpResponse("<?xml version=\"1.0\"?><a><b>1</b></a>")));
  EXPECT_NE(document->RootElement(), nullptr);
}

// The host runs from after the scheme's separator to the first slash, and a slash is required; the
// part after the last colon becomes the port only if it is a number from 1 to 65535, otherwise it
// stays in the host and the port is 80.
TEST(HttpAddress, TheHostEndsAtTheFirstSlashAndOnlyANumberAfterItsLastColonIsAPort) {
  struct Row {
    const char* url;
    const char* host;
    int port;  // 0: not an address
  };
  const Row rows[] = {
      {"http://hidora.example.org/hidora/config.xml", "hidora.example.org", 80},
      {"http://127.0.0.1:8080/hidora/config.xml", "127.0.0.1", 8080},
      {"ftp://host/x", "host", 80},  // the scheme is not compared
      {"http://a:b/x", "a:b", 80},
      {"http://host:0/x", "host:0", 80},
      {"http://host:65536/x", "host:65536", 80},
      {"http://host:/x", "host:", 80},
      {"http://host", "", 0},
      {"host/x", "", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.url);
    const auto target = ParseHttpAddress(row.url);
    // A port of 0 in the table marks an address that must be refused.
    ASSERT_EQ(target.has_value(), row.port != 0);
    if (!target) continue;
    EXPECT_EQ(target->host, row.host);
    EXPECT_EQ(target->port, row.port);
  }
}

}  // namespace
}  // namespace hidora
