#include "engine/tray_layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace hidora {
namespace {

// A little-endian byte image built field by field, as the shell's memory holds it.
class Image {
 public:
  Image& Put(std::uint64_t value, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return *this;
  }
  std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> Button32(std::uint32_t data, std::uint32_t text) {
  return Image().Put(7, 4).Put(0x1234, 4).Put(0x0C, 1).Put(0x10, 1).Put(0xEEEE, 2).Put(data, 4).Put(text, 4).bytes;
}

std::vector<std::uint8_t> Button64(std::uint64_t data, std::uint64_t text) {
  return Image()
      .Put(7, 4).Put(0x1234, 4).Put(0x0C, 1).Put(0x10, 1).Put(0xEEEEEEEEEEEE, 6)
      .Put(data, 8).Put(text, 8).bytes;
}

TEST(TrayLayout, Decodes32BitButtonRecord) {
  const auto image = Button32(0x00A1B2C4, 0x00500010);
  ASSERT_EQ(image.size(), kTbButtonSize32);
  const auto button = DecodeTrayButton(TrayLayout::k32, image);
  ASSERT_TRUE(button);
  EXPECT_EQ(button->idCommand, 0x1234);
  EXPECT_EQ(button->fsState, 0x0C);
  EXPECT_EQ(button->dwData, 0x00A1B2C4u);
  EXPECT_EQ(button->iString, 0x00500010u);
  EXPECT_TRUE(button->hasText);

  EXPECT_FALSE(DecodeTrayButton(TrayLayout::k32, Button32(1, 0xFFFFFFFF))->hasText);
  EXPECT_FALSE(DecodeTrayButton(TrayLayout::k32, std::span(image).first(19)));
}

TEST(TrayLayout, Decodes64BitButtonRecordWithWidePointers) {
  const auto image = Button64(0x00007FF612345678, 0x000001F000001000);
  ASSERT_EQ(image.size(), kTbButtonSize64);
  const auto button = DecodeTrayButton(TrayLayout::k64, image);
  ASSERT_TRUE(button);
  EXPECT_EQ(button->idCommand, 0x1234);
  EXPECT_EQ(button->fsState, 0x0C);
  EXPECT_EQ(button->dwData, 0x00007FF612345678u);
  EXPECT_EQ(button->iString, 0x000001F000001000u);
  EXPECT_TRUE(button->hasText);

  // Only a full-width -1 means "no text"; 0xFFFFFFFF is a real address there.
  EXPECT_FALSE(DecodeTrayButton(TrayLayout::k64, Button64(1, ~std::uint64_t{0}))->hasText);
  EXPECT_TRUE(DecodeTrayButton(TrayLayout::k64, Button64(1, 0xFFFFFFFF))->hasText);
  EXPECT_FALSE(DecodeTrayButton(TrayLayout::k64, std::span(image).first(31)));
  // The 32-bit reading of a 64-bit image would take the padding for the data pointer.
  EXPECT_NE(DecodeTrayButton(TrayLayout::k32, image)->dwData, 0x12345678u);
}

TEST(TrayLayout, DecodesIconDataOfBothLayouts) {
  const auto image32 = Image().Put(0x000200A4, 4).Put(3, 4).Put(0x8001, 4).Put(0xDEAD, 4).Put(0xBEEF, 4)
                           .Put(0x0001003F, 4).bytes;
  ASSERT_EQ(image32.size(), kTrayDataSize32);
  const auto data32 = DecodeTrayIconData(TrayLayout::k32, image32);
  ASSERT_TRUE(data32);
  EXPECT_EQ(data32->hOwnerWnd, 0x000200A4u);
  EXPECT_EQ(data32->uID, 3u);
  EXPECT_EQ(data32->uCallbackMessage, 0x8001u);
  EXPECT_EQ(data32->hIcon, 0x0001003Fu);

  // 64-bit: handles are 8 bytes wide, sign-extended; their low half is the handle.
  const auto image64 = Image().Put(0xFFFFFFFF800200A4, 8).Put(3, 4).Put(0x8001, 4).Put(0xDEAD, 4).Put(0xBEEF, 4)
                           .Put(0x000000000001003F, 8).bytes;
  ASSERT_EQ(image64.size(), kTrayDataSize64);
  const auto data64 = DecodeTrayIconData(TrayLayout::k64, image64);
  ASSERT_TRUE(data64);
  EXPECT_EQ(data64->hOwnerWnd, 0x800200A4u);
  EXPECT_EQ(data64->uID, 3u);
  EXPECT_EQ(data64->uCallbackMessage, 0x8001u);
  EXPECT_EQ(data64->hIcon, 0x0001003Fu);

  EXPECT_FALSE(DecodeTrayIconData(TrayLayout::k32, std::span(image32).first(23)));
  EXPECT_FALSE(DecodeTrayIconData(TrayLayout::k64, std::span(image64).first(31)));
}

}  // namespace
}  // namespace hidora
