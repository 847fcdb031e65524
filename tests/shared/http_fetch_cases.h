// The fetch against a real loopback server, the same cases natively (POSIX
// sockets) and under Wine (Winsock). The including test file defines
// FetchSockets(), the socket port the fetch runs on.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "online/http_xml_doc.h"
#include "online/remote_config.h"
#include "tests/shared/loopback_http_server.h"

namespace hidora {

std::shared_ptr<SocketPort> FetchSockets();

namespace fetch_cases {

using testing::ClosedLoopbackPort;
using testing::HttpResponse;
using testing::LoopbackHttpServer;
using testing::Reply;
using testing::ServerAnswer;

const std::string kStart = "start load xml..\n";
const std::string kNotLegal = "this is not a legal xml file \n";

std::string DocumentUrl(std::uint16_t port) { return "http://127.0.0.1:" + std::to_string(port) + "/hidora/config.xml"; }

// A document of exactly `size` bytes, starting with "<?xml".
std::string DocumentOfSize(std::size_t size) {
  const std::string head = "<?xml version=\"1.0\"?><config><version>201</version><scrolltext>";
  const std::string tail = "</scrolltext></config>";
  return head + std::string(size - head.size() - tail.size(), 'x') + tail;
}

// One document object and the lines it printed.
class Fetcher {
 public:
  Fetcher()
      : sockets_(FetchSockets()),
        document_(std::make_unique<TiHttpXmlDoc>(*sockets_, [this](std::string_view line) { lines_.emplace_back(line); })) {}

  bool Load(const std::string& url) {
    lines_.clear();
    return document_->LoadHttpXml(url.c_str());
  }
  TiHttpXmlDoc& Document() { return *document_; }
  // The lines other than the per-reception ones.
  std::vector<std::string> Lines() const {
    std::vector<std::string> other;
    for (const std::string& line : lines_) {
      if (line.rfind("recv: ", 0) != 0) other.push_back(line);
    }
    return other;
  }
  // What the "recv: N bytes" lines add up to.
  long ReceivedBytes() const {
    long total = 0;
    for (const std::string& line : lines_) {
      if (line.rfind("recv: ", 0) == 0) total += std::stol(line.substr(6));
    }
    return total;
  }

 private:
  std::shared_ptr<SocketPort> sockets_;
  std::vector<std::string> lines_;
  std::unique_ptr<TiHttpXmlDoc> document_;
};

LoopbackHttpServer::Script Always(const std::string& response) {
  return [response](int) { return Reply(response); };
}

TEST(HttpFetch, SendsTheWholeAddressInOneRequestLineAndNothingElse) {
  ServerAnswer answer = Reply(HttpResponse(DocumentOfSize(120)));
  answer.listenAfterRequestMs = 200;
  LoopbackHttpServer server([&](int) { return answer; });
  ASSERT_TRUE(server.Ok());
  Fetcher fetcher;
  const std::string url = DocumentUrl(server.Port());
  EXPECT_TRUE(fetcher.Load(url));
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0], "GET " + url + " HTTP/1.0\r\n\r\n");
}

TEST(HttpFetch, TheBodyIsCheckedAgainstTheDeclaredLength) {
  const std::string document = DocumentOfSize(120);
  struct Row {
    const char* name;
    std::string response;
    bool complete;
    std::int32_t tally;
    bool located;
    bool wholeDocument = true;
  };
  const Row rows[] = {
      {"120-byte body declared as 120", HttpResponse(document), true, 0, true},
      {"a 3-byte mark before the XML", HttpResponse("\xEF\xBB\xBF" + DocumentOfSize(117), 120), true, 0, true},
      {"4 bytes before the XML", HttpResponse("\xEF\xBB\xBF " + DocumentOfSize(116), 120), false, 10000000, true},
      {"the length right after the colon reads as 20",
       "HTTP/1.0 200 OK\r\nContent-Length:120\r\n\r\n" + document, false, 10000000, true},
      {"the server closes mid-body", HttpResponse(document.substr(0, 80), 120), false, 10000000, true, false},
      {"no length", "HTTP/1.0 200 OK\r\n\r\n" + document, false, 10000, false},
      {"length 0", HttpResponse(document, 0), false, 10000, false},
      {"no XML declaration", HttpResponse("<config><version>201</version></config>"), false, 10000, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LoopbackHttpServer server(Always(row.response));
    ASSERT_TRUE(server.Ok());
    Fetcher fetcher;
    EXPECT_EQ(fetcher.Load(DocumentUrl(server.Port())), row.complete);
    EXPECT_EQ(fetcher.Document().nErrorTally, row.tally);
    EXPECT_EQ(fetcher.Document().bComplete, row.complete);
    EXPECT_EQ(fetcher.ReceivedBytes(), static_cast<long>(row.response.size()));
    if (row.located) {
      EXPECT_EQ(fetcher.Lines(), std::vector<std::string>{kStart});
      if (row.wholeDocument) {
        // Parsed whatever the check says.
        ASSERT_NE(fetcher.Document().RootElement(), nullptr);
        EXPECT_STREQ(fetcher.Document().RootElement()->FirstChildElement("version")->GetText(), "201");
      }
    } else {
      EXPECT_EQ(fetcher.Lines(), (std::vector<std::string>{kStart, kNotLegal}));
      EXPECT_EQ(fetcher.Document().FirstChild(), nullptr);
    }
  }
}

TEST(HttpFetch, FailuresBeforeTheReceptionAreWeighedAndNothingIsSent) {
  LoopbackHttpServer server(Always(HttpResponse(DocumentOfSize(120))));
  ASSERT_TRUE(server.Ok());
  const std::string authority = server.Authority();
  const std::string closed = "127.0.0.1:" + std::to_string(ClosedLoopbackPort());
  struct Row {
    std::string url;
    std::int32_t tally;
    std::string line;
  };
  const Row rows[] = {
      {"http://" + authority, 1, "error: need http:// \n"},
      {authority + "/hidora/config.xml", 1, "error: need http:// \n"},
      {"http://no-such-host.invalid/hidora/config.xml", 10, "error: gethostbyname of no-such-host.invalid\n"},
      {"http://" + closed + "/hidora/config.xml", 1000, "error: connect httpserver fail in loadhttpxml\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.url);
    Fetcher fetcher;
    EXPECT_FALSE(fetcher.Load(row.url));
    EXPECT_EQ(fetcher.Document().nErrorTally, row.tally);
    EXPECT_EQ(fetcher.Lines(), (std::vector<std::string>{kStart, row.line}));
  }
  EXPECT_TRUE(server.Requests().empty()) << "the address without a path never reached the server";
}

TEST(HttpFetch, AResponseThatNeverEndsIsCutAtTheBuffersEnd) {
  ServerAnswer answer = Reply(HttpResponse("<?xml version=\"1.0\"?><config><scrolltext>", 300000));
  answer.endlessTail = std::string(1000, 'x');
  LoopbackHttpServer server([&](int) { return answer; });
  ASSERT_TRUE(server.Ok());
  Fetcher fetcher;
  EXPECT_FALSE(fetcher.Load(DocumentUrl(server.Port())));
  EXPECT_EQ(fetcher.ReceivedBytes(), static_cast<long>(TiHttpXmlDoc::kRecvBufSize - 1));
  EXPECT_EQ(fetcher.Document().szRecvBuf[TiHttpXmlDoc::kRecvBufSize - 1], '\0') << "the text stays terminated";
  EXPECT_EQ(fetcher.Document().nErrorTally, 10000000) << "what fit is shorter than declared";
  EXPECT_EQ(fetcher.Lines(), std::vector<std::string>{kStart});
}

TEST(HttpFetch, AFailedFetchEmptiesAnEarlierDocument) {
  LoopbackHttpServer server(Always(HttpResponse(DocumentOfSize(120))));
  ASSERT_TRUE(server.Ok());
  Fetcher fetcher;
  ASSERT_TRUE(fetcher.Load(DocumentUrl(server.Port())));
  ASSERT_NE(fetcher.Document().FirstChild(), nullptr);
  EXPECT_FALSE(fetcher.Load(DocumentUrl(ClosedLoopbackPort())));
  EXPECT_EQ(fetcher.Document().FirstChild(), nullptr);
}

// The worker's attempts, with the pause between them cut short.
struct Attempts {
  std::atomic<int> started{0};
  RemoteConfigPorts Ports(unsigned pauseMs) {
    RemoteConfigPorts ports;
    ports.sockets = FetchSockets();
    ports.pauseMs = pauseMs;
    ports.log = [this](std::string_view line) {
      if (line == kStart) ++started;
    };
    return ports;
  }
};

TEST(RemoteConfigRetry, ReachesAServerThatStartsLate) {
  const std::uint16_t port = ClosedLoopbackPort();
  CHttpXmlConfig config;
  config.strUrl = L"http://127.0.0.1:" + std::to_wstring(port) + L"/hidora/config.xml";
  Attempts attempts;
  const RemoteConfigPorts ports = attempts.Ports(20);
  std::thread worker([&] { ReadRemoteConfig(&config, ports); });
  while (attempts.started < 3) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(config.bLoaded.load(), 0);

  const std::string document =
      "<?xml version=\"1.0\"?><config><version>201</version><scrolltext>News~http://a/;</scrolltext></config>";
  LoopbackHttpServer server(Always(HttpResponse(document)), port);
  ASSERT_TRUE(server.Ok());
  worker.join();
  EXPECT_EQ(config.bLoaded.load(), 1);
  EXPECT_EQ(config.nVersion, 201);
  EXPECT_EQ(config.strScrollText, L"News~http://a/;");
  // The server may come up while the third attempt is still on its way: that
  // attempt, or a later one, is the one that reaches it.
  EXPECT_GE(attempts.started.load(), 3);
  EXPECT_EQ(server.Requests().size(), 1u) << "no attempt after the one that succeeded";
}

TEST(RemoteConfigRetry, GivesUpAfterTheFiftyFirstAttempt) {
  CHttpXmlConfig config;
  config.strUrl = L"http://127.0.0.1:" + std::to_wstring(ClosedLoopbackPort()) + L"/hidora/config.xml";
  Attempts attempts;
  ReadRemoteConfig(&config, attempts.Ports(0));
  EXPECT_EQ(attempts.started.load(), 51);
  EXPECT_EQ(config.bLoaded.load(), 0);
  EXPECT_EQ(config.nVersion, 0);
}

}  // namespace fetch_cases
}  // namespace hidora
