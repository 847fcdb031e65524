#include "platform/fake/fake_hotkey_registrar.h"

#include <algorithm>

namespace hidora {
namespace {

// MOD_NOREPEAT does not make a combination different.
constexpr unsigned kModNoRepeat = 0x4000;

}  // namespace

bool FakeHotKeyRegistrar::Register(WindowHandle window, int id, unsigned modFlags, unsigned virtualKey) {
  const Registration wanted{window, id, modFlags, virtualKey};
  const bool taken = std::any_of(active_.begin(), active_.end(), [&](const Registration& r) {
    return (r.modFlags & ~kModNoRepeat) == (modFlags & ~kModNoRepeat) && r.virtualKey == virtualKey;
  });
  if (!taken) active_.push_back(wanted);
  calls_.push_back({true, wanted, !taken});
  return !taken;
}

bool FakeHotKeyRegistrar::Unregister(WindowHandle window, int id) {
  // Removes what is registered under that window and id.
  const auto removed = std::erase_if(active_, [&](const Registration& r) { return r.window == window && r.id == id; });
  calls_.push_back({false, {window, id, 0, 0}, removed > 0});
  return removed > 0;
}

void FakeHotKeyRegistrar::HoldElsewhere(unsigned modFlags, unsigned virtualKey) {
  // A window handle no test window uses: the other program's.
  active_.push_back({static_cast<WindowHandle>(-1), 0, modFlags, virtualKey});
}

}  // namespace hidora
