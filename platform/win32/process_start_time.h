// When a process started, as the system gives it (a FILETIME as one number).
// Process ids are reused: the id and the start time together name one process.
#pragma once

#include <windows.h>

#include <cstdint>

namespace hidora {

// 0 when the handle does not allow the question.
inline std::uint64_t ProcessStartTimeOf(HANDLE process) {
  FILETIME created{}, exited{}, kernel{}, user{};
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
  return (static_cast<std::uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

}  // namespace hidora
