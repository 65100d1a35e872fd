/*
 * Sends each message to the installed sink, or to the console when the sink is empty. LogCapture
 * installs a sink that stores copies of the lines and puts the previous one back when destroyed.
 * Nested captures must therefore end in reverse order of creation.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

void WriteToConsole(LogLevel level, std::string_view message) {
  switch (level) {
    case LogLevel::Info:
      // The precision bounds the print, since a string_view need not end in a null character.
      std::fprintf(stdout, "%.*s\n", static_cast<int>(message.size()), message.data());
      break;
    case LogLevel::Warning:
      std::fprintf(stderr, "warning: %.*s\n", static_cast<int>(message.size()), message.data());
      break;
    case LogLevel::Error:
      std::fprintf(stderr, "error: %.*s\n", static_cast<int>(message.size()), message.data());
      break;
  }
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  if (const Sink& sink = CurrentSink()) {
    sink(level, message);
  } else {
    WriteToConsole(level, message);
  }
}

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

LogCapture::LogCapture() {
  _previous = Log::SetSink([this](LogLevel level, std::string_view message) {
    _lines.push_back(LogLine{level, std::string(message)});
  });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(_previous)); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

// Counts lines, not occurrences: a line holding the fragment twice adds one, and an empty fragment
// matches every line.
int LogCapture::Count(std::string_view fragment) const {
  int count = 0;
  for (const LogLine& line : _lines) {
    if (line.message.find(fragment) != std::string::npos) ++count;
  }
  return count;
}

}  // namespace engine
