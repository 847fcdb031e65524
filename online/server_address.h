// Where the maker's web server is: the home page and the online document live
// there. The host is one constant; HIDORA_SERVER=host[:port] in the environment
// points the program at another server (a mirror, or a test's loopback server)
// without a key in the settings file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hidora {

// The maker's server host.
inline constexpr wchar_t kServerHost[] = L"hidora.example.org";
// The environment variable that replaces it.
inline constexpr char kServerVariable[] = "HIDORA_SERVER";

// "host" or "host:port" as the variable may give it: a host name or IPv4
// address (letters, digits, "." and "-") and an optional port from 1 to 65535.
// Nothing for any other text, so a stray value can never put a path, a user
// name or a different scheme into the addresses below.
std::optional<std::wstring> ParseServerAuthority(std::string_view value);

// The server's host, with its port when one was given: HIDORA_SERVER when set
// to a usable value, otherwise kServerHost. Read afresh at each call.
std::wstring ServerAuthority();

// The home page the Homepage button opens.
std::wstring HomepageAddress();
// The online document the worker reads.
std::wstring RemoteConfigAddress();

}  // namespace hidora
