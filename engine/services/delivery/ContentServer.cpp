/*
 * Answers GET requests for the files of one folder over loopback HTTP and can spoil its answers on
 * demand. Start binds the port, runs httplib's loop on a thread and waits for that loop to run;
 * Stop ends it and joins the thread. Serve records a request, takes the faults that apply to it
 * and hands the file over in chunks. It runs on httplib's threads, so the faults and the record
 * are guarded by one mutex.
 */
#include "engine/services/delivery/ContentServer.h"

#include <charconv>
#include <chrono>
#include <string_view>

#include <httplib.h>

#include "engine/content/JsonFile.h"
#include "engine/services/delivery/DeliveryNames.h"

namespace engine {

namespace {

constexpr std::size_t ChunkBytes = 64 * 1024;

// Whether a Range header ("bytes=FIRST-...") asks for bytes from FIRST on where the file has none.
bool StartsPastTheEnd(std::string_view range, std::size_t size) {
  constexpr std::string_view Unit = "bytes=";
  if (!range.starts_with(Unit)) return false;
  range.remove_prefix(Unit.size());
  std::size_t first = 0;
  // For a file of 400 bytes, "bytes=500-" reads 500, stops at the dash and is past the end.
  // "bytes=-200", the last 200 bytes, has no first number, so parsing fails and the answer is
  // false.
  const auto [next, error] = std::from_chars(range.data(), range.data() + range.size(), first);
  return error == std::errc() && next != range.data() + range.size() && *next == '-' && first >= size;
}

}  // namespace

ContentServer::ContentServer(std::filesystem::path folder)
    : _folder(std::move(folder)), _server(std::make_unique<httplib::Server>()) {
  _server->Get(R"(/([^/]+))", [this](const httplib::Request& request, httplib::Response& response) {
    Serve(request.matches[1], request.get_header_value("Range"), request.get_header_value("User-Agent"),
          request.get_header_value("Cookie"), &response);
  });
}

ContentServer::~ContentServer() { Stop(); }

bool ContentServer::Start(int port) {
  if (port == 0) {
    _port = _server->bind_to_any_port("127.0.0.1");
  } else {
    _port = _server->bind_to_port("127.0.0.1", port) ? port : -1;
  }
  if (_port <= 0) return false;
  _thread = std::thread([this] { _server->listen_after_bind(); });
  // A stop asked for before the listening loop runs would go unheard and the join would hang.
  for (int wait = 0; wait < 5000 && !_server->is_running(); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (_server->is_running()) return true;
  _server->stop();
  _thread.join();
  return false;
}

void ContentServer::Stop() {
  // Makes a second Stop, or one without a successful Start, do nothing; the destructor relies on
  // this.
  if (!_thread.joinable()) return;
  _server->stop();
  _thread.join();
}

std::string ContentServer::Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

void ContentServer::SetFaults(const Faults& faults) {
  const std::lock_guard lock(_mutex);
  _faults = faults;
}

std::vector<ContentServer::Seen> ContentServer::Requests() const {
  const std::lock_guard lock(_mutex);
  return _seen;
}

ContentServer::Faults ContentServer::TakeFaults(const std::string& name) {
  const std::lock_guard lock(_mutex);
  if (_faults.requests == 0 || (!_faults.onlyFile.empty() && _faults.onlyFile != name)) return Faults{};
  // A limit of 2 spoils the next two matching requests, then stays at 0 and spoils none. A
  // negative limit is not counted down, and requests for other files do not use it up.
  if (_faults.requests > 0) --_faults.requests;
  return _faults;
}

void ContentServer::Serve(const std::string& name, const std::string& range, const std::string& userAgent,
                          const std::string& cookie, void* answer) {
  httplib::Response& response = *static_cast<httplib::Response*>(answer);
  {
    const std::lock_guard lock(_mutex);
    _seen.push_back({name, range, userAgent, cookie});
  }
  const Faults faults = TakeFaults(name);
  if (faults.delayMilliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(faults.delayMilliseconds));
  if (faults.refuse) {
    response.status = 503;
    return;
  }
  // Shared with the content provider, which httplib calls after Serve has returned.
  auto bytes = std::make_shared<std::string>();
  std::string problem;
  if (!DeliveryNames::IsBundleName(name) ||
      JsonFile::Probe(_folder / name, problem) != JsonFile::Presence::File || !JsonFile::ReadText(_folder / name, *bytes)) {
    response.status = 404;
    return;
  }
  // Changes the middle byte but not the length, so a size check still passes and the digest is
  // what tells.
  if (faults.corrupt && !bytes->empty()) (*bytes)[bytes->size() / 2] ^= 0x5A;
  // httplib would answer such a range with a 206 of a negative length.
  if (StartsPastTheEnd(range, bytes->size())) {
    response.status = 416;
    response.set_header("Content-Range", "bytes */" + std::to_string(bytes->size()));
    return;
  }
  // httplib cuts the requested range out of what the provider offers; the drop counts bytes sent.
  auto sent = std::make_shared<std::int64_t>(0);
  response.set_content_provider(
      bytes->size(), "application/octet-stream",
      [bytes, sent, drop = faults.dropAfterBytes, pause = faults.chunkDelayMilliseconds](
          std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        if (pause > 0 && *sent > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pause));
        std::size_t chunk = std::min<std::size_t>(length, ChunkBytes);
        if (drop >= 0) {
          if (*sent >= drop) return false;
          // With a drop after 100000 bytes, a longer body goes out as 65536 and then 34464 bytes;
          // the next call returns false, which makes httplib break off the answer.
          chunk = std::min<std::size_t>(chunk, static_cast<std::size_t>(drop - *sent));
        }
        *sent += static_cast<std::int64_t>(chunk);
        return sink.write(bytes->data() + offset, chunk);
      });
}

}  // namespace engine
