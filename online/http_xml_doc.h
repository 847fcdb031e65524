// An XML document that fills itself from an HTTP address: one HTTP/1.0 request,
// the whole response collected into a fixed buffer, the XML text found in it,
// its length checked against the Content-Length header, and the text parsed.
#pragma once

#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "online/http_socket.h"
#include "platform/socket_port.h"

namespace hidora {

// What the locating step finds in a received response (a zero-terminated text,
// searched from its start, headers included).
struct LocatedXml {
  bool found = false;            // a "<?xml" exists
  std::size_t xmlOffset = 0;     // where the first "<?xml" starts
  std::size_t textLength = 0;    // from there to the first zero byte
  long long declaredLength = 0;  // the Content-Length value, 0 without the header
};

// The declared length is read 16 characters after the start of the first
// "Content-Length:" (after the colon and one more character, the usual blank):
// blanks skipped, an optional sign, the digits up to the first non-digit. So a
// length written right after the colon loses its first digit.
LocatedXml LocateXml(const char* response);

// The body counts as complete when it differs from the declared length by at
// most 3 bytes (room for a UTF-8 byte-order mark before "<?xml").
bool IsCompleteBody(long long declaredLength, std::size_t textLength);

class TiHttpXmlDoc : public TiXmlDocument {
 public:
  static constexpr std::size_t kRecvBufSize = 204800;
  static constexpr int kRecvChunk = 1024;
  // TinyXML parses and frees nested elements recursively, so a few kilobytes of
  // "<a><a><a>..." would run a thread's stack out. The document has a handful
  // of elements: a text with more "<" than this is not parsed and the document
  // stays empty (the length check still decides the result).
  static constexpr std::size_t kMaxMarkup = 1000;

  // Receives each diagnostic line, "\n" included.
  using DiagnosticLog = std::function<void(std::string_view line)>;

  // The lines go to standard output unless a log is given.
  explicit TiHttpXmlDoc(SocketPort& sockets, DiagnosticLog log = {});
  TiHttpXmlDoc(const TiHttpXmlDoc&) = delete;
  TiHttpXmlDoc& operator=(const TiHttpXmlDoc&) = delete;

  // Fetches the address ("scheme://host/path") and parses what it finds; true
  // only when the body arrived complete. The document is emptied first, so a
  // failed fetch leaves it empty. A response longer than the buffer is cut at
  // kRecvBufSize - 1 bytes (the last byte always stays zero): reception stops
  // there and the length check then judges what fit.
  bool LoadHttpXml(const char* url);

  // The steps after the reception (locate, check, parse) for a response already
  // in hand, cut like a received one; tally and document as LoadHttpXml leaves
  // them, without its "start" line.
  bool LoadHttpResponse(std::string_view response);

  char szRecvBuf[kRecvBufSize];
  bool bComplete = false;
  std::int32_t nErrorTally = 0;

 private:
  // Returns the last recv result.
  int ReceiveResponse(SocketId socket);
  bool ExamineResponse(bool receptionFailed);
  void Log(std::string_view line) const;

  SocketPort& sockets_;
  DiagnosticLog log_;
};

}  // namespace hidora
