// The shell's notification-area records as they lie in the shell's memory, and
// their decoding from raw bytes. A 32-bit shell (32-bit Windows) and a 64-bit
// shell (every 64-bit Windows, even under our 32-bit program) lay them out
// differently; pointer-sized fields are widened in the 64-bit one:
//
//   toolbar button (TBBUTTON)      32-bit  64-bit
//     iBitmap       int32          0       0
//     idCommand     int32          4       4
//     fsState       uint8          8       8
//     fsStyle       uint8          9       9
//     bReserved     2 / 6 bytes    10      10
//     dwData        pointer        12      16
//     iString       pointer        16      24
//     size                         20      32
//
//   the shell's icon data at dwData    32-bit  64-bit
//     owner window  HWND               0       0 (8 bytes)
//     uID           uint32             4       8
//     uCallbackMessage uint32          8       12
//     reserved      2 x uint32         12      16
//     hIcon         HICON              20      24 (8 bytes)
//     size                             24      32
//
// Window and icon handles are 32-bit values even in a 64-bit process (the upper
// half only repeats the sign), so they fit our handle type either way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/tray_toolbar_port.h"

namespace hidora {

constexpr std::size_t kTbButtonSize32 = 20;
constexpr std::size_t kTbButtonSize64 = 32;
constexpr std::size_t kTrayDataSize32 = 24;
constexpr std::size_t kTrayDataSize64 = 32;

constexpr std::size_t TbButtonSize(TrayLayout layout) {
  return layout == TrayLayout::k32 ? kTbButtonSize32 : kTbButtonSize64;
}
constexpr std::size_t TrayDataSize(TrayLayout layout) {
  return layout == TrayLayout::k32 ? kTrayDataSize32 : kTrayDataSize64;
}

// Both return nothing when the bytes are fewer than the layout's record size.
std::optional<TrayButtonRecord> DecodeTrayButton(TrayLayout layout, std::span<const std::uint8_t> bytes);
std::optional<TrayIconData> DecodeTrayIconData(TrayLayout layout, std::span<const std::uint8_t> bytes);

}  // namespace hidora
