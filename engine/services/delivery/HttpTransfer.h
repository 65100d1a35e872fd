#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/services/delivery/WebRequest.h"

typedef void CURL;
typedef void CURLM;
struct curl_slist;

namespace engine {

struct DeliverySettings;

// One GET of one file into a partial file on the disk, driven by a libcurl multi handle (so it
// never blocks the frame). A partial file left by an earlier attempt is resumed with a Range
// request; a server that answers with the whole file instead starts it afresh.
class HttpTransfer {
 public:
  struct Target {
    std::string url;
    std::filesystem::path file;
    std::int64_t maximumBytes = 0;  // a body that grows past this is cut off as wrong
  };

  // How an attempt ended.
  enum class Outcome {
    Complete,    // the whole body is in the file, flushed to the disk
    Retry,       // a network fault or a server error: try again, resuming what arrived
    RetryFresh,  // the partial file is wrong (too long, not resumable): removed, try again
    Refused,     // the server says the file is not there or not for us: no retry helps
  };

  HttpTransfer(Target target, const DeliverySettings& settings, const std::function<void(WebRequest&)>& hook);
  ~HttpTransfer();
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  // Opens the partial file and joins the multi handle. False, with `error` set, when the file
  // cannot be opened.
  bool Start(CURLM* multi, std::string& error);
  CURL* Handle() const { return _curl; }
  // Called once libcurl reports the transfer done, with its result code.
  Outcome Finish(int result, std::string& error);

  // Bytes of the file in the partial file so far (what was resumed plus what arrived).
  std::int64_t BytesOnDisk() const { return _resumeFrom + _received; }

  // Whether a 206 answer's Content-Range ("bytes FIRST-LAST/SIZE") starts at `offset`, the byte
  // the partial file stops at; anything else would be joined to the file in the wrong place.
  static bool ContinuesFrom(std::string_view contentRange, std::int64_t offset);

 private:
  static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self);
  std::size_t Receive(const char* data, std::size_t bytes);
  bool CloseFile(bool flush);
  // The last answer's header of that name; empty when it has none.
  std::string_view ResponseHeader(const char* name) const;

  Target _target;
  const DeliverySettings& _settings;
  const std::function<void(WebRequest&)>& _hook;
  CURLM* _multi = nullptr;
  CURL* _curl = nullptr;
  curl_slist* _headers = nullptr;
  std::string _range;
  std::FILE* _file = nullptr;
  std::int64_t _resumeFrom = 0;
  std::int64_t _received = 0;
  bool _bodyChecked = false;
  bool _tooLong = false;
  bool _writeFailed = false;
  char _errorText[256] = {};
};

}  // namespace engine
