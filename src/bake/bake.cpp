/*
 * Plans the jobs of the bakers, skips those whose outputs are current, runs the rest on worker
 * threads and removes files that no job claims any more. A job is known by a key hashed from what
 * it depends on, and the ledger in the output folder ties each path to the key that made it. Each
 * path read from the ledger starts out stale and is claimed either during planning or after its
 * job has run. Planning is single-threaded; once workers start, the mutex guards the makers,
 * digests and report.
 */
#include "bake/bake.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>
#include <thread>

#include "bake/files.h"
#include "bake/result_cache.h"
#include "engine/io/digest.h"
#include "engine/io/document.h"

namespace tamber::bake {
namespace {

namespace fs = std::filesystem;

/// Lines of "<key> <path>": which job made each file of the output folder.
constexpr std::string_view kLedgerFile = ".baked";
/// The key of a file that is ours to remove but that no job vouches for.
constexpr std::string_view kStale = "-";

std::string Hash(std::string_view bytes) { return engine::ShortDigest(bytes); }

// Compares whole components, so "a/../b" is refused but "..b" is accepted.
bool StaysInside(const Path& path) {
  return !path.empty() && path.is_relative() && std::ranges::find(path, "..") == path.end();
}

class Oven {
 public:
  // The settings are held by reference and must outlive the oven.
  explicit Oven(const Settings& settings) : settings(settings), cache(settings.cache) {}

  Report Bake(const std::vector<Baker>& bakers) {
    // Both readings must precede planning, which looks up earlier outputs by key and checks that
    // their digests are known.
    ReadLedger();
    ReadDigests();
    for (const Baker& baker : bakers) Guarded(baker.folder, [&] { Plan(baker); });
    if (!pending.empty()) {
      // Were the bake killed, the ledger must not vouch for files that it had begun to replace.
      WriteLedger();
      RunPending();
      cache.Prune();
    }
    // After a failed plan or job, its earlier files still look stale. They are kept, and their "-"
    // lines in the ledger let a later bake remove them.
    if (report.errors.empty()) RemoveStale();
    WriteLedger();
    WriteDigests();
    // Workers finish in varying order, so sorting keeps the report steady, and it brings equal
    // messages together for `unique` to drop.
    std::ranges::sort(report.errors);
    report.errors.erase(std::ranges::unique(report.errors).begin(), report.errors.end());
    return report;
  }

 private:
  struct Task {
    Job job;
    std::string key;
    bool cached;
  };

  struct Maker {
    std::string key{kStale};
    std::string jobName;
  };

  void ReadLedger() {
    std::ifstream stream(settings.output / kLedgerFile);
    // `ignore` skips the single space after the key and the rest of the line is the path, so paths
    // may contain spaces.
    for (std::string key, path; stream >> key && std::getline(stream.ignore(), path);) {
      if (!StaysInside(path)) continue;
      earlierOutputs[key].push_back(path);
      makers[path] = {};
    }
  }

  void WriteLedger() const {
    std::string ledger;
    for (const auto& [path, maker] : makers) ledger += fmt::format("{} {}\n", maker.key, path);
    WriteAtomically(settings.output / kLedgerFile, ledger);
  }

  /// An output whose digest is not known is baked again: it cannot be vouched for otherwise.
  void ReadDigests() {
    try {
      digests = engine::ParseDigestList(ReadBytes(settings.output / engine::kDigestListFile));
    } catch (const engine::ContentError&) {
      digests.clear();
    }
  }

  /// The digests of what the ledger holds, whether baked now or earlier.
  void WriteDigests() const {
    engine::DigestList listed;
    for (const auto& [path, maker] : makers) {
      if (const auto digest = digests.find(path); digest != digests.end()) listed.insert(*digest);
    }
    WriteAtomically(settings.output / engine::kDigestListFile, engine::FormatDigestList(listed));
  }

  void Plan(const Baker& baker) {
    for (Job& job : baker.plan(settings.source)) {
      std::string key = KeyOf(baker, job);
      const std::vector<std::string>& paths = earlierOutputs[key];
      const auto known = [&](const std::string& path) {
        return digests.contains(path) && fs::exists(settings.output / path);
      };
      // A job that made no files has no ledger lines, so it counts as pending in each bake.
      // Existing files are not hashed again here.
      if (!paths.empty() && std::ranges::all_of(paths, known)) {
        for (const std::string& path : paths) makers[path] = {key, job.name};
        ++report.upToDate;
      } else {
        pending.push_back({std::move(job), std::move(key), baker.cached});
      }
    }
  }

  // Any change to the baker's folder or version, or to the job's name, recipe, input contents,
  // input paths or input order, gives a new key. Paths under the source folder enter relative to
  // it, so moving the whole tree keeps the keys.
  std::string KeyOf(const Baker& baker, const Job& job) {
    std::string facts =
        fmt::format("{}\n{}\n{}\n{}\n", baker.folder, baker.version, job.name, Hash(job.recipe));
    for (const Path& input : job.inputs) {
      // Jobs may share an input, so its hash is kept and the file is read once.
      std::string& hash = inputHashes[input];
      if (hash.empty()) hash = Hash(ReadBytes(input));
      const Path relative = input.lexically_relative(settings.source);
      facts += fmt::format("{} {}\n", hash, (StaysInside(relative) ? relative : input).string());
    }
    return Hash(facts);
  }

  void RunPending() {
    std::atomic<size_t> next = 0;
    // Declared after `next`, so the threads are joined before the counter they share is destroyed.
    // The function therefore returns only when the workers are done.
    std::vector<std::jthread> workers;
    for (int i = 0; i < settings.threads; ++i) {
      workers.emplace_back([&] {
        // The atomic increment hands each index to exactly one worker.
        for (size_t index; (index = next++) < pending.size();) {
          Guarded(pending[index].job.name, [&] { Run(pending[index]); });
        }
      });
    }
  }

  void Run(const Task& task) {
    bool ran = false;
    const auto run = [&] {
      ran = true;
      return task.job.run();
    };
    // The slow work happens outside the lock; only checking, writing and recording are serialised.
    // `ran` stays false if the outputs came without running the job, which decides the counter
    // below.
    const Outputs outputs = task.cached ? cache.Obtain(task.key, run) : run();

    const std::scoped_lock lock(mutex);
    // All paths are checked before the first write, so a refused job replaces nothing.
    for (const auto& [path, bytes] : outputs) CheckFree(path, task.job);
    for (const auto& [path, bytes] : outputs) WriteAtomically(settings.output / path, bytes);
    for (const auto& [path, bytes] : outputs) {
      makers[path] = {task.key, task.job.name};
      digests[path] = engine::Sha256(bytes);
    }
    ++(ran ? report.baked : report.fromCache);
  }

  void CheckFree(const std::string& path, const Job& job) const {
    if (!StaysInside(path)) throw std::runtime_error(path + " lies outside the output folder");
    // A newline in a path would split its ledger line in two, and the two bookkeeping files must
    // not be overwritten by a job.
    if (path == kLedgerFile || path == engine::kDigestListFile || path.find_first_of("\\\n") != path.npos)
      throw std::runtime_error(fmt::format("\"{}\" is not a name that the output folder can hold", path));
    const auto other = makers.find(path);
    // A stale entry is free to take over; any other key means that a job of this bake already
    // claimed the path.
    if (other != makers.end() && other->second.key != kStale) {
      throw engine::ContentError(
          fmt::format("{}: {} is also made from {}", job.name, path, other->second.jobName));
    }
  }

  void RemoveStale() {
    report.removed = static_cast<int>(std::erase_if(makers, [&](const auto& entry) {
      if (entry.second.key != kStale) return false;
      fs::remove(settings.output / entry.first);
      return true;
    }));
  }

  /// Turns what `step` throws into an error of the report, which names `subject` unless it names a source.
  void Guarded(const std::string& subject, const std::function<void()>& step) {
    try {
      step();
    } catch (const std::exception& error) {
      const std::string text = error.what();
      const bool located = text.starts_with(settings.source.string()) || text.starts_with(subject);
      // By the time the handler runs, unwinding has released the lock that `Run` may have held, so
      // taking it here cannot deadlock.
      const std::scoped_lock lock(mutex);
      report.errors.push_back(located ? text : subject + ": " + text);
    }
  }

  const Settings& settings;
  const ResultCache cache;
  std::map<std::string, std::vector<std::string>> earlierOutputs;  ///< By key.
  std::map<Path, std::string> inputHashes;
  std::vector<Task> pending;

  std::mutex mutex;                     ///< Guards what follows while jobs run.
  std::map<std::string, Maker> makers;  ///< By output path.
  engine::DigestList digests;           ///< Of the files in the output folder, as baked.
  Report report;
};

}  // namespace

Report Bake(const std::vector<Baker>& bakers, const Settings& settings) {
  return Oven(settings).Bake(bakers);
}

}  // namespace tamber::bake
