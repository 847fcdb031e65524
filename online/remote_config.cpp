#include "online/remote_config.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "settings/common_function.h"

namespace hidora {

void StopSignal::Request() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    requested_ = true;
  }
  wake_.notify_all();
}

bool StopSignal::Requested() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requested_;
}

bool StopSignal::WaitFor(unsigned ms) {
  std::unique_lock<std::mutex> lock(mutex_);
  return wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return requested_; });
}

std::string_view CutUtf8(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  std::size_t end = maxBytes;
  // text[end] is the first byte left out; while it continues a character, that
  // character started inside and goes too. Three steps at most, the longest
  // sequence; ill-formed runs are cut where they are.
  for (int step = 0; step < 3 && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80; ++step) --end;
  return text.substr(0, end);
}

namespace {

enum class Field { kNone, kScrollText, kDownUrl, kVersion };

Field FieldOf(std::string_view name) {
  if (name == "scrolltext") return Field::kScrollText;
  if (name == "downurl") return Field::kDownUrl;
  if (name == "version") return Field::kVersion;
  return Field::kNone;
}

// As atoi reads it; only ASCII digits, signs and blanks matter, so the bytes
// are widened one by one.
std::int32_t ReadVersion(std::string_view value) {
  return ParseLeadingInt(std::wstring(value.begin(), value.end()));
}

}  // namespace

bool ReadRemoteDocument(const TiXmlDocument& document, CHttpXmlConfig& config, const AnsiDecoder& decodeAnsi) {
  const TiXmlNode* root = document.FirstChild();
  while (root && root->Type() != TiXmlNode::TINYXML_ELEMENT) root = root->NextSibling();
  if (!root) return false;
  const auto ansi = [&](std::string_view bytes) { return decodeAnsi ? decodeAnsi(bytes) : DecodeWindows1252(bytes); };
  for (const TiXmlElement* element = root->FirstChildElement(); element; element = element->NextSiblingElement()) {
    const Field field = FieldOf(element->Value());
    const TiXmlNode* content = element->FirstChild();
    if (field == Field::kNone || !content) continue;
    const std::string_view value = content->Value();
    switch (field) {
      case Field::kScrollText:
        config.strScrollText = DecodeUtf8(CutUtf8(value, kMaxScrollTextBytes));
        break;
      case Field::kDownUrl:
        config.strDownUrl = ansi(value);
        break;
      case Field::kVersion:
        config.nVersion = ReadVersion(value);
        break;
      case Field::kNone:
        break;
    }
  }
  return true;
}

void ReadRemoteConfig(CHttpXmlConfig* config, const RemoteConfigPorts& ports, StopSignal* stop) {
  // About 200 KB on this thread's stack, as the buffer is part of the document.
  TiHttpXmlDoc document(*ports.sockets, ports.log);
  const std::string url = ports.encodeAnsi ? ports.encodeAnsi(config->strUrl)
                                           : std::string(config->strUrl.begin(), config->strUrl.end());
  for (int attempt = 0;; ++attempt) {
    if (stop && stop->Requested()) return;
    if (document.LoadHttpXml(url.c_str())) break;
    if (attempt >= kLastRemoteAttempt) return;
    if (stop) {
      if (stop->WaitFor(ports.pauseMs)) return;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(ports.pauseMs));
    }
  }
  if (!ReadRemoteDocument(document, *config, ports.decodeAnsi)) return;
  config->bLoaded.store(1, std::memory_order_release);
}

unsigned RemoteConfigThreadProc(void* job) {
  const std::unique_ptr<RemoteConfigJob> owned(static_cast<RemoteConfigJob*>(job));
  RemoteConfigShare& share = *owned->share;
  try {
    share.record.strUrl = owned->url;
    ReadRemoteConfig(&share.record, owned->ports, &share.stop);
  } catch (...) {
    // Nothing leaves a thread's entry; the record simply stays unread.
  }
  share.MarkFinished();
  if (share.whenFinished) {
    try {
      share.whenFinished();
    } catch (...) {
      // The window then never hears of it; nothing more to do here.
    }
  }
  return 0;
}

bool StartRemoteConfigThread(std::shared_ptr<RemoteConfigShare> share, RemoteConfigPorts ports, std::wstring url) {
  auto job = std::make_unique<RemoteConfigJob>(RemoteConfigJob{std::move(share), std::move(ports), std::move(url)});
  try {
    std::thread(&RemoteConfigThreadProc, job.get()).detach();
  } catch (...) {
    return false;
  }
  static_cast<void>(job.release());  // the thread owns it now
  return true;
}

}  // namespace hidora
