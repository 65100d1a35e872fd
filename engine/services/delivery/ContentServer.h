#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace engine {

// Serves a folder of bundles and catalog files over HTTP on the loopback interface, for
// development and tests (any static HTTP server can serve the same folder in production). It
// answers GET for plain file names at the top of the folder, with byte ranges, on a thread of its
// own; the fault modes let tests break transfers on purpose.
class ContentServer {
 public:
  // What goes wrong, for the next `requests` requests (-1: all of them).
  struct Faults {
    std::int64_t dropAfterBytes = -1;  // close the connection after this many bytes of a body
    int delayMilliseconds = 0;         // before answering
    int chunkDelayMilliseconds = 0;    // after each 64 KiB sent: a slow line
    bool corrupt = false;              // one byte of every file sent is flipped
    bool refuse = false;               // every request is answered 503 Service Unavailable
    int requests = -1;
    std::string onlyFile = {};  // when set, requests for other files are served as they are
  };
  // A request as it arrived, for tests to inspect.
  struct Seen {
    std::string path;
    std::string range;
    std::string userAgent;
    std::string cookie;
  };

  explicit ContentServer(std::filesystem::path folder);
  ~ContentServer();
  ContentServer(const ContentServer&) = delete;
  ContentServer& operator=(const ContentServer&) = delete;

  // Listens on 127.0.0.1 at `port` (0: a free one). False when the port cannot be bound.
  bool Start(int port = 0);
  void Stop();
  int Port() const { return _port; }
  // "http://127.0.0.1:PORT/"
  std::string Url() const;

  void SetFaults(const Faults& faults);
  std::vector<Seen> Requests() const;

 private:
  void Serve(const std::string& name, const std::string& range, const std::string& userAgent,
             const std::string& cookie, void* response);
  // The faults for a request of `name`, counting it against their limit.
  Faults TakeFaults(const std::string& name);

  std::filesystem::path _folder;
  std::unique_ptr<httplib::Server> _server;
  std::thread _thread;
  int _port = 0;
  mutable std::mutex _mutex;
  Faults _faults;
  std::vector<Seen> _seen;
};

}  // namespace engine
