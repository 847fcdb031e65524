// Where the maker's web server is: the home page and the online document live
// there.
#pragma once

#include <string>

namespace hidora {

// The maker's server host.
inline constexpr wchar_t kServerHost[] = L"hidora.example.org";

// The home page the Homepage button opens.
std::wstring HomepageAddress();

}  // namespace hidora
