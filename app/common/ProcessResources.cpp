/*
 * Takes a one-time snapshot from the world and Linux's /proc; an unreadable source leaves zero
 * instead of raising an error.
 */
#include "app/common/ProcessResources.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/World.h"

namespace app {

ProcessResources ProcessResources::Measure(const engine::World& world) {
  ProcessResources resources;
  resources.objects = static_cast<int>(world.Objects().size());
  // The second field of statm is the resident set, in pages.
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  // With 4096-byte pages, 300 resident pages give 300 * 4 = 1200.
  if (statm >> pages >> resident) resources.residentKb = resident * (sysconf(_SC_PAGESIZE) / 1024);
  std::error_code error;
  // The count includes the still open statm stream and this listing's own descriptor.
  for (std::filesystem::directory_iterator entry("/proc/self/fd", error), end; !error && entry != end;
       entry.increment(error)) {
    ++resources.openFiles;
  }
  return resources;
}

}  // namespace app
