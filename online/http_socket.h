// The neutral half of the HTTP fetch: where an address says to connect and the
// bytes of the request. The socket calls are behind platform/socket_port.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hidora {

// Where a document address says to connect.
struct HttpTarget {
  std::string host;
  std::uint16_t port = 80;
};

// The host is what follows the first "://" up to the next "/"; nothing when
// either is missing. The port is 80 unless the host ends in ":" and a number
// from 1 to 65535 (a mirror or a test server); any other ":" stays in the
// name that is looked up.
std::optional<HttpTarget> ParseHttpAddress(std::string_view url);

// The whole request: "GET ", the address unchanged (absolute form), then
// " HTTP/1.0" and an empty line; no header lines.
std::string BuildHttpRequest(std::string_view url);

}  // namespace hidora
