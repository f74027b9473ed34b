#include "engine/io/files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/text.h"
#include "engine/scene/frame.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

bool Fail(std::string* error, std::error_code code = {errno, std::generic_category()}) {
  if (error) *error = code.message();
  return false;
}

class OpenFile {
 public:
  OpenFile(const std::string& path, int flags) : descriptor(open(path.c_str(), flags | O_CLOEXEC, 0666)) {}
  /// Takes an open descriptor, or -1.
  explicit OpenFile(int descriptor) : descriptor(descriptor) {}
  OpenFile(const OpenFile&) = delete;
  ~OpenFile() {
    if (descriptor >= 0) close(descriptor);
  }

  bool Write(std::string_view bytes) const {
    if (descriptor < 0) return false;
    while (!bytes.empty()) {
      const ssize_t written = write(descriptor, bytes.data(), bytes.size());
      if (written < 0 && errno != EINTR) return false;
      if (written > 0) bytes.remove_prefix(written);
    }
    return true;
  }

  /// Up to `most` bytes.
  bool ReadAll(std::string& bytes, size_t most = SIZE_MAX) const {
    if (descriptor < 0) return false;
    for (char block[1 << 16]; bytes.size() < most;) {
      const ssize_t count = read(descriptor, block, std::min(sizeof block, most - bytes.size()));
      if (count == 0) return true;
      if (count < 0 && errno != EINTR) return false;
      if (count > 0) bytes.append(block, count);
    }
    return true;
  }

  bool Sync() const { return fsync(descriptor) == 0; }

 private:
  int descriptor;
};

/// About when this run began.
const fs::file_time_type kStarted = fs::file_time_type::clock::now();

bool CreateFolderOf(const std::string& path, std::string* error) {
  if (path.empty()) return Fail(error, std::make_error_code(std::errc::invalid_argument));
  const fs::path folder = fs::path(path).parent_path();
  return folder.empty() || CreateFolders(folder, error);
}

/// What can be told of a path without waiting for the disk: that it names no folder, and nothing else that
/// a file put in its place would replace, such as a device or a pipe.
bool CanBeFile(const std::string& path, std::string* error) {
  if (path.empty()) return Fail(error, std::make_error_code(std::errc::invalid_argument));
  if (FolderExists(path)) return Fail(error, std::make_error_code(std::errc::is_a_directory));
  struct stat status {};
  if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    if (error) *error = "it is a device or a pipe, not a regular file";
    return false;
  }
  return true;
}

/// Writes, syncs and renames, waiting for the disk.
bool WriteNow(const std::string& path, std::string_view bytes, std::string* error) {
  if (!CanBeFile(path, error) || !CreateFolderOf(path, error)) return false;
  const std::string draft = path + ".draft";
  const OpenFile file(draft, O_WRONLY | O_CREAT | O_TRUNC);
  if (file.Write(bytes) && file.Sync() && std::rename(draft.c_str(), path.c_str()) == 0) return true;
  Fail(error);
  unlink(draft.c_str());
  return false;
}

/// What a path holds for this process while the disk has yet to take what was asked of it.
struct Awaited {
  bool exists = true;
  /// The names that the file passes through on the way to the path, in order: its draft, and the paths that
  /// it is renamed to. At any moment it lies under one of them.
  std::vector<std::string> places;
};

/// One thing asked of the disk.
struct Job {
  /// Finish syncs a written draft and then puts it at the path; Drop removes one that a later draft of the
  /// same path has made needless.
  enum class Kind { Finish, Drop, Rename, Remove } kind;
  /// The path finished, removed or renamed to.
  std::string path;
  /// The draft, or the file renamed.
  std::string from;
  int descriptor = -1;
};

/// Takes the disk's waits off the thread that asks: one thread of its own does each job in the order asked,
/// so that writes to one path land in that order. Until the disk has done every job that touches a path,
/// `awaited` holds what the path holds for this process.
class Writer {
 public:
  /// Never freed: files may be written while statics are being destroyed.
  static Writer& Get() {
    static Writer* const writer = instance = new Writer;
    return *writer;
  }
  /// Null until something asks for the writer.
  static inline Writer* instance = nullptr;

  std::optional<Awaited> Find(const std::string& path) {
    const std::lock_guard lock(mutex);
    const auto found = awaited.find(path);
    if (found == awaited.end()) return std::nullopt;
    return found->second.view;
  }

  /// For a path that waits for the disk, tries `found` on each place where its file may lie, in order, while
  /// the last failed with ENOENT, and gives whether one was found. Under the lock, so that no job after the
  /// one under way can put another file at a place that the file has left. Nothing for any other path.
  std::optional<bool> AtPlaces(const std::string& path, const auto& found) {
    const std::lock_guard lock(mutex);
    const auto at = awaited.find(path);
    if (at == awaited.end()) return std::nullopt;
    errno = ENOENT;
    if (!at->second.view.exists) return false;
    for (const std::string& place : at->second.view.places) {
      if (found(place)) return true;
      if (errno != ENOENT) break;
    }
    return false;
  }

  /// Whether a file that the disk has yet to take lies under the folder.
  bool AnyUnder(const std::string& folder) {
    const std::string prefix = folder.ends_with('/') ? folder : folder + '/';
    const std::lock_guard lock(mutex);
    for (auto at = awaited.lower_bound(prefix); at != awaited.end() && at->first.starts_with(prefix); ++at) {
      if (at->second.view.exists) return true;
    }
    return false;
  }

  /// The paths that wait for the disk, with whether each holds a file for this process, and the drafts
  /// that are yet to be put in place or removed.
  std::pair<std::map<std::string, bool>, std::set<std::string>> Awaiting() {
    std::pair<std::map<std::string, bool>, std::set<std::string>> found;
    const std::lock_guard lock(mutex);
    for (const auto& [path, state] : awaited) found.first.emplace(path, state.view.exists);
    for (const Job& job : jobs) {
      if (job.kind == Job::Kind::Finish || job.kind == Job::Kind::Drop) found.second.insert(job.from);
    }
    if (current && (current->kind == Job::Kind::Finish || current->kind == Job::Kind::Drop))
      found.second.insert(current->from);
    return found;
  }

  /// Takes the draft's descriptor.
  void Finish(int descriptor, const std::string& draft, const std::string& path) {
    const std::lock_guard lock(mutex);
    // A draft that waits for its turn, with nothing after it on that path, need never reach the disk.
    for (auto job = jobs.rbegin(); job != jobs.rend(); ++job) {
      if (job->path != path && job->from != path) continue;
      if (job->kind == Job::Kind::Finish) job->kind = Job::Kind::Drop;
      break;
    }
    Enqueue({.kind = Job::Kind::Finish, .path = path, .from = draft, .descriptor = descriptor},
            {.places = {draft, path}});
  }

  /// Nothing when neither path waits for the disk, and the caller renames at once. As a rename, it needs the
  /// folder of `to`, and a file at `from` when the disk is done with it.
  std::optional<bool> Rename(const std::string& from, const std::string& to, bool folderExists,
                             bool fileOnDisk) {
    const std::lock_guard lock(mutex);
    const auto source = awaited.find(from);
    if (source == awaited.end() && !awaited.contains(to)) return std::nullopt;
    Awaited moved =
        source != awaited.end() ? source->second.view : Awaited{.exists = fileOnDisk, .places = {from}};
    if (!moved.exists || !folderExists) return false;
    moved.places.push_back(to);
    Enqueue({.kind = Job::Kind::Rename, .path = to, .from = from}, std::move(moved));
    awaited[from].view = {.exists = false};
    return true;
  }

  /// Nothing when the path does not wait for the disk, and the caller removes it at once.
  std::optional<bool> Remove(const std::string& path) {
    const std::lock_guard lock(mutex);
    const auto found = awaited.find(path);
    if (found == awaited.end()) return std::nullopt;
    const bool existed = found->second.view.exists;
    if (existed) Enqueue({.kind = Job::Kind::Remove, .path = path}, {.exists = false});
    return existed;
  }

  void WaitFor(const std::string& path) {
    std::unique_lock lock(mutex);
    Wait(lock, [&] { return !awaited.contains(path); });
  }

  void WaitForAll() {
    std::unique_lock lock(mutex);
    Wait(lock, [&] { return jobs.empty() && !current; });
  }

  /// A draft that this process has made and is yet to put in place or remove.
  void Made(const std::string& draft) {
    const std::lock_guard lock(mutex);
    made.insert(draft);
  }

  void Gone(const std::string& draft) {
    const std::lock_guard lock(mutex);
    Forget(draft);
  }

  bool IsOurs(const std::string& draft) {
    const std::lock_guard lock(mutex);
    return made.contains(draft);
  }

  std::vector<std::string> TakeFailures() {
    const std::lock_guard lock(mutex);
    return std::exchange(failures, {});
  }

 private:
  struct Path {
    Awaited view;
    /// How many jobs touch the path, the one under way included.
    int jobs = 0;
  };

  Writer() {
    // The parent's writes stay the parent's: a child process starts with none, and sees the disk, until it
    // writes and gets a writer thread of its own. It keeps the names of the parent's drafts, which are not
    // its to remove either.
    pthread_atfork([] { Get().mutex.lock(); }, [] { Get().mutex.unlock(); },
                   [] {
                     Writer& writer = Get();
                     if (writer.current) writer.jobs.push_back(*writer.current);
                     for (const Job& job : writer.jobs) {
                       if (job.descriptor >= 0) close(job.descriptor);
                     }
                     writer.jobs.clear();
                     writer.current.reset();
                     // Made anew: the parent's thread may have been waiting on them, and waking it would
                     // never end.
                     new (&writer.wake) std::condition_variable;
                     new (&writer.idle) std::condition_variable;
                     writer.awaited.clear();
                     writer.failures.clear();
                     writer.running = false;
                     writer.mutex.unlock();
                   });
    AddFrameHook(Phase::Commit, [] {
      for (const std::string& failure : Get().TakeFailures()) LogError(failure);
    });
  }

  /// Under the lock, as are the rest.
  void Wait(std::unique_lock<std::mutex>& lock, const auto& done) {
    if (!running && !jobs.empty()) StartThread();
    idle.wait(lock, done);
  }

  void Enqueue(Job job, Awaited view) {
    ++awaited[job.path].jobs;
    if (job.kind == Job::Kind::Rename) ++awaited[job.from].jobs;
    awaited[job.path].view = std::move(view);
    jobs.push_back(std::move(job));
    if (!running) StartThread();
    wake.notify_one();
  }

  /// Without a thread to be had, the jobs are done here, waiting for the disk.
  void StartThread() {
    try {
      std::thread([this] { Run(); }).detach();
      running = true;
    } catch (const std::system_error&) {
      for (; !jobs.empty(); jobs.pop_front()) Done(jobs.front(), Do(jobs.front()));
      idle.notify_all();
    }
  }

  void Run() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [&] { return !jobs.empty(); });
      current = std::move(jobs.front());
      jobs.pop_front();
      const Job job = *current;
      lock.unlock();
      std::string failure = Do(job);
      lock.lock();
      current.reset();
      Done(job, std::move(failure));
      idle.notify_all();
    }
  }

  /// Empty, or what failed.
  static std::string Do(const Job& job) {
    std::string error;
    switch (job.kind) {
      case Job::Kind::Drop:
        close(job.descriptor);
        unlink(job.from.c_str());
        return {};
      case Job::Kind::Finish: {
        const bool done = fsync(job.descriptor) == 0 && std::rename(job.from.c_str(), job.path.c_str()) == 0;
        if (!done) Fail(&error);
        close(job.descriptor);
        if (done) return {};
        unlink(job.from.c_str());
        break;
      }
      case Job::Kind::Rename:
        if (std::rename(job.from.c_str(), job.path.c_str()) == 0) return {};
        Fail(&error);
        return fmt::format("{} cannot be renamed {}: {}", job.from, job.path, error);
      case Job::Kind::Remove:
        if (unlink(job.path.c_str()) == 0 || errno == ENOENT) return {};
        Fail(&error);
        return fmt::format("{} cannot be removed: {}", job.path, error);
    }
    return fmt::format("{} cannot be written, and its old file stays: {}", job.path, error);
  }

  void Done(const Job& job, std::string failure) {
    if (!failure.empty()) failures.push_back(std::move(failure));
    if (job.kind == Job::Kind::Finish || job.kind == Job::Kind::Drop) Forget(job.from);
    Release(job.path);
    if (job.kind == Job::Kind::Rename) Release(job.from);
  }

  void Forget(const std::string& draft) {
    const auto found = made.find(draft);
    if (found != made.end()) made.erase(found);
  }

  void Release(const std::string& path) {
    const auto found = awaited.find(path);
    if (found == awaited.end()) return;
    --found->second.jobs;
    if (found->second.jobs == 0) awaited.erase(found);
  }

  std::mutex mutex;
  std::condition_variable wake, idle;
  std::deque<Job> jobs;
  /// The job that the thread has taken from the queue and is doing.
  std::optional<Job> current;
  std::map<std::string, Path, std::less<>> awaited;
  std::vector<std::string> failures;
  /// A multiset, since a removed draft's name may be made anew before the thread that removed it forgets it.
  std::multiset<std::string> made;
  bool running = false;
};

/// Whatever is still being written lands before the process ends, also when it ends without quitting.
const struct WaitAtExit {
  ~WaitAtExit() {
    if (Writer::instance) Writer::instance->WaitForAll();
  }
} kWaitAtExit;

/// Drafts of the same file that an earlier run left when it was stopped: older than this run, and not made by
/// it. This run's own may look older too, as the file system dates them by a coarser clock, or the clock has
/// been set back since the run began.
void RemoveStaleDrafts(const fs::path& path) {
  const std::string prefix = path.filename().string() + ".draft-";
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(path.parent_path(), ignored)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(prefix) || entry.last_write_time(ignored) >= kStarted) continue;
    // Spelt as FileDraft spells it.
    if (!Writer::Get().IsOurs(path.string() + name.substr(path.filename().string().size())))
      fs::remove(entry.path(), ignored);
  }
}

/// Up to `most` bytes of a file, as this process sees it.
std::optional<std::string> ReadUpTo(const std::string& path, size_t most, std::string* error) {
  int descriptor = -1;
  const auto opened = [&](const std::string& place) {
    descriptor = open(place.c_str(), O_RDONLY | O_CLOEXEC);
    return descriptor >= 0;
  };
  if (!Writer::Get().AtPlaces(path, opened).has_value()) opened(path);
  // Once open, a file is read whole wherever it is renamed to.
  const OpenFile file(descriptor);
  if (std::string bytes; file.ReadAll(bytes, most)) return bytes;
  Fail(error);
  return std::nullopt;
}

}  // namespace

bool FileExists(const std::string& path) {
  if (const std::optional<Awaited> awaited = Writer::Get().Find(path)) return awaited->exists;
  std::error_code ignored;
  return fs::is_regular_file(path, ignored);
}

bool FolderExists(const std::string& path) {
  std::error_code ignored;
  return fs::is_directory(path, ignored) || Writer::Get().AnyUnder(path);
}

std::vector<std::string> ListFiles(const std::string& folder) {
  // Taken before the folder is read: a job that the disk finishes meanwhile has put its file where the
  // folder shows it, so that neither a file nor its draft shows before or after the other.
  const auto [awaited, drafts] = Writer::Get().Awaiting();
  std::set<std::string> files;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder, ignored)) {
    if (entry.is_regular_file(ignored))
      files.insert(fmt::format("{}/{}", folder, entry.path().filename().string()));
  }
  for (const auto& [path, exists] : awaited) {
    if (fs::path(path).parent_path() != fs::path(folder)) continue;
    if (exists) {
      files.insert(path);
    } else {
      files.erase(path);
    }
  }
  for (const std::string& draft : drafts) files.erase(draft);
  return {files.begin(), files.end()};
}

std::optional<size_t> FileSize(const std::string& path) {
  std::optional<size_t> size;
  const auto measured = [&](const std::string& place) {
    struct stat status {};
    if (stat(place.c_str(), &status) == 0 && S_ISREG(status.st_mode)) size = size_t(status.st_size);
    if (!size) errno = ENOENT;
    return size.has_value();
  };
  if (!Writer::Get().AtPlaces(path, measured).has_value()) measured(path);
  return size;
}

std::optional<std::string> ReadFile(const std::string& path, std::string* error) {
  return ReadUpTo(path, SIZE_MAX, error);
}

std::optional<std::string> ReadFile(const std::string& path, ByteCap cap, std::string* error) {
  // One byte more tells a file that is too large.
  std::optional<std::string> bytes = ReadUpTo(path, cap.bytes + 1, error);
  if (!bytes || bytes->size() <= cap.bytes) return bytes;
  if (error) *error = fmt::format("the file holds more than {} KB", cap.bytes >> 10);
  return std::nullopt;
}

bool WriteFile(const std::string& path, std::string_view bytes, std::string* error) {
  Writer::Get().WaitFor(path);
  return WriteNow(path, bytes, error);
}

bool WriteFileSoon(const std::string& path, std::string_view bytes, std::string* error) {
  FileDraft draft(path);
  if (draft.Write(bytes) && draft.Finish()) return true;
  if (error) *error = draft.Error();
  return false;
}

bool FinishWrites() {
  Writer::Get().WaitForAll();
  const std::vector<std::string> failures = Writer::Get().TakeFailures();
  for (const std::string& failure : failures) LogError(failure);
  return failures.empty();
}

FileDraft::FileDraft(std::string path) : path(std::move(path)) {
  if (!CreateFolderOf(this->path, &failure)) return;
  RemoveStaleDrafts(this->path);
  // A name of its own, since two downloads may be bound for the same file.
  draft = this->path + ".draft-XXXXXX";
  descriptor = mkostemp(draft.data(), O_CLOEXEC);
  if (descriptor < 0) {
    Fail(&failure);
    draft.clear();
    return;
  }
  Writer::Get().Made(draft);
}

FileDraft::~FileDraft() { Abandon(); }

bool FileDraft::Write(std::string_view bytes) {
  while (descriptor >= 0 && !bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) {
      Fail(&failure);
      Abandon();
    }
    if (written > 0) bytes.remove_prefix(written);
  }
  return descriptor >= 0;
}

bool FileDraft::Finish() {
  if (descriptor < 0) return false;
  if (!CanBeFile(path, &failure)) {
    Abandon();
    return false;
  }
  Writer::Get().Finish(std::exchange(descriptor, -1), draft, path);
  return true;
}

void FileDraft::Abandon() {
  if (descriptor < 0) return;
  close(std::exchange(descriptor, -1));
  RemoveFile(draft);
  Writer::Get().Gone(draft);
}

bool AppendToFile(const std::string& path, std::string_view bytes, std::string* error) {
  // What is added goes after what this process sees in the file, and stays when the disk takes that.
  Writer::Get().WaitFor(path);
  if (!CreateFolderOf(path, error)) return false;
  const OpenFile file(path, O_WRONLY | O_CREAT | O_APPEND);
  return file.Write(bytes) || Fail(error);
}

bool CreateFolders(const std::string& path, std::string* error) {
  std::error_code code;
  fs::create_directories(path, code);
  return !code || Fail(error, code);
}

bool RenameFile(const std::string& from, const std::string& to, std::string* error) {
  // As at once, a file is never put over a folder.
  if (Writer::Get().Find(from) && FolderExists(to))
    return Fail(error, std::make_error_code(std::errc::is_a_directory));
  const std::string folder = fs::path(to).parent_path();
  std::error_code ignored;
  if (const std::optional<bool> queued = Writer::Get().Rename(
          from, to, folder.empty() || FolderExists(folder), fs::is_regular_file(from, ignored)))
    return *queued || Fail(error, std::make_error_code(std::errc::no_such_file_or_directory));
  return std::rename(from.c_str(), to.c_str()) == 0 || Fail(error);
}

bool RemoveFile(const std::string& path) {
  if (const std::optional<bool> queued = Writer::Get().Remove(path)) return *queued;
  return unlink(path.c_str()) == 0;
}

std::optional<std::string> MoveAside(const std::string& path, std::string_view kind, std::string* error) {
  const fs::path original(path);
  for (int number = 1;; ++number) {
    fs::path aside = original;
    aside.replace_filename(original.stem().string() + "." + std::string(kind) + "-" + std::to_string(number) +
                           original.extension().string());
    std::error_code ignored;
    if (FileExists(aside) || fs::exists(fs::symlink_status(aside, ignored))) continue;
    if (!RenameFile(path, aside, error)) return std::nullopt;
    return aside;
  }
}

bool IsSafeRelativePath(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\0') != name.npos) return false;
  return std::ranges::count(Split(name, '/'), "..") == 0;
}

bool IsSafeFileName(std::string_view name) {
  return IsSafeRelativePath(name) && name != "." && !Contains(name, "/");
}

}  // namespace engine
