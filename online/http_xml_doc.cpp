/*
 * Fetches an XML document over plain HTTP into a fixed receive buffer and hands the text from
 * "<?xml" on to Parse. LoadHttpXml resolves, connects, sends and receives through SocketPort, and
 * LoadHttpResponse takes a response already in hand; both clear the document first and end in
 * ExamineResponse, which compares the text with its Content-Length. nErrorTally adds one decimal
 * place for each failed step, so its digits show which steps failed.
 */
#include "online/http_xml_doc.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

namespace hidora {

namespace {

constexpr char kLengthHeader[] = "Content-Length:";
// After the colon and exactly one more character.
constexpr std::size_t kLengthValueOffset = sizeof(kLengthHeader);

bool IsNumberBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// atoi without its undefined overflow: the value stays at the limit.
long long ReadDeclaredLength(const char* text) {
  while (IsNumberBlank(*text)) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  long long value = 0;
  constexpr long long kLimit = std::numeric_limits<std::int32_t>::max();
  // Each step is capped at the 32-bit maximum, so "99999999999" reads as 2147483647; reading stops
  // at the first non-digit.
  for (; *text >= '0' && *text <= '9'; ++text) value = std::min(value * 10 + (*text - '0'), kLimit);
  return negative ? -value : value;
}

}  // namespace

LocatedXml LocateXml(const char* response) {
  LocatedXml located;
  if (const char* xml = std::strstr(response, "<?xml")) {
    located.found = true;
    located.xmlOffset = static_cast<std::size_t>(xml - response);
    located.textLength = std::strlen(xml);
  }
  if (const char* header = std::strstr(response, kLengthHeader)) {
    // The character after the colon may be the terminating zero: then there is
    // no value, and nothing beyond the text is read.
    if (header[kLengthValueOffset - 1] != '\0') located.declaredLength = ReadDeclaredLength(header + kLengthValueOffset);
  }
  return located;
}

bool IsCompleteBody(long long declaredLength, std::size_t textLength) {
  const long long difference = declaredLength - static_cast<long long>(textLength);
  // Three bytes either way are tolerated: a declared 100 with 98 bytes of text is complete, and
  // with 96 it is not.
  return difference >= -3 && difference <= 3;
}

TiHttpXmlDoc::TiHttpXmlDoc(SocketPort& sockets, DiagnosticLog log) : sockets_(sockets), log_(std::move(log)) {
  std::memset(szRecvBuf, 0, sizeof(szRecvBuf));
}

void TiHttpXmlDoc::Log(std::string_view line) const {
  if (log_) {
    log_(line);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

bool TiHttpXmlDoc::LoadHttpXml(const char* url) {
  nErrorTally = 0;
  bComplete = false;
  SocketId socket = kInvalidSocket;
  try {
    Clear();
    Log("start load xml..\n");
    const std::optional<HttpTarget> target = ParseHttpAddress(url ? url : "");
    if (!target) {
      nErrorTally += 1;
      Log("error: need http:// \n");
      return false;
    }
    std::uint32_t address = 0;
    if (!sockets_.ResolveHost(target->host, address)) {
      nErrorTally += 10;
      Log("error: gethostbyname of " + target->host + "\n");
      return false;
    }
    socket = sockets_.OpenStreamSocket();
    if (socket == kInvalidSocket) {
      nErrorTally += 100;
      Log("error: create socket err in loadhttpxml\n");
      return false;
    }
    if (!sockets_.Connect(socket, address, target->port)) {
      nErrorTally += 1000;
      Log("error: connect httpserver fail in loadhttpxml\n");
      // std::exchange marks the socket closed before Close runs, so the catch block cannot close
      // it a second time.
      sockets_.Close(std::exchange(socket, kInvalidSocket));
      return false;
    }
    const std::string request = BuildHttpRequest(url);
    sockets_.Send(socket, request.data(), static_cast<int>(request.size()));
    const int lastReceived = ReceiveResponse(socket);
    sockets_.Close(std::exchange(socket, kInvalidSocket));
    // A failed last receive still lets what did arrive be examined; it is only logged there.
    return ExamineResponse(lastReceived < 0);
  } catch (...) {
    nErrorTally += 1000000;
    Log("some error occured in LoadHttpXml! \n");
    if (socket != kInvalidSocket) sockets_.Close(socket);
    return false;
  }
}

bool TiHttpXmlDoc::LoadHttpResponse(std::string_view response) {
  nErrorTally = 0;
  bComplete = false;
  try {
    Clear();
    std::memset(szRecvBuf, 0, sizeof(szRecvBuf));
    // At most kRecvBufSize - 1 bytes are copied, so the zeroed last byte keeps the text terminated
    // for strstr and strlen in LocateXml.
    std::memcpy(szRecvBuf, response.data(), std::min(response.size(), kRecvBufSize - 1));
    return ExamineResponse(false);
  } catch (...) {
    nErrorTally += 1000000;
    Log("some error occured in LoadHttpXml! \n");
    return false;
  }
}

int TiHttpXmlDoc::ReceiveResponse(SocketId socket) {
  std::memset(szRecvBuf, 0, sizeof(szRecvBuf));
  std::size_t total = 0;
  int received = sockets_.Receive(socket, szRecvBuf, kRecvChunk);
  // A failed first receive replaces the tally with the socket's error code instead of adding to
  // it.
  if (received < 0) nErrorTally = sockets_.LastError();
  while (received > 0) {
    char line[32];
    std::snprintf(line, sizeof(line), "recv: %d bytes\n", received);
    Log(line);
    total += static_cast<std::size_t>(received);
    // The last byte stays zero so that the text is terminated; a response that
    // does not fit is cut here.
    const std::size_t room = kRecvBufSize - 1 - total;
    // A full buffer ends the loop with received still positive, so a cut response is not reported
    // as a failed reception.
    if (room == 0) break;
    received = sockets_.Receive(socket, szRecvBuf + total, static_cast<int>(std::min<std::size_t>(room, kRecvChunk)));
  }
  return received;
}

bool TiHttpXmlDoc::ExamineResponse(bool receptionFailed) {
  const LocatedXml located = LocateXml(szRecvBuf);
  if (!located.found || located.declaredLength == 0) {
    nErrorTally += 10000;
    Log("this is not a legal xml file \n");
    return false;
  }
  if (receptionFailed) Log("socket error\n");
  bComplete = IsCompleteBody(located.declaredLength, located.textLength);
  // Parsed whatever the check says; the parser's own errors are not consulted.
  const char* text = szRecvBuf + located.xmlOffset;
  // Text with more than kMaxMarkup '<' characters is not parsed at all, yet completeness alone
  // still decides what is returned.
  if (std::count(text, text + located.textLength, '<') <= static_cast<std::ptrdiff_t>(kMaxMarkup)) {
    Parse(text, nullptr, TIXML_ENCODING_UNKNOWN);
  }
  if (!bComplete) {
    // An incomplete body adds the highest place and returns false even when its text was parsed.
    nErrorTally += 10000000;
    return false;
  }
  return true;
}

}  // namespace hidora
