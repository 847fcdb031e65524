/*
 * Splits an absolute address into the host and port to connect to, and builds the bare GET request
 * sent for it.
 */
#include "online/http_socket.h"

namespace hidora {

std::optional<HttpTarget> ParseHttpAddress(std::string_view url) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return std::nullopt;
  const std::size_t hostStart = scheme + 3;
  const std::size_t slash = url.find('/', hostStart);
  if (slash == std::string_view::npos) return std::nullopt;
  HttpTarget target;
  std::string_view host = url.substr(hostStart, slash - hostStart);
  // The last colon is taken, so "a:b:8080" gives host "a:b" and port 8080.
  const std::size_t colon = host.rfind(':');
  if (colon != std::string_view::npos) {
    const std::string_view digits = host.substr(colon + 1);
    unsigned long port = 0;
    bool numeric = !digits.empty() && digits.size() <= 5;
    for (char c : digits) {
      if (c < '0' || c > '9') {
        numeric = false;
        break;
      }
      port = port * 10 + static_cast<unsigned long>(c - '0');
    }
    // The suffix is cut off only when it is all digits from 1 to 65535; "host:0" keeps port 80 and
    // the whole text as host.
    if (numeric && port >= 1 && port <= 65535) {
      target.port = static_cast<std::uint16_t>(port);
      host = host.substr(0, colon);
    }
  }
  target.host = std::string(host);
  return target;
}

std::string BuildHttpRequest(std::string_view url) {
  std::string request = "GET ";
  request.append(url);
  request.append(" HTTP/1.0\r\n\r\n");
  return request;
}

}  // namespace hidora
