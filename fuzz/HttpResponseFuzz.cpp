// Any bytes as the answer of a content server to one download, fed to libcurl through a local
// socket in the scratch folder (no network: libcurl talks to the socket file, never resolves a
// host, and any connection after the first, such as a redirect's, is closed unanswered). The
// first byte of an input picks how much of the file an earlier attempt left, the second the most
// the file may hold; the rest is the response: status line, headers, body, chunked or not, cut
// off anywhere.
//
// Beyond not crashing, the transfer keeps what it promises: the file never grows past its limit
// and holds exactly the bytes it counts; an error page never reaches the file; a completed
// transfer had a 200 or 206 answer, and a 206 one whose range starts where the file stopped,
// keeping what was resumed; a transfer that calls
// for a fresh start leaves no partial file; only a completed transfer reports no problem.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>

#include <curl/curl.h>

#include "engine/services/delivery/DeliverySettings.h"
#include "engine/services/delivery/HttpTransfer.h"
#include "fuzz/ScratchFolder.h"

namespace {

using Outcome = engine::HttpTransfer::Outcome;

// Bigger answers would fill the socket's buffer before the transfer reads any of it.
constexpr std::size_t MaximumResponseBytes = 60000;
constexpr std::size_t ResumeStepBytes = 16;

const fuzz::ScratchFolder& Folder() {
  static const fuzz::ScratchFolder folder;
  return folder;
}

// A listening socket file that answers its first connection with the response and closes the
// ones after it at once.
class Line {
 public:
  Line(const std::filesystem::path& file, const std::uint8_t* response, std::size_t size)
      : _file(file), _response(response), _size(size) {
    std::filesystem::remove(_file);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = _file.string();
    fuzz::Expect(path.size() < sizeof(address.sun_path), "the socket file's path fits");
    path.copy(address.sun_path, path.size());
    _listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    fuzz::Expect(_listening >= 0 && ::bind(_listening, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     ::listen(_listening, 4) == 0,
                 "the socket file listens");
  }
  ~Line() {
    if (_answered >= 0) ::close(_answered);
    ::close(_listening);
  }
  Line(const Line&) = delete;
  Line& operator=(const Line&) = delete;

  int ListeningSocket() const { return _listening; }

  void AnswerWaiting() {
    for (int connection; (connection = ::accept4(_listening, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
      if (_answered >= 0) {
        ::close(connection);
        continue;
      }
      _answered = connection;
      fuzz::Expect(WriteAll(connection, _response, _size) && ::shutdown(connection, SHUT_WR) == 0,
                   "the response fits the socket's buffer");
    }
  }

 private:
  static bool WriteAll(int socket, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
      const ssize_t sent = ::send(socket, data, size, MSG_NOSIGNAL);
      if (sent <= 0) return false;
      data += sent;
      size -= static_cast<std::size_t>(sent);
    }
    return true;
  }

  std::filesystem::path _file;
  const std::uint8_t* _response;
  std::size_t _size;
  int _listening = -1;
  int _answered = -1;  // kept open to the end, so the request can still be sent into it
};

std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The first byte of a Content-Range, read independently of the transfer's own reading; -1 when
// there is none.
long long RangeStart(const std::string& range) {
  long long first = -1;
  char dash = 0;
  return std::sscanf(range.c_str(), "bytes %lld%c", &first, &dash) == 2 && dash == '-' ? first : -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2 || size - 2 > MaximumResponseBytes) return 0;
  static const int curlReady = curl_global_init(CURL_GLOBAL_DEFAULT);
  (void)curlReady;

  const std::string resumed((data[0] % 8) * ResumeStepBytes, 'r');
  const std::int64_t maximumBytes = std::int64_t{64} << (data[1] % 8);
  const std::filesystem::path partial = Folder().Path() / "partial" / "bundle.part";
  Folder().Empty();
  if (!resumed.empty()) {
    Folder().Write("partial/bundle.part", reinterpret_cast<const std::uint8_t*>(resumed.data()), resumed.size());
  }
  const bool resumes = !resumed.empty() && static_cast<std::int64_t>(resumed.size()) < maximumBytes;

  Line line(Folder().Path() / "line", data + 2, size - 2);

  engine::DeliverySettings settings;
  settings.connectTimeoutSeconds = 5.0f;
  settings.stallTimeoutSeconds = 5.0f;
  CURLM* multi = curl_multi_init();
  std::string error;
  Outcome outcome;
  long status = 0;
  std::string range;
  std::int64_t counted = 0;
  {
    const std::function<void(engine::WebRequest&)> noHook;
    engine::HttpTransfer transfer({"http://content.server/bundle", partial, maximumBytes}, settings, noHook);
    fuzz::Expect(transfer.Start(multi, error), "the partial file opens");
    CURL* curl = transfer.Handle();
    curl_easy_setopt(curl, CURLOPT_UNIX_SOCKET_PATH, (Folder().Path() / "line").c_str());
    curl_easy_setopt(curl, CURLOPT_PROXY, "");

    int result = CURLE_OK;
    curl_waitfd incoming{line.ListeningSocket(), CURL_WAIT_POLLIN, 0};
    for (int running = 1; running > 0;) {
      curl_multi_perform(multi, &running);
      line.AnswerWaiting();
      if (running > 0) curl_multi_poll(multi, &incoming, 1, 100, nullptr);
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg == CURLMSG_DONE) result = message->data.result;
    }
    outcome = transfer.Finish(result, error);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_header* header = nullptr;
    if (curl_easy_header(curl, "Content-Range", 0, CURLH_HEADER, -1, &header) == CURLHE_OK) range = header->value;
    counted = transfer.BytesOnDisk();
  }
  curl_multi_cleanup(multi);

  fuzz::Expect(error.empty() == (outcome == Outcome::Complete), "only a completed transfer reports no problem");
  std::error_code missing;
  const bool onDisk = std::filesystem::exists(partial, missing);
  if (outcome == Outcome::RetryFresh) {
    fuzz::Expect(!onDisk, "a fresh start leaves no partial file");
    return 0;
  }
  const std::string text = FileText(partial);
  fuzz::Expect(static_cast<std::int64_t>(text.size()) <= maximumBytes, "the file never grows past its limit");
  fuzz::Expect(static_cast<std::int64_t>(text.size()) == counted, "the file holds exactly the bytes counted");
  if (status >= 300) {
    fuzz::Expect(text == (resumes ? resumed : std::string()), "an error page never reaches the file");
  }
  if (outcome == Outcome::Complete) {
    fuzz::Expect(status == 200 || status == 206, "a completed transfer had a 200 or 206 answer");
    if (status == 206) {
      const std::size_t kept = resumes ? resumed.size() : 0;
      fuzz::Expect(RangeStart(range) == static_cast<long long>(kept), "a 206 answer continues where the file stopped");
      fuzz::Expect(text.compare(0, kept, resumed, 0, kept) == 0, "a 206 answer adds to what was resumed");
    }
  }
  return 0;
}
