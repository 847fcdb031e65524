// The online document: the latest released version, where to download it, and
// the items that scroll along the main window. A worker thread reads it once
// per run into a record that the main window reads when the worker says it has
// finished.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "base/text_encoding.h"
#include "online/http_xml_doc.h"
#include "platform/socket_port.h"

namespace hidora {

class CHttpXmlConfig {
 public:
  virtual ~CHttpXmlConfig() = default;

  std::wstring strUrl;
  std::wstring strScrollText;  // "scrolltext", UTF-8
  std::int32_t nVersion = 0;   // "version", in hundredths (201 is 2.01)
  std::wstring strDownUrl;     // "downurl", ANSI
  // The worker's last write (release); whoever reads 1 here (acquire) sees
  // every field above complete.
  std::atomic<std::int32_t> bLoaded{0};

  bool IsLoaded() const { return bLoaded.load(std::memory_order_acquire) != 0; }
};

// Attempts are numbered from 0; after the failed attempt with this number the
// worker gives up (51 attempts in all).
inline constexpr int kLastRemoteAttempt = 50;
inline constexpr unsigned kRemotePauseMs = 20000;
// Only this many bytes of "scrolltext" are read.
inline constexpr std::size_t kMaxScrollTextBytes = 999;

// Wide text in the system's ANSI code page.
using AnsiEncoder = std::function<std::string(std::wstring_view text)>;

// What reading the document needs from the system.
struct RemoteConfigPorts {
  std::shared_ptr<SocketPort> sockets;
  AnsiDecoder decodeAnsi;  // the thread's ANSI code page; Windows-1252 when empty
  AnsiEncoder encodeAnsi;  // for the address; byte per character when empty
  unsigned pauseMs = kRemotePauseMs;
  TiHttpXmlDoc::DiagnosticLog log;  // standard output when empty
};

// A request to stop that also cuts a pause short.
class StopSignal {
 public:
  void Request();
  bool Requested() const;
  // Waits for ms milliseconds unless a stop is requested; true when it was.
  bool WaitFor(unsigned ms);

 private:
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool requested_ = false;
};

// The record between the main window and its worker. Both hold it through a
// shared pointer and whichever lets go last frees it, so a worker that is still
// pausing or fetching when the window goes writes into a record that is alive
// and that nobody reads any more. The window also requests a stop, which ends
// a pause at once and keeps the worker from another attempt.
class RemoteConfigShare {
 public:
  CHttpXmlConfig record;
  StopSignal stop;

  // Called on the worker's thread once it has finished (read the document or
  // given up), after its last write: how the window hears of it without
  // polling. Set before the worker starts; it must not block.
  std::function<void()> whenFinished;

  // Set by the worker after its last write to the record.
  void MarkFinished() { finished_.store(1, std::memory_order_release); }
  bool Finished() const { return finished_.load(std::memory_order_acquire) != 0; }

 private:
  std::atomic<std::int32_t> finished_{0};
};

// Copies the values of the root element's children into the record. The root
// is the document's first element; false (record untouched) without one. The
// last of several equal names wins; a child without content leaves its field.
bool ReadRemoteDocument(const TiXmlDocument& document, CHttpXmlConfig& config, const AnsiDecoder& decodeAnsi);

// The first bytes of a UTF-8 text, at most maxBytes, never ending inside a
// character.
std::string_view CutUtf8(std::string_view text, std::size_t maxBytes);

// Fetches config->strUrl, retrying after each failure (kLastRemoteAttempt + 1
// attempts, pauseMs apart), reads the document into the record and sets
// bLoaded last. Ends early, without a further attempt, once stop is requested.
void ReadRemoteConfig(CHttpXmlConfig* config, const RemoteConfigPorts& ports, StopSignal* stop = nullptr);

// What the worker is started with.
struct RemoteConfigJob {
  std::shared_ptr<RemoteConfigShare> share;
  RemoteConfigPorts ports;
  std::wstring url;
};

// The worker's entry: owns the job it is given (a RemoteConfigJob made with
// new), sets strUrl, reads the document, marks the share finished, calls its
// whenFinished, returns 0.
unsigned RemoteConfigThreadProc(void* job);

// Runs RemoteConfigThreadProc on a thread of its own that nobody waits for.
// False when no thread could be started.
bool StartRemoteConfigThread(std::shared_ptr<RemoteConfigShare> share, RemoteConfigPorts ports, std::wstring url);

}  // namespace hidora
