// The socket calls of one HTTP/1.0 fetch, shaped after Windows Sockets 1.1: a
// host name lookup, one blocking stream socket, connect, send, receive, close.
// Winsock in the program (platform/win32/socket_win32.h); POSIX sockets in the
// native tests (platform/posix/socket_posix.h).
#pragma once

#include <cstdint>
#include <string>

namespace hidora {

using SocketId = std::intptr_t;
inline constexpr SocketId kInvalidSocket = -1;

class SocketPort {
 public:
  virtual ~SocketPort() = default;
  // The first IPv4 address of the host's entry (gethostbyname), in network
  // byte order; false when the name does not resolve.
  virtual bool ResolveHost(const std::string& host, std::uint32_t& address) = 0;
  // socket(AF_INET, SOCK_STREAM, 0); kInvalidSocket on failure.
  virtual SocketId OpenStreamSocket() = 0;
  // Blocking connect to address:port; false on failure.
  virtual bool Connect(SocketId socket, std::uint32_t address, std::uint16_t port) = 0;
  // send and recv with flags 0: a count, 0 when the peer closed, negative on error.
  virtual int Send(SocketId socket, const char* data, int length) = 0;
  virtual int Receive(SocketId socket, char* buffer, int length) = 0;
  // The code of the last failed call (WSAGetLastError, errno).
  virtual int LastError() = 0;
  virtual void Close(SocketId socket) = 0;
};

}  // namespace hidora
