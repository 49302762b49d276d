/*
 * Redirects standard error into an anonymous in-memory file while the object holds it. Show or
 * destruction restores the real descriptor and replays what was captured, and Discard restores it
 * and drops the capture. If the memory file or the duplication fails, nothing is redirected.
 */
#include "platform/sdl/held_stderr.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>

namespace platform {

HeldStderr::HeldStderr() {
  std::fflush(stderr);
  held_ = memfd_create("vantorix-held-stderr", MFD_CLOEXEC);
  if (held_ < 0) return;  // nowhere to hold it: it is shown as it comes
  saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (saved_ < 0 || dup2(held_, STDERR_FILENO) < 0) {
    if (saved_ >= 0) close(saved_);
    close(held_);
    saved_ = held_ = -1;
  }
}

HeldStderr::~HeldStderr() { Stop(true); }

void HeldStderr::Show() { Stop(true); }

void HeldStderr::Discard() { Stop(false); }

void HeldStderr::Stop(bool show) {
  // saved_ is -1 when holding never began or has already stopped, so repeated calls do nothing.
  if (saved_ < 0) return;
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
  saved_ = -1;
  if (show && lseek(held_, 0, SEEK_SET) == 0) {
    char buffer[4096];
    ssize_t got;
    while ((got = read(held_, buffer, sizeof buffer)) > 0) {
      if (write(STDERR_FILENO, buffer, static_cast<size_t>(got)) < 0) break;
    }
  }
  close(held_);
  held_ = -1;
}

}  // namespace platform
