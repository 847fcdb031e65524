// The HTTP fetch on Winsock against a loopback server in this process: the
// cases shared with the native tests.
#include <winsock2.h>

#include <gtest/gtest.h>

#include <memory>

#include "platform/win32/socket_win32.h"

namespace hidora {

std::shared_ptr<SocketPort> FetchSockets() { return std::make_shared<WinsockPort>(); }

namespace {

// Started once for the program, as the application does at its start.
class WinsockSession : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_EQ(WSAStartup(MAKEWORD(1, 1), &data_), 0); }
  void TearDown() override { WSACleanup(); }

 private:
  WSADATA data_{};
};
::testing::Environment* const g_winsock = ::testing::AddGlobalTestEnvironment(new WinsockSession);

}  // namespace
}  // namespace hidora

#include "tests/shared/http_fetch_cases.h"
