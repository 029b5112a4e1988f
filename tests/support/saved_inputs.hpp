#pragma once

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <string>
#include <string_view>
#include <unistd.h>

// When TREETOOLS_SAVE_INPUTS names a directory, saves `input` there as a file
// named by its hash, once for each distinct input, so that the built
// programs can be run on every input the tests run in process (under a
// memory sanitizer, for instance). Otherwise does nothing.
inline void saveinput(std::string_view input) {
  static const char *const directory = std::getenv("TREETOOLS_SAVE_INPUTS");
  if (directory == nullptr) {
    return;
  }
  char name[32];
  std::snprintf(name, sizeof name, "/%016zx", std::hash<std::string_view>{}(input));
  const int fd = ::open((directory + std::string(name)).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) {
    return; // saved already
  }
  for (std::size_t done = 0; done < input.size();) {
    const ssize_t put = ::write(fd, input.data() + done, input.size() - done);
    if (put <= 0) {
      break;
    }
    done += static_cast<std::size_t>(put);
  }
  ::close(fd);
}
