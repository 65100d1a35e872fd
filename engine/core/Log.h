#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine's log: one process-wide channel. Messages go to the console unless a sink (a test's
// LogCapture, a front end's console) takes them.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Write(LogLevel level, std::string_view message);

  template <class... Parts>
  static void Info(const Parts&... parts) { Write(LogLevel::Info, Join(parts...)); }
  template <class... Parts>
  static void Warning(const Parts&... parts) { Write(LogLevel::Warning, Join(parts...)); }
  template <class... Parts>
  static void Error(const Parts&... parts) { Write(LogLevel::Error, Join(parts...)); }

  // Replaces the current sink and returns the previous one; an empty sink means the console.
  static Sink SetSink(Sink sink);

 private:
  template <class... Parts>
  static std::string Join(const Parts&... parts) {
    if constexpr (sizeof...(Parts) == 1 && (std::is_convertible_v<Parts, std::string_view> && ...)) {
      return std::string(std::string_view(parts...));
    } else {
      std::ostringstream out;
      (out << ... << parts);
      return out.str();
    }
  }
};

struct LogLine {
  LogLevel level;
  std::string message;
};

// Collects every log line written while it exists (and keeps them off the console).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return _lines; }
  bool Contains(std::string_view fragment) const;
  int Count(std::string_view fragment) const;
  void Clear() { _lines.clear(); }

 private:
  std::vector<LogLine> _lines;
  Log::Sink _previous;
};

}  // namespace engine
