// The performance counter in milliseconds, for the benches: the times they
// measure are a few milliseconds, below the system tick's resolution.
#pragma once

#include <windows.h>

namespace hidora::testing {

inline double NowMs() {
  static const LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace hidora::testing
