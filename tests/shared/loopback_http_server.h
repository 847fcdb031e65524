// A loopback HTTP server for the fetch's tests, natively and under Wine: it
// listens on 127.0.0.1 at a port of the system's choice (or a given one), and
// for each connection in turn reads the request up to its empty line, then
// plays the answer the test scripted for that connection. Winsock needs the
// test program to have called WSAStartup.
#pragma once

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace hidora::testing {

#ifdef _WIN32
using RawSocket = SOCKET;
inline constexpr RawSocket kNoSocket = INVALID_SOCKET;
inline void CloseRawSocket(RawSocket s) { closesocket(s); }
inline constexpr int kQuietSend = 0;
#else
using RawSocket = int;
inline constexpr RawSocket kNoSocket = -1;
inline void CloseRawSocket(RawSocket s) { close(s); }
inline constexpr int kQuietSend = MSG_NOSIGNAL;  // a client that left must not end the test
#endif

// What the server does with one connection once the request has arrived.
struct ServerAnswer {
  std::string bytes;
  // Waits for Release() before answering: a fetch held inside its reception.
  bool held = false;
  // Sent after `bytes`, over and over until the client goes: a response that
  // never ends.
  std::string endlessTail;
  // Keeps reading this long after the empty line, to see anything sent after it.
  int listenAfterRequestMs = 0;
};

// An answer that sends these bytes and closes.
inline ServerAnswer Reply(std::string bytes) {
  ServerAnswer answer;
  answer.bytes = std::move(bytes);
  return answer;
}

class LoopbackHttpServer {
 public:
  using Script = std::function<ServerAnswer(int connection)>;

  // port 0: the system chooses one.
  explicit LoopbackHttpServer(Script script, std::uint16_t port = 0) : script_(std::move(script)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ == kNoSocket) return;
    int reuse = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&reuse), sizeof(reuse));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t length = sizeof(address);
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(listener_, 8) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      CloseRawSocket(listener_);
      listener_ = kNoSocket;
      return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }

  ~LoopbackHttpServer() {
    stopping_ = true;
    Release();
    if (thread_.joinable()) thread_.join();
    if (listener_ != kNoSocket) CloseRawSocket(listener_);
  }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  bool Ok() const { return listener_ != kNoSocket; }
  std::uint16_t Port() const { return port_; }
  std::string Authority() const { return "127.0.0.1:" + std::to_string(port_); }

  // The requests received so far, one per connection, byte for byte.
  std::vector<std::string> Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }
  // Waits until this many requests have arrived.
  bool WaitForRequests(std::size_t count, int timeoutMs = 10000) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return requests_.size() >= count; });
  }
  // Lets every held answer go.
  void Release() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      released_ = true;
    }
    changed_.notify_all();
  }

 private:
  // Waits until the socket is readable; false on timeout or when stopping.
  bool Readable(RawSocket s, int timeoutMs) {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(s, &set);
    timeval wait{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    return select(static_cast<int>(s) + 1, &set, nullptr, nullptr, &wait) > 0;
  }

  void Serve() {
    for (int connection = 0; !stopping_;) {
      if (!Readable(listener_, 50)) continue;
      RawSocket client = accept(listener_, nullptr, nullptr);
      if (client == kNoSocket) continue;
      Answer(client, script_(connection++));
      CloseRawSocket(client);
    }
  }

  void Answer(RawSocket client, const ServerAnswer& answer) {
    std::string request;
    char chunk[4096];
    const auto readSome = [&](int timeoutMs) {
      if (!Readable(client, timeoutMs)) return false;
      int n = recv(client, chunk, sizeof(chunk), 0);
      if (n <= 0) return false;
      request.append(chunk, static_cast<std::size_t>(n));
      return true;
    };
    while (request.find("\r\n\r\n") == std::string::npos && readSome(5000)) {
    }
    if (answer.listenAfterRequestMs > 0) {
      while (readSome(answer.listenAfterRequestMs)) {
      }
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      requests_.push_back(request);
    }
    changed_.notify_all();
    if (answer.held) {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [&] { return released_ || stopping_.load(); });
    }
    const auto sendAll = [&](const std::string& bytes) {
      for (std::size_t sent = 0; sent < bytes.size();) {
        int n = send(client, bytes.data() + sent, static_cast<int>(bytes.size() - sent), kQuietSend);
        if (n <= 0) return false;  // the client has gone
        sent += static_cast<std::size_t>(n);
      }
      return true;
    };
    if (!sendAll(answer.bytes)) return;
    while (!answer.endlessTail.empty() && !stopping_ && sendAll(answer.endlessTail)) {
    }
  }

  Script script_;
  RawSocket listener_ = kNoSocket;
  std::uint16_t port_ = 0;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> requests_;
  bool released_ = false;
};

// A loopback port on which nobody listens: bound, then let go.
inline std::uint16_t ClosedLoopbackPort() {
  RawSocket s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  CloseRawSocket(s);
  return ntohs(address.sin_port);
}

// A response with the usual header: "Content-Length: <declared>".
inline std::string HttpResponse(const std::string& body, long declared) {
  return "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(declared) + "\r\n\r\n" +
         body;
}
inline std::string HttpResponse(const std::string& body) { return HttpResponse(body, static_cast<long>(body.size())); }

}  // namespace hidora::testing
