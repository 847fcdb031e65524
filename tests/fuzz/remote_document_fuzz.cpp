// Any bytes as the server's response: locating the XML text and its declared
// length, the parse, the walk into the record, and the scrolling items and the
// version line made from it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "online/http_xml_doc.h"
#include "online/remote_config.h"
#include "online/remote_notice.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// The response arrives without a network: no call reaches these.
class NoSockets final : public hidora::SocketPort {
 public:
  bool ResolveHost(const std::string&, std::uint32_t&) override { return false; }
  hidora::SocketId OpenStreamSocket() override { return hidora::kInvalidSocket; }
  bool Connect(hidora::SocketId, std::uint32_t, std::uint16_t) override { return false; }
  int Send(hidora::SocketId, const char*, int) override { return -1; }
  int Receive(hidora::SocketId, char*, int) override { return -1; }
  int LastError() override { return 0; }
  void Close(hidora::SocketId) override {}
};

NoSockets g_sockets;
// Built once: the buffer is 200 KB.
hidora::TiHttpXmlDoc& Document() {
  static auto* document = new hidora::TiHttpXmlDoc(g_sockets, [](std::string_view) {});
  return *document;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace hidora;
  const std::string_view response(reinterpret_cast<const char*>(data), size);
  TiHttpXmlDoc& document = Document();
  const bool complete = document.LoadHttpResponse(response);

  Check(document.szRecvBuf[TiHttpXmlDoc::kRecvBufSize - 1] == '\0');
  const LocatedXml located = LocateXml(document.szRecvBuf);
  Check(complete == (located.found && located.declaredLength != 0 &&
                     IsCompleteBody(located.declaredLength, located.textLength)));
  if (located.found) {
    Check(std::strncmp(document.szRecvBuf + located.xmlOffset, "<?xml", 5) == 0);
    Check(located.xmlOffset + located.textLength < TiHttpXmlDoc::kRecvBufSize);
  }
  const std::int32_t tally = document.nErrorTally;
  Check(tally == 0 || tally == 10000 || tally == 10000000);

  CHttpXmlConfig config;
  if (ReadRemoteDocument(document, config, {})) {
    const std::vector<ScrollItem> items = ParseScrollItems(config.strScrollText);
    Check(items.size() <= 100);
    Check(config.strScrollText.size() <= kMaxScrollTextBytes);
    for (const ScrollItem& item : items) Check(item.linked || item.url.empty());
    const VersionNotice notice = MakeVersionNotice(config.nVersion);
    Check(notice.newer == (config.nVersion > kOwnVersion));
  }
  // The same bytes straight as the scrolling text.
  Check(ParseScrollItems(DecodeUtf8(CutUtf8(response, kMaxScrollTextBytes))).size() <= 100);

  // The cut keeps at most 999 bytes and never ends inside a character, unless
  // the bytes there are no character at all (it backs up three at most).
  const std::string_view cut = CutUtf8(response, 999);
  Check(response.substr(0, cut.size()) == cut);
  if (cut.size() < response.size()) {
    Check(cut.size() >= 996 && cut.size() <= 999);
    Check(cut.size() == 996 || (static_cast<unsigned char>(response[cut.size()]) & 0xC0) != 0x80);
  }
  return 0;
}
