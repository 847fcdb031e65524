#include "online/server_address.h"

namespace hidora {

std::wstring HomepageAddress() { return std::wstring(L"http://") + kServerHost + L"/index.html"; }

}  // namespace hidora
