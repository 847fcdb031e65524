// The skin's costs on the real desktop:
//   region  building the window shape of the largest picture (the blacklist
//           editor's 734 x 403 background), median of 31 builds
//   leaks   1,000 visits to each small dialog and the ticker: the process's GDI
//           and USER object counts before and after
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "controls/bitmap_region_win32.h"
#include "framework/handles.h"
#include "resources/resource.h"
#include "support/clock_ms.h"
#include "support/dialog_cycles.h"

namespace {

using hidora::testing::NowMs;

void RegionBench() {
  hidora::ScopedBitmap picture = hidora::LoadBitmapResource(IDB_BLACK_LIST_BACKGROUND);
  SIZE size = hidora::BitmapSize(picture.Get());
  std::vector<double> times;
  DWORD rects = 0;
  for (int i = 0; i < 31; ++i) {
    double start = NowMs();
    hidora::ScopedRegion region(hidora::BuildRegionFromBitmap(picture.Get()));
    times.push_back(NowMs() - start);
    if (region) rects = GetRegionData(region.Get(), 0, nullptr);
  }
  std::sort(times.begin(), times.end());
  std::printf("region picture=%ldx%ld median_ms=%.2f min_ms=%.2f region_bytes=%lu\n", size.cx, size.cy,
              times[times.size() / 2], times.front(), static_cast<unsigned long>(rects));
}

void LeakBench() {
  hidora::testing::CycleSkinnedDialogs(3);
  auto before = hidora::testing::CurrentGuiObjectCounts();
  double start = NowMs();
  hidora::testing::CycleSkinnedDialogs(1000);
  double elapsed = NowMs() - start;
  auto after = hidora::testing::CurrentGuiObjectCounts();
  std::printf("leaks visits=1000x4 gdi_before=%lu gdi_after=%lu user_before=%lu user_after=%lu (%s) seconds=%.1f\n",
              before.gdi, after.gdi, before.user, after.user, before.source, elapsed / 1000.0);
}

}  // namespace

int main() {
  RegionBench();
  std::fflush(stdout);
  LeakBench();
  return 0;
}
