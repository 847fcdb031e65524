#include "platform/posix/socket_posix.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hidora {

bool PosixSocketPort::ResolveHost(const std::string& host, std::uint32_t& address) {
  // getaddrinfo in place of gethostbyname, which is not safe on a worker thread
  // here; IPv4 only, the first answer, as gethostbyname gives it.
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return false;
  address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
  freeaddrinfo(found);
  return true;
}

SocketId PosixSocketPort::OpenStreamSocket() {
  int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  if (socket < 0) lastError_ = errno;
  return socket < 0 ? kInvalidSocket : socket;
}

bool PosixSocketPort::Connect(SocketId socket, std::uint32_t address, std::uint16_t port) {
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_port = htons(port);
  target.sin_addr.s_addr = address;
  if (::connect(static_cast<int>(socket), reinterpret_cast<const sockaddr*>(&target), sizeof(target)) == 0) return true;
  lastError_ = errno;
  return false;
}

int PosixSocketPort::Send(SocketId socket, const char* data, int length) {
  // MSG_NOSIGNAL: a peer that has gone must not end the test program.
  ssize_t sent = ::send(static_cast<int>(socket), data, static_cast<std::size_t>(length), MSG_NOSIGNAL);
  if (sent < 0) lastError_ = errno;
  return static_cast<int>(sent);
}

int PosixSocketPort::Receive(SocketId socket, char* buffer, int length) {
  ssize_t received = ::recv(static_cast<int>(socket), buffer, static_cast<std::size_t>(length), 0);
  if (received < 0) lastError_ = errno;
  return static_cast<int>(received);
}

int PosixSocketPort::LastError() { return lastError_; }

void PosixSocketPort::Close(SocketId socket) { ::close(static_cast<int>(socket)); }

}  // namespace hidora
