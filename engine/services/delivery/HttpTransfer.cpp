/*
 * Downloads one URL into a partial file through a libcurl multi handle. Start opens the file,
 * takes its length as the resume offset and joins the multi handle; libcurl then delivers the body
 * through Write to Receive, which appends it and raises flags when it must stop. Finish closes the
 * file and turns those flags, the HTTP status and libcurl's result into an outcome. It needs a
 * Start that succeeded, because it queries the handle made there.
 */
#include "engine/services/delivery/HttpTransfer.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <system_error>

#include <curl/curl.h>

#include "engine/services/delivery/DeliverySettings.h"

namespace engine {

namespace {

constexpr long PartialContent = 206;

}  // namespace

// The settings and the hook are kept by reference, so both must outlive the transfer.
HttpTransfer::HttpTransfer(Target target, const DeliverySettings& settings, const std::function<void(WebRequest&)>& hook)
    : _target(std::move(target)), _settings(settings), _hook(hook) {}

HttpTransfer::~HttpTransfer() {
  if (_curl) {
    // An easy handle must leave its multi handle before it is cleaned up. The header list goes
    // after that, since libcurl uses it without copying.
    if (_multi) curl_multi_remove_handle(_multi, _curl);
    curl_easy_cleanup(_curl);
  }
  curl_slist_free_all(_headers);
  CloseFile(false);
}

bool HttpTransfer::Start(CURLM* multi, std::string& error) {
  std::error_code fail;
  std::filesystem::create_directories(_target.file.parent_path(), fail);
  // Append mode keeps the bytes of an earlier attempt, and writes land at the file's end even
  // after it has been truncated.
  _file = std::fopen(_target.file.c_str(), "ab");
  if (!_file) {
    error = "cannot write " + _target.file.string() + ": " + std::error_code(errno, std::generic_category()).message();
    return false;
  }
  _resumeFrom = static_cast<std::int64_t>(std::ftell(_file));
  // A file of exactly the maximum is emptied too, as no byte would be left to ask for. With a
  // maximum of 1000, 999 bytes resume and 1000 start again.
  if (_resumeFrom >= _target.maximumBytes) {
    // Longer than the file can be: what is there is wrong, not a head start.
    if (ftruncate(fileno(_file), 0) != 0) {
      error = "cannot empty " + _target.file.string();
      return false;
    }
    _resumeFrom = 0;
  }

  WebRequest request{_target.url, {}};
  // The hook runs before anything is copied to libcurl, so its changes to the URL and the headers
  // both take effect.
  if (_hook) _hook(request);
  for (const auto& [name, value] : request.headers) {
    _headers = curl_slist_append(_headers, (name + ": " + value).c_str());
  }

  _curl = curl_easy_init();
  curl_easy_setopt(_curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(_curl, CURLOPT_HTTPHEADER, _headers);
  curl_easy_setopt(_curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(_curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(_curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(_curl, CURLOPT_MAXREDIRS, 5L);
  // The loopback never goes through a proxy taken from the environment.
  curl_easy_setopt(_curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
  curl_easy_setopt(_curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(_curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(_settings.connectTimeoutSeconds * 1000.0f));
  curl_easy_setopt(_curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  // Rounded to whole seconds: 15.0 gives 15, while 0.2 would give 0, which turns the stall check
  // off, hence the minimum of 1.
  curl_easy_setopt(_curl, CURLOPT_LOW_SPEED_TIME, std::max(1L, static_cast<long>(_settings.stallTimeoutSeconds + 0.5f)));
  curl_easy_setopt(_curl, CURLOPT_ERRORBUFFER, _errorText);
  curl_easy_setopt(_curl, CURLOPT_WRITEFUNCTION, &HttpTransfer::Write);
  curl_easy_setopt(_curl, CURLOPT_WRITEDATA, this);
  // Lets whoever drives the multi handle get from a finished easy handle back to this object.
  curl_easy_setopt(_curl, CURLOPT_PRIVATE, this);
  // A plain Range header rather than libcurl's resume option, which fails outright when a static
  // server ignores ranges; such an answer restarts the file instead (Receive).
  if (_resumeFrom > 0) {
    _range = std::to_string(_resumeFrom) + "-";
    curl_easy_setopt(_curl, CURLOPT_RANGE, _range.c_str());
  }
  _multi = multi;
  curl_multi_add_handle(_multi, _curl);
  return true;
}

std::size_t HttpTransfer::Write(char* data, std::size_t size, std::size_t count, void* self) {
  return static_cast<HttpTransfer*>(self)->Receive(data, size * count);
}

std::size_t HttpTransfer::Receive(const char* data, std::size_t bytes) {
  long status = 0;
  curl_easy_getinfo(_curl, CURLINFO_RESPONSE_CODE, &status);
  // The body is reported as consumed so the transfer ends normally and Finish can judge the
  // status; returning 0 would abort it as a write error.
  if (status >= 300) return bytes;  // an error page is not the file
  if (!_bodyChecked) {
    _bodyChecked = true;
    // Asked for the rest, given the whole file: start the file again.
    if (_resumeFrom > 0 && status != PartialContent) {
      if (ftruncate(fileno(_file), 0) != 0 || std::fseek(_file, 0, SEEK_SET) != 0) {
        _writeFailed = true;
        return 0;
      }
      _resumeFrom = 0;
    }
  }
  // Checked before writing, so the file never grows past the limit. With a maximum of 1000 and 900
  // on disk, a chunk of 100 fits and one of 101 stops the transfer.
  if (BytesOnDisk() + static_cast<std::int64_t>(bytes) > _target.maximumBytes) {
    _tooLong = true;
    return 0;
  }
  if (std::fwrite(data, 1, bytes, _file) != bytes) {
    _writeFailed = true;
    return 0;
  }
  _received += static_cast<std::int64_t>(bytes);
  return bytes;
}

bool HttpTransfer::ContinuesFrom(std::string_view contentRange, std::int64_t offset) {
  constexpr std::string_view Unit = "bytes ";
  if (!contentRange.starts_with(Unit)) return false;
  contentRange.remove_prefix(Unit.size());
  std::int64_t first = -1;
  const char* end = contentRange.data() + contentRange.size();
  const auto [next, error] = std::from_chars(contentRange.data(), end, first);
  return error == std::errc() && next != end && *next == '-' && first == offset;
}

std::string_view HttpTransfer::ResponseHeader(const char* name) const {
  curl_header* header = nullptr;
  // The -1 picks the last request, so after redirects the final answer's header is read. The text
  // belongs to libcurl; copy it to keep it past later calls on the handle.
  if (curl_easy_header(_curl, name, 0, CURLH_HEADER, -1, &header) != CURLHE_OK) return {};
  return header->value;
}

bool HttpTransfer::CloseFile(bool flush) {
  if (!_file) return true;
  bool good = std::fflush(_file) == 0;
  // fsync only covers what has left the stdio buffer, so the fflush must come first.
  if (flush) good = good && fsync(fileno(_file)) == 0;
  // fclose stands first in the condition so the file is closed even after a failed flush. Clearing
  // the pointer then makes a second call harmless.
  good = std::fclose(_file) == 0 && good;
  _file = nullptr;
  return good;
}

HttpTransfer::Outcome HttpTransfer::Finish(int result, std::string& error) {
  long status = 0;
  curl_easy_getinfo(_curl, CURLINFO_RESPONSE_CODE, &status);
  const bool written = CloseFile(true) && !_writeFailed;
  const auto removePartial = [&] {
    std::error_code ignored;
    std::filesystem::remove(_target.file, ignored);
  };
  // Tested before the result code: stopping in Receive also makes libcurl report a write error,
  // which would otherwise lead to resuming an overlong file.
  if (_tooLong) {
    error = "the server sent more than " + std::to_string(_target.maximumBytes) + " bytes";
    removePartial();
    return Outcome::RetryFresh;
  }
  if (!written) {
    error = "cannot write " + _target.file.string();
    return Outcome::Retry;
  }
  // Bytes from another place than the partial file stops at spoil it, whole or cut short.
  if (status == PartialContent && !ContinuesFrom(ResponseHeader("Content-Range"), _resumeFrom)) {
    error = "the server sent a part that does not continue the " + std::to_string(_resumeFrom) +
            " bytes on the disk (Content-Range \"" + std::string(ResponseHeader("Content-Range")) + "\")";
    removePartial();
    return Outcome::RetryFresh;
  }
  if (result != CURLE_OK) {
    const char* detail = _errorText[0] ? _errorText : curl_easy_strerror(static_cast<CURLcode>(result));
    error = std::string(curl_easy_strerror(static_cast<CURLcode>(result))) + " (" + detail + ")";
    return Outcome::Retry;
  }
  if (status == 200 || status == PartialContent) return Outcome::Complete;
  error = "HTTP status " + std::to_string(status);
  // The server cannot serve the range asked for. With the partial file gone, the next attempt
  // starts at 0 and sends no Range header.
  if (status == 416) {
    removePartial();
    return Outcome::RetryFresh;
  }
  // Server trouble and throttling pass; a missing or forbidden file stays so.
  return status >= 500 || status == 408 || status == 429 ? Outcome::Retry : Outcome::Refused;
}

}  // namespace engine
