// The fetch's socket calls on Windows Sockets 1.1. The program starts Winsock
// once at start-up (WSAStartup); this port never does.
#pragma once

#include "platform/socket_port.h"

namespace hidora {

class WinsockPort final : public SocketPort {
 public:
  bool ResolveHost(const std::string& host, std::uint32_t& address) override;
  SocketId OpenStreamSocket() override;
  bool Connect(SocketId socket, std::uint32_t address, std::uint16_t port) override;
  int Send(SocketId socket, const char* data, int length) override;
  int Receive(SocketId socket, char* buffer, int length) override;
  int LastError() override;
  void Close(SocketId socket) override;
};

}  // namespace hidora
