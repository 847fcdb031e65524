// The online worker against the main window's lifetime. The window lets go of
// the record (and asks the worker to stop) whenever it is destroyed: while the
// worker pauses between attempts, or while it is inside a fetch. The worker
// must then neither write into freed memory nor linger; and while both live,
// the window reads the fields only through bLoaded. These tests also run under
// ThreadSanitizer (preset native-tsan).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "online/remote_config.h"
#include "platform/posix/socket_posix.h"
#include "tests/shared/loopback_http_server.h"

namespace hidora {
namespace {

using testing::ClosedLoopbackPort;
using testing::HttpResponse;
using testing::LoopbackHttpServer;
using testing::Reply;
using testing::ServerAnswer;

const std::string kStart = "start load xml..\n";

bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    // Yields rather than sleeps: ThreadSanitizer takes a sleep for an ordering.
    std::this_thread::yield();
  }
  return true;
}

// The worker's diagnostic lines, collected from its thread. The sink holds the
// collection too: a worker that outlives the test never writes into freed lines.
class Lines : public std::enable_shared_from_this<Lines> {
 public:
  TiHttpXmlDoc::DiagnosticLog Sink() {
    return [self = shared_from_this()](std::string_view line) {
      std::lock_guard<std::mutex> lock(self->mutex_);
      self->lines_.emplace_back(line);
    };
  }
  int Count(const std::string& line) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

RemoteConfigPorts Ports(const std::shared_ptr<Lines>& lines, unsigned pauseMs) {
  RemoteConfigPorts ports;
  ports.sockets = std::make_shared<PosixSocketPort>();
  ports.pauseMs = pauseMs;
  ports.log = lines->Sink();
  return ports;
}

std::wstring UrlAt(std::uint16_t port) { return L"http://127.0.0.1:" + std::to_wstring(port) + L"/hidora/config.xml"; }

const std::string kDocument =
    "<?xml version=\"1.0\"?><config><version>201</version><downurl>http://h/dl</downurl>"
    "<scrolltext>News~http://h/news;Tips;</scrolltext></config>";

// What the window does when it is destroyed.
void WindowGoes(std::shared_ptr<RemoteConfigShare>& share) {
  share->stop.Request();
  share.reset();
}

TEST(RemoteWorkerLifetime, TheWindowGoesWhileTheWorkerPausesBetweenAttempts) {
  auto share = std::make_shared<RemoteConfigShare>();
  const std::weak_ptr<RemoteConfigShare> watch = share;
  auto lines = std::make_shared<Lines>();
  // A pause far longer than the test: only the stop request can end it.
  ASSERT_TRUE(StartRemoteConfigThread(share, Ports(lines, 600000), UrlAt(ClosedLoopbackPort())));
  ASSERT_TRUE(WaitUntil([&] { return lines->Count("error: connect httpserver fail in loadhttpxml\n") == 1; }));

  WindowGoes(share);
  EXPECT_TRUE(WaitUntil([&] { return watch.expired(); })) << "the worker let go of the record and ended";
  EXPECT_EQ(lines->Count(kStart), 1) << "no attempt after the window went";
}

TEST(RemoteWorkerLifetime, TheWindowGoesWhileTheWorkerIsInsideAFetch) {
  LoopbackHttpServer server([](int) {
    ServerAnswer answer = Reply(HttpResponse(kDocument));
    answer.held = true;
    return answer;
  });
  ASSERT_TRUE(server.Ok());
  auto share = std::make_shared<RemoteConfigShare>();
  const std::weak_ptr<RemoteConfigShare> watch = share;
  auto lines = std::make_shared<Lines>();
  ASSERT_TRUE(StartRemoteConfigThread(share, Ports(lines, 600000), UrlAt(server.Port())));
  ASSERT_TRUE(server.WaitForRequests(1)) << "the worker waits for the answer";

  WindowGoes(share);
  server.Release();  // the answer arrives after the window has gone
  EXPECT_TRUE(WaitUntil([&] { return watch.expired(); }));
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST(RemoteWorkerLifetime, TheWindowSeesEveryFieldOnceItSeesTheFlag) {
  LoopbackHttpServer server([](int) { return Reply(HttpResponse(kDocument)); });
  ASSERT_TRUE(server.Ok());
  auto share = std::make_shared<RemoteConfigShare>();
  auto lines = std::make_shared<Lines>();
  ASSERT_TRUE(StartRemoteConfigThread(share, Ports(lines, 600000), UrlAt(server.Port())));
  // Only the flag orders the fields before their reading here.
  ASSERT_TRUE(WaitUntil([&] { return share->record.IsLoaded(); }));
  EXPECT_EQ(share->record.nVersion, 201);
  EXPECT_EQ(share->record.strDownUrl, L"http://h/dl");
  EXPECT_EQ(share->record.strScrollText, L"News~http://h/news;Tips;");
  EXPECT_TRUE(WaitUntil([&] { return share->Finished(); }));
}

TEST(RemoteWorkerLifetime, AWorkerThatGivesUpIsFinishedWithoutTheFlag) {
  auto share = std::make_shared<RemoteConfigShare>();
  auto lines = std::make_shared<Lines>();
  const std::wstring url = UrlAt(ClosedLoopbackPort());
  ASSERT_TRUE(StartRemoteConfigThread(share, Ports(lines, 0), url));
  ASSERT_TRUE(WaitUntil([&] { return share->Finished(); }));
  EXPECT_FALSE(share->record.IsLoaded());
  EXPECT_EQ(lines->Count(kStart), 51);
  EXPECT_EQ(share->record.strUrl, url);
}

}  // namespace
}  // namespace hidora
