/*
 * Checks a host[:port] value taken from HIDORA_SERVER and builds the home-page and document
 * addresses on the server it names. It falls back to kServerHost whenever the variable is unset or
 * its value is rejected.
 */
#include "online/server_address.h"

#include <cstdlib>

namespace hidora {

namespace {
bool IsHostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}
}  // namespace

std::optional<std::wstring> ParseServerAuthority(std::string_view value) {
  const std::size_t colon = value.find(':');
  // Without a colon, substr takes the whole value as the host. With one, any second colon lands in
  // the port and fails the digit test.
  const std::string_view host = value.substr(0, colon);
  if (host.empty() || host.size() > 253) return std::nullopt;
  for (char c : host) {
    if (!IsHostCharacter(c)) return std::nullopt;
  }
  if (colon != std::string_view::npos) {
    const std::string_view port = value.substr(colon + 1);
    // At most five digits keeps the number small before the range check, which then rejects "0"
    // and "70000".
    if (port.empty() || port.size() > 5) return std::nullopt;
    long number = 0;
    for (char c : port) {
      if (c < '0' || c > '9') return std::nullopt;
      number = number * 10 + (c - '0');
    }
    if (number < 1 || number > 65535) return std::nullopt;
  }
  // Only ASCII got this far, so widening byte by byte is exact.
  return std::wstring(value.begin(), value.end());
}

std::wstring ServerAuthority() {
  if (const char* value = std::getenv(kServerVariable)) {
    if (auto authority = ParseServerAuthority(value)) return *authority;
  }
  return kServerHost;
}

std::wstring HomepageAddress() { return L"http://" + ServerAuthority() + L"/index.html"; }

std::wstring RemoteConfigAddress() { return L"http://" + ServerAuthority() + L"/hidora/config.xml"; }

}  // namespace hidora
