// Which addresses from the online document may reach the shell.
#include "online/web_address.h"

#include <gtest/gtest.h>

#include <string>

namespace hidora {
namespace {

TEST(WebAddress, OnlyHttpAndHttpsAddressesAreOpened) {
  struct Row {
    const wchar_t* address;
    bool open;
  } rows[] = {
      {L"http://example.org/hidora", true},
      {L"HTTPS://example.org", true},
      {L"http://", false},
      {L"http:///etc", false},
      {L"https//example.org", false},
      {L"file:///C:/Windows/notepad.exe", false},
      {L"C:\\Windows\\system32\\calc.exe", false},
      {L"calc", false},
      {L"javascript:alert(1)", false},
      {L"ms-settings:", false},
      {L" http://example.org", false},
      {L"http://example.org\n/x", false},
      {L"", false},
  };
  for (const Row& row : rows) EXPECT_EQ(IsWebAddress(row.address), row.open) << std::wstring(row.address).size();
}

}  // namespace
}  // namespace hidora
