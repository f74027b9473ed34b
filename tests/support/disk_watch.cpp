/*
 * Defines open, pwrite64, fsync, rename and their like in place of the C library's, so that calls
 * from the whole program, SQLite's included, land here first. Each one tells the living DiskWatch
 * or PowerCut, then reaches the kernel through syscall, since calling the library function by name
 * would come back to itself. The static functions find the watch through `watching`, which is null
 * while no test watches. One mutex guards that pointer and the watch's changing state, and it is
 * not recursive, so nothing that comes back here may run under it.
 */
#include "support/disk_watch.h"

#include "support/power_cut.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdarg>

namespace engine {
namespace {

std::string PathOf(int descriptor) {
  char path[512] = {};
  // readlink adds no terminating zero; the zeroed buffer and the byte held back supply it.
  if (readlink(fmt::format("/proc/self/fd/{}", descriptor).c_str(), path, sizeof path - 1) < 0) return {};
  return path;
}

std::string ReadWhole(const char* path) {
  std::string bytes;
  // Past the watch, whose lock the caller holds.
  const int descriptor = int(syscall(SYS_openat, AT_FDCWD, path, O_RDONLY | O_CLOEXEC));
  if (descriptor < 0) return bytes;
  char block[4096];
  for (ssize_t count; (count = read(descriptor, block, sizeof block)) > 0;) bytes.append(block, count);
  close(descriptor);
  return bytes;
}

}  // namespace

DiskWatch::DiskWatch(std::function<bool(std::string_view path)> watched) : watched(std::move(watched)) {
  const std::lock_guard lock(mutex);
  watching = this;
}

DiskWatch::~DiskWatch() {
  // Frees a held sync before the pointer goes. Release takes the mutex itself, so it must come
  // before the lock below.
  Release();
  const std::lock_guard lock(mutex);
  watching = nullptr;
}

void DiskWatch::TellCopies(int pipe) {
  const std::lock_guard lock(mutex);
  copiesPipe = pipe;
}

void DiskWatch::Hold() {
  const std::lock_guard lock(mutex);
  held = true;
}

void DiskWatch::Release() {
  {
    const std::lock_guard lock(mutex);
    held = false;
  }
  released.notify_all();
}

void DiskWatch::WhenOpening(std::function<void(std::string_view path)> opening) {
  const std::lock_guard lock(mutex);
  this->opening = std::move(opening);
}

std::vector<DiskWatch::Event> DiskWatch::Events() {
  const std::lock_guard lock(mutex);
  return events;
}

bool DiskWatch::IsSaveFile(std::string_view path) {
  return path.ends_with("/preferences.db") || path.ends_with("/preferences.db-wal");
}

void DiskWatch::Write(int descriptor) {
  const std::lock_guard lock(mutex);
  if (watching) watching->Add(Event::Write, PathOf(descriptor));
}

// Locks twice and leaves the mutex free during the sync itself, so other threads can go on writing
// and being recorded. The start is recorded before any wait, which lets a test see a held sync in
// Events.
int DiskWatch::Sync(int descriptor, bool dataOnly) {
  int sync = 0;
  std::string path;
  {
    std::unique_lock lock(mutex);
    if (watching) {
      path = PathOf(descriptor);
      sync = watching->Add(Event::SyncStart, path);
      // The frames' thread never waits, as a test that calls Release from it would then block
      // itself.
      if (std::this_thread::get_id() != watching->framesThread) {
        released.wait(lock, [] { return !watching || !watching->held; });
      }
    }
  }
  const int result = int(syscall(dataOnly ? SYS_fdatasync : SYS_fsync, descriptor));
  const std::lock_guard lock(mutex);
  // The watch may have gone during the sync, so it is looked up again. A `sync` of 0 means that no
  // start was recorded.
  if (watching && sync) watching->Add(Event::SyncEnd, path, sync);
  return result;
}

int DiskWatch::Rename(const char* from, const char* to) {
  {
    const std::lock_guard lock(mutex);
    if (watching && watching->watched(to)) {
      watching->Add(Event::Rename, to);
      watching->events.back().from = from;
      // Read before the rename, after which `from` no longer names the file. The check of `to`
      // above makes Add append, so back() is this event.
      watching->events.back().bytes = ReadWhole(from);
    }
  }
  return int(syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0));
}

void DiskWatch::Open(const char* path) {
  std::function<void(std::string_view)> opening;
  {
    const std::lock_guard lock(mutex);
    if (!watching || std::this_thread::get_id() != watching->framesThread || !watching->watched(path)) return;
    // Copied so that it can be called with the mutex free: the callback may itself write, rename
    // or open. Opening a watched file from it calls it again.
    opening = watching->opening;
  }
  if (opening) opening(path);
}

// The caller must hold the mutex. Returns 0 for a path that is not watched. The first SyncStart
// raises `syncs` from 0 to 1 and returns 1, which Sync hands back with the SyncEnd to pair the
// two.
int DiskWatch::Add(Event::Kind kind, std::string path, int sync) {
  if (path.empty() || !watched(path)) return 0;
  const File file = path.ends_with("/preferences.db")       ? File::Save
                    : path.ends_with("/preferences.db-wal") ? File::Log
                                                            : File::Other;
  if (kind == Event::SyncStart) sync = ++syncs;
  if (copiesPipe >= 0 && file == File::Save && (kind == Event::Write || kind == Event::SyncStart)) {
    // Only a copy of the log writes the save file, and the disk takes the file once the copy is over.
    const int mark = kind == Event::Write ? kCopying : kCopied;
    if (write(copiesPipe, &mark, sizeof mark) < 0) _exit(1);
  }
  events.push_back({kind, file, std::this_thread::get_id() == framesThread, sync, std::move(path)});
  return sync;
}

}  // namespace engine

// Every open, write at an offset, sync, truncation, removal and rename of the program passes the watches
// first.
extern "C" int fdatasync(int descriptor) {
  return engine::PowerCut::Sync(descriptor,
                                [](int descriptor) { return engine::DiskWatch::Sync(descriptor, true); });
}

extern "C" int fsync(int descriptor) { return engine::DiskWatch::Sync(descriptor, false); }

extern "C" ssize_t pwrite64(int descriptor, const void* bytes, size_t count, off64_t offset) {
  engine::DiskWatch::Write(descriptor);
  const ssize_t written = syscall(SYS_pwrite64, descriptor, bytes, count, offset);
  // Only what reached the file counts: if 4096 bytes were asked for and 1000 written, PowerCut
  // gets 1000.
  if (written > 0) engine::PowerCut::Write(descriptor, bytes, size_t(written), offset);
  return written;
}

extern "C" int ftruncate64(int descriptor, off64_t size) {
  const int result = int(syscall(SYS_ftruncate, descriptor, size));
  if (result == 0) engine::PowerCut::Truncate(descriptor, size);
  return result;
}

extern "C" int unlink(const char* path) {
  const int result = int(syscall(SYS_unlink, path));
  if (result == 0) engine::PowerCut::Remove(path);
  return result;
}

extern "C" int rename(const char* from, const char* to) { return engine::DiskWatch::Rename(from, to); }

namespace {

int OpenWatched(const char* path, int flags, va_list more) {
  // A mode is passed only when a file may be created; reading one otherwise is undefined.
  // O_TMPFILE shares bits with O_DIRECTORY, so all of its bits are compared.
  const mode_t mode = flags & O_CREAT || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(more, mode_t) : 0;
  engine::DiskWatch::Open(path);
  return int(syscall(SYS_openat, AT_FDCWD, path, flags, mode));
}

}  // namespace

extern "C" int open(const char* path, int flags, ...) {
  va_list more;
  va_start(more, flags);
  const int descriptor = OpenWatched(path, flags, more);
  va_end(more);
  return descriptor;
}

extern "C" int open64(const char* path, int flags, ...) {
  va_list more;
  va_start(more, flags);
  const int descriptor = OpenWatched(path, flags, more);
  va_end(more);
  return descriptor;
}
