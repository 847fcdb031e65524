/*
 * Decodes the shell's toolbar-button and icon-data records from raw bytes copied out of its
 * memory, in the 32-bit or the 64-bit layout. Each decoder checks the byte count against the
 * layout's record size first, then reads fields at fixed little-endian offsets, with pointer-sized
 * fields 4 or 8 bytes wide.
 */
#include "engine/tray_layout.h"

namespace hidora {
namespace {

// Little-endian reads: every Windows the program runs on is little-endian, and
// decoding byte by byte keeps this independent of the host's own order.
std::uint64_t ReadLe(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width) {
  std::uint64_t value = 0;
  // Byte i lands at bits 8i and up, so bytes 34 12 with width 2 give 0x1234.
  for (std::size_t i = 0; i < width; ++i) value |= std::uint64_t{bytes[offset + i]} << (8 * i);
  return value;
}

std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint32_t>(ReadLe(bytes, offset, 4));
}

// A handle keeps its low 32 bits; see the header.
std::uintptr_t HandleFrom(std::uint64_t value) { return static_cast<std::uintptr_t>(value & 0xFFFFFFFFu); }

}  // namespace

std::optional<TrayButtonRecord> DecodeTrayButton(TrayLayout layout, std::span<const std::uint8_t> bytes) {
  // This check keeps every read in range: the last read ends at stringOffset plus pointerSize,
  // which is 20 for k32 and 32 for k64, the record sizes.
  if (bytes.size() < TbButtonSize(layout)) return std::nullopt;
  const bool wide = layout == TrayLayout::k64;
  const std::size_t pointerSize = wide ? 8 : 4;
  const std::size_t dataOffset = wide ? 16 : 12;
  const std::size_t stringOffset = wide ? 24 : 16;
  // For k32 the marker is 0xFFFFFFFF, not all 64 bits set, because a 4-byte read leaves the upper
  // half zero.
  const std::uint64_t noText = wide ? ~std::uint64_t{0} : 0xFFFFFFFFu;

  TrayButtonRecord record;
  record.idCommand = static_cast<int>(Read32(bytes, 4));
  record.fsState = bytes[8];
  record.dwData = ReadLe(bytes, dataOffset, pointerSize);
  record.iString = ReadLe(bytes, stringOffset, pointerSize);
  record.hasText = record.iString != noText;
  return record;
}

std::optional<TrayIconData> DecodeTrayIconData(TrayLayout layout, std::span<const std::uint8_t> bytes) {
  if (bytes.size() < TrayDataSize(layout)) return std::nullopt;
  const bool wide = layout == TrayLayout::k64;
  TrayIconData data;
  data.hOwnerWnd = HandleFrom(ReadLe(bytes, 0, wide ? 8 : 4));
  data.uID = Read32(bytes, wide ? 8 : 4);
  data.uCallbackMessage = Read32(bytes, wide ? 12 : 8);
  data.hIcon = HandleFrom(ReadLe(bytes, wide ? 24 : 20, wide ? 8 : 4));
  return data;
}

}  // namespace hidora
