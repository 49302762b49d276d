// SPDX-License-Identifier: GPL-2.0-or-later
// Tests of file protection must run as an ordinary user: root passes every
// access test, and CI runs the tests as root. When the tests run as root, a
// child process becomes "nobody" for the part that must be refused, and the
// folders it works in are handed to that user first.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

struct OrdinaryUser {
  uid_t uid;
  gid_t gid;
};

// Who a test runs as when it must not be root: the tests' own user, or nobody.
inline OrdinaryUser TheOrdinaryUser() {
  if (geteuid() != 0) return {geteuid(), getegid()};
  if (const passwd* user = getpwnam("nobody")) return {user->pw_uid, user->pw_gid};
  return {65534, 65534};
}

// Makes a path and everything below it the ordinary user's, to read, write
// and protect as an owner does.
inline void HandToOrdinaryUser(const std::filesystem::path& path) {
  if (geteuid() != 0) return;
  const OrdinaryUser user = TheOrdinaryUser();
  if (lchown(path.c_str(), user.uid, user.gid) != 0) std::perror(path.c_str());
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(path))) return;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
    if (lchown(entry.path().c_str(), user.uid, user.gid) != 0) std::perror(entry.path().c_str());
  }
}

// In a child process (a death test's, or before exec): drops root for good.
// A child that cannot ends with 97, which no test expects.
inline void BecomeOrdinaryUser(const OrdinaryUser& user) {
  if (geteuid() != 0) return;
  if (setgroups(0, nullptr) != 0 || setgid(user.gid) != 0 || setuid(user.uid) != 0 || geteuid() == 0) {
    std::fputs("cannot become an ordinary user\n", stderr);
    std::_Exit(97);
  }
}

inline void BecomeOrdinaryUser() { BecomeOrdinaryUser(TheOrdinaryUser()); }
