// The fetch's socket calls on POSIX sockets: how the native tests run the real
// fetch against a loopback server. The program itself never uses this port.
#pragma once

#include "platform/socket_port.h"

namespace hidora {

class PosixSocketPort final : public SocketPort {
 public:
  bool ResolveHost(const std::string& host, std::uint32_t& address) override;
  SocketId OpenStreamSocket() override;
  bool Connect(SocketId socket, std::uint32_t address, std::uint16_t port) override;
  int Send(SocketId socket, const char* data, int length) override;
  int Receive(SocketId socket, char* buffer, int length) override;
  int LastError() override;
  void Close(SocketId socket) override;

 private:
  // Per port object; the fetch asks right after the failed call.
  int lastError_ = 0;
};

}  // namespace hidora
