// The real Hidora.exe against a loopback server in this test program, pointed
// at it through HIDORA_SERVER: the version notice, the download link and the
// ticker made from the online document, and which of its addresses reach the
// shell. A recorder stands in for the browser: it is registered as the handler
// of http and of a scheme of its own, so whatever the program opens is written
// down, and what it refuses to open is not.
#include <winsock2.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <utility>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "support/fixture_process.h"
#include "support/hidora_process.h"
#include "support/message_pump.h"
#include "support/mouse_input.h"
#include "support/text_files.h"
#include "support/window_search.h"
#include "tests/shared/loopback_http_server.h"

namespace hidora {
namespace {

using testing::ClientToScreenPoint;
using testing::HidoraProcess;
using testing::HttpResponse;
using testing::LoopbackHttpServer;
using testing::MouseClickAt;
using testing::MouseMoveTo;
using testing::PumpFor;
using testing::PumpUntil;
using testing::Reply;
using testing::TextOf;

constexpr wchar_t kProbeScheme[] = L"hidoraprobe";

// Points the shell's open action for http and for kProbeScheme at the recorder
// for the life of the object; the http handler is put back afterwards.
class RecorderAsBrowser {
 public:
  explicit RecorderAsBrowser(const std::wstring& report) : report_(report) {
    DeleteFileW(report_.c_str());
    const std::wstring command =
        L"\"" + testing::ExecutableFolder() + L"url_recorder.exe\" \"" + report_ + L"\" \"%1\"";
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, L"http\\shell\\open\\command", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) == ERROR_SUCCESS) {
      wchar_t old[1024] = {};
      DWORD size = sizeof(old) - sizeof(wchar_t);
      if (RegQueryValueExW(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(old), &size) == ERROR_SUCCESS) {
        oldHttp_ = old;
        hadHttp_ = true;
      }
      ok_ = Set(key, nullptr, command);
      RegCloseKey(key);
    }
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, kProbeScheme, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) ==
        ERROR_SUCCESS) {
      ok_ = Set(key, L"URL Protocol", L"") && ok_;
      RegCloseKey(key);
    }
    const std::wstring probeCommand = std::wstring(kProbeScheme) + L"\\shell\\open\\command";
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, probeCommand.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) == ERROR_SUCCESS) {
      ok_ = Set(key, nullptr, command) && ok_;
      RegCloseKey(key);
    }
  }
  ~RecorderAsBrowser() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, L"http\\shell\\open\\command", 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
      if (hadHttp_) {
        Set(key, nullptr, oldHttp_);
      } else {
        RegDeleteValueW(key, nullptr);
      }
      RegCloseKey(key);
    }
    RegDeleteTreeW(HKEY_CLASSES_ROOT, kProbeScheme);
    DeleteFileW(report_.c_str());
  }
  RecorderAsBrowser(const RecorderAsBrowser&) = delete;
  RecorderAsBrowser& operator=(const RecorderAsBrowser&) = delete;

  bool Ok() const { return ok_; }
  // The addresses opened so far, in order.
  std::vector<std::string> Opened() const {
    std::vector<std::string> lines;
    const std::string text = testing::ReadWholeFile(report_).value_or("");
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      lines.push_back(text.substr(start, end - start));
    }
    return lines;
  }

 private:
  static bool Set(HKEY key, const wchar_t* name, const std::wstring& value) {
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
  }

  std::wstring report_;
  std::wstring oldHttp_;
  bool hadHttp_ = false;
  bool ok_ = false;
};

// The pixels of a screen rectangle, as the display shows them.
std::vector<DWORD> ScreenPixels(const RECT& rc) {
  const int width = rc.right - rc.left, height = rc.bottom - rc.top;
  std::vector<DWORD> pixels(static_cast<std::size_t>(width) * height);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, rc.left, rc.top, SRCCOPY);
  GdiFlush();
  std::memcpy(pixels.data(), bits, pixels.size() * sizeof(DWORD));
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

RECT ScreenRectOf(HWND window) {
  RECT rc{};
  GetWindowRect(window, &rc);
  return rc;
}

POINT CentreOf(HWND window) {
  const RECT rc = ScreenRectOf(window);
  return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

// The columns of a strip on the main window's panel that show something else
// than the panel: where the ticker's text is. {-1, -1} when there is none.
std::pair<int, int> TextColumns(const RECT& strip) {
  const std::vector<DWORD> pixels = ScreenPixels(strip);
  const int width = strip.right - strip.left;
  std::pair<int, int> columns{-1, -1};
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    if ((pixels[i] & 0xFFFFFF) == 0x262626) continue;  // RGB(38, 38, 38)
    const int x = static_cast<int>(i) % width;
    if (columns.first < 0 || x < columns.first) columns.first = x;
    columns.second = std::max(columns.second, x);
  }
  return columns;
}

// A photograph of the main window beside this test program, for a person to
// look at (the picture in docs/ is one of these).
void Photograph(HWND window, const std::wstring& name) {
  const std::wstring folder = testing::ExecutableFolder();
  if (folder.size() < 3 || (folder[0] != L'Z' && folder[0] != L'z') || folder[1] != L':') return;
  std::wstring unixPath = folder.substr(2) + name;
  for (wchar_t& c : unixPath) {
    if (c == L'\\') c = L'/';
  }
  const RECT rc = ScreenRectOf(window);
  testing::RunUnixTool(L"import -window root -crop " + std::to_wstring(rc.right - rc.left) + L"x" +
                       std::to_wstring(rc.bottom - rc.top) + L"+" + std::to_wstring(rc.left) + L"+" +
                       std::to_wstring(rc.top) + L" +repage '" + unixPath + L"'");
}

class WinsockSession {
 public:
  WinsockSession() { ok_ = WSAStartup(MAKEWORD(1, 1), &data_) == 0; }
  ~WinsockSession() {
    if (ok_) WSACleanup();
  }
  bool Ok() const { return ok_; }

 private:
  WSADATA data_{};
  bool ok_ = false;
};

TEST(RemoteConfigE2e, ANewerVersionIsAnnouncedAndOnlyWebAddressesAreOpened) {
  WinsockSession winsock;
  ASSERT_TRUE(winsock.Ok());
  std::string download;
  LoopbackHttpServer server([&](int) {
    return Reply(HttpResponse("<?xml version=\"1.0\" encoding=\"UTF-8\"?><config><version>201</version><downurl>" +
                              download + "</downurl><scrolltext>News~hidoraprobe:news;Tips;</scrolltext></config>"));
  });
  ASSERT_TRUE(server.Ok());
  const std::string base = "http://" + server.Authority();
  download = base + "/download/Hidora-2.01.zip";
  _putenv(("HIDORA_SERVER=" + server.Authority()).c_str());
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  RecorderAsBrowser browser(std::wstring(temp) + L"hidora-opened-" + std::to_wstring(GetCurrentProcessId()) + L".txt");
  ASSERT_TRUE(browser.Ok());

  HidoraProcess hidora("[common]\r\nnAttachType=1\r\n");
  const bool started = hidora.Start(L"e2e");
  _putenv("HIDORA_SERVER=");
  ASSERT_TRUE(started) << hidora.Error();
  HWND main = hidora.MainWindow();
  const std::wstring latest = L"Your version:2.00, The latest version:2.01";
  ASSERT_TRUE(PumpUntil([&] { return TextOf(GetDlgItem(main, IDC_VERSION_TEXT)) == latest; }, 15000))
      << testing::Narrow(TextOf(GetDlgItem(main, IDC_VERSION_TEXT)));
  EXPECT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0], "GET " + base + "/hidora/config.xml HTTP/1.0\r\n\r\n");
  HWND link = FindWindowExW(main, nullptr, L"HidoraHrefCtrl", nullptr);
  ASSERT_NE(link, nullptr);
  EXPECT_TRUE(IsWindowVisible(link));
  HWND ticker = FindWindowExW(main, nullptr, L"HidoraScrollTextWnd", nullptr);
  ASSERT_NE(ticker, nullptr);

  // The ticker moves (the cursor away from it, the window in front), and its
  // linked item stops under the cursor; the item's address is no web address,
  // so a click on it opens nothing.
  SetForegroundWindow(main);
  ASSERT_TRUE(MouseMoveTo(2, 2));
  PumpFor(300);
  const RECT strip = ScreenRectOf(ticker);
  const std::pair<int, int> first = TextColumns(strip);
  ASSERT_GE(first.first, 0) << "the first item is in view";
  EXPECT_TRUE(PumpUntil([&] { return TextColumns(strip) != first; }, 3000)) << "the ticker scrolls";
  const std::pair<int, int> item = TextColumns(strip);
  const POINT onItem{strip.left + (item.first + item.second) / 2, (strip.top + strip.bottom) / 2};
  ASSERT_TRUE(MouseMoveTo(onItem.x, onItem.y));
  PumpFor(300);
  const std::pair<int, int> held = TextColumns(strip);
  PumpFor(500);
  EXPECT_EQ(TextColumns(strip), held) << "the linked item waits under the cursor";
  ASSERT_TRUE(MouseClickAt(onItem.x, onItem.y));

  // The Homepage button follows the server too; the link opens its address.
  const POINT homepage = CentreOf(GetDlgItem(main, IDC_HOMEPAGE_BUTTON));
  ASSERT_TRUE(MouseClickAt(homepage.x, homepage.y));
  ASSERT_TRUE(PumpUntil([&] { return browser.Opened().size() == 1; }, 10000));
  const POINT onLink = CentreOf(link);
  ASSERT_TRUE(MouseClickAt(onLink.x, onLink.y));
  ASSERT_TRUE(PumpUntil([&] { return browser.Opened().size() == 2; }, 10000));
  ASSERT_TRUE(MouseMoveTo(2, 2));
  PumpFor(2500);  // the item well inside the strip for the photograph
  Photograph(main, L"online-notice.png");
  EXPECT_EQ(browser.Opened(), (std::vector<std::string>{base + "/index.html", download}))
      << "the ticker's item was not opened";
}

}  // namespace
}  // namespace hidora
