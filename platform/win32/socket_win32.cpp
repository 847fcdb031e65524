/*
 * Maps the portable socket port onto Winsock calls; a SocketId holds the SOCKET value as a number,
 * and Native casts it back at each call.
 */
#include "platform/win32/socket_win32.h"

#include <winsock2.h>

#include <cstring>

namespace hidora {

namespace {
SOCKET Native(SocketId socket) { return static_cast<SOCKET>(socket); }
}  // namespace

bool WinsockPort::ResolveHost(const std::string& host, std::uint32_t& address) {
  // gethostbyname keeps its answer per thread, so the worker may call it while
  // nothing else does.
  const hostent* entry = gethostbyname(host.c_str());
  if (!entry || entry->h_addrtype != AF_INET || !entry->h_addr_list || !entry->h_addr_list[0]) return false;
  // Only the first IPv4 address is kept, as network-order bytes; Connect stores it unchanged,
  // while only the port goes through htons.
  std::memcpy(&address, entry->h_addr_list[0], sizeof(address));
  return true;
}

SocketId WinsockPort::OpenStreamSocket() {
  SOCKET socket = ::socket(AF_INET, SOCK_STREAM, 0);
  return socket == INVALID_SOCKET ? kInvalidSocket : static_cast<SocketId>(socket);
}

bool WinsockPort::Connect(SocketId socket, std::uint32_t address, std::uint16_t port) {
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_port = htons(port);
  target.sin_addr.s_addr = address;
  return ::connect(Native(socket), reinterpret_cast<const sockaddr*>(&target), sizeof(target)) != SOCKET_ERROR;
}

int WinsockPort::Send(SocketId socket, const char* data, int length) { return ::send(Native(socket), data, length, 0); }

// Returns recv's count as is: 0 when the peer has closed, SOCKET_ERROR on failure.
int WinsockPort::Receive(SocketId socket, char* buffer, int length) {
  return ::recv(Native(socket), buffer, length, 0);
}

int WinsockPort::LastError() { return WSAGetLastError(); }

void WinsockPort::Close(SocketId socket) { closesocket(Native(socket)); }

}  // namespace hidora
