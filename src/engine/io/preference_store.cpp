#include "engine/io/preference_store.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/io/files.h"
#include "engine/io/text.h"

namespace engine {

namespace {

/// The one table of a save, as SQLite keeps its definition.
constexpr const char* kTable = "CREATE TABLE entries (key TEXT PRIMARY KEY, value) WITHOUT ROWID";
/// Files that SQLite keeps beside a database, which go wherever it goes.
constexpr const char* kSideFiles[] = {"", "-wal", "-journal"};

bool Exists(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0;
}

uint32_t BigEndian(std::string_view bytes, size_t at) {
  return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
         uint32_t(uint8_t(bytes[at + 2])) << 8 | uint8_t(bytes[at + 3]);
}

uint32_t LittleEndian(std::string_view bytes, size_t at) {
  return uint32_t(uint8_t(bytes[at + 3])) << 24 | uint32_t(uint8_t(bytes[at + 2])) << 16 |
         uint32_t(uint8_t(bytes[at + 1])) << 8 | uint8_t(bytes[at]);
}

/// The running checksum of a WAL file, over 32-bit words in the byte order that the file's magic names.
class LogChecksum {
 public:
  explicit LogChecksum(bool bigEndian) : bigEndian(bigEndian) {}

  void Add(std::string_view bytes) {
    for (size_t at = 0; at + 8 <= bytes.size(); at += 8) {
      first += Word(bytes, at) + second;
      second += Word(bytes, at + 4) + first;
    }
  }

  /// Stored checksums are big-endian whatever the order of the words.
  bool IsAt(std::string_view bytes, size_t at) const {
    return BigEndian(bytes, at) == first && BigEndian(bytes, at + 4) == second;
  }

 private:
  uint32_t Word(std::string_view bytes, size_t at) const {
    return bigEndian ? BigEndian(bytes, at) : LittleEndian(bytes, at);
  }

  bool bigEndian;
  uint32_t first = 0, second = 0;
};

/// Whether a WAL file holds a write that SQLite will not read back. SQLite reads frames while their checksums
/// chain and ignores the rest; what it ignores is lost unless it is a leftover of an earlier use of the file,
/// whose frames carry other salts, or the torn end of a write that a kill cut short.
bool HoldsUnreadableWrites(std::string_view log) {
  constexpr size_t kHeaderBytes = 32, kFrameHeaderBytes = 24;
  constexpr uint32_t kMagic = 0x377f0682, kVersion = 3007000;
  if (log.size() < kHeaderBytes) return !log.empty();

  const uint32_t magic = BigEndian(log, 0), pageSize = BigEndian(log, 8);
  LogChecksum checksum(magic == (kMagic | 1));
  checksum.Add(log.substr(0, 24));
  const bool headerWhole = (magic | 1) == (kMagic | 1) && BigEndian(log, 4) == kVersion && pageSize >= 512 &&
                           pageSize <= 65536 && std::has_single_bit(pageSize) && checksum.IsAt(log, 24);
  if (!headerWhole) return log.size() > kHeaderBytes;

  const std::string_view salts = log.substr(16, 8);
  const size_t frameBytes = kFrameHeaderBytes + pageSize;
  bool chained = true;
  for (size_t at = kHeaderBytes; at + frameBytes <= log.size(); at += frameBytes) {
    const std::string_view frame = log.substr(at, frameBytes);
    const bool current = frame.substr(8, 8) == salts;
    if (chained) {
      checksum.Add(frame.substr(0, 8));
      checksum.Add(frame.substr(kFrameHeaderBytes));
      chained = current && BigEndian(frame, 0) != 0 && checksum.IsAt(frame, 16);
      if (chained) continue;
    }
    if (current) return true;
  }
  return false;
}

std::string SyncFailed(int error) {
  return fmt::format("the disk failed to keep the save: {}", std::strerror(error));
}

}  // namespace

class Preferences::Store::Statement {
 public:
  Statement(sqlite3* database, const char* sql) {
    Check(sqlite3_prepare_v2(database, sql, -1, &statement, nullptr));
  }
  Statement(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(statement); }

  static void Check(int code) {
    if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) return;
    // The statements here are fixed, so a plain error means that the file is not what it should be.
    const int kind = code & 0xFF;
    const bool damaged = kind == SQLITE_CORRUPT || kind == SQLITE_NOTADB || kind == SQLITE_ERROR;
    throw Failure(sqlite3_errstr(code), damaged ? Problem::Damaged : Problem::Unwritable);
  }

  bool NextRow() {
    const int code = sqlite3_step(statement);
    Check(code);
    return code == SQLITE_ROW;
  }

  void Run(const auto&... parameters) {
    int position = 0;
    (Bind(++position, parameters), ...);
    NextRow();
    sqlite3_reset(statement);
  }

  std::string Text(int column) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    return bytes ? std::string(bytes, sqlite3_column_bytes(statement, column)) : std::string();
  }

  Value At(int column) const {
    switch (sqlite3_column_type(statement, column)) {
      case SQLITE_INTEGER:
        return sqlite3_column_int(statement, column);
      case SQLITE_FLOAT:
        return static_cast<float>(sqlite3_column_double(statement, column));
      case SQLITE_NULL:  // how SQLite stores NaN
        return NAN;
      default:
        return Text(column);
    }
  }

 private:
  void Bind(int position, int value) { Check(sqlite3_bind_int(statement, position, value)); }
  void Bind(int position, float value) { Check(sqlite3_bind_double(statement, position, value)); }
  void Bind(int position, const std::string& value) {
    Check(sqlite3_bind_text64(statement, position, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8));
  }

  sqlite3_stmt* statement = nullptr;
};

Preferences::Store::Store(const std::string& folder) : folder(folder) {
  CreateFolders(folder);
  // A lock file serves a folder that cannot be read, and the folder itself one on a disk that takes no
  // writes. Either lock ends with the process however that ends.
  const std::string lockFile = folder + "/game.lock";
  // Not blocking, in case something other than a file has that name.
  constexpr int kFlags = O_CLOEXEC | O_NONBLOCK;
  int lockFileDescriptor = open(lockFile.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
  if (lockFileDescriptor < 0) lockFileDescriptor = open(lockFile.c_str(), O_RDONLY | kFlags);
  const int descriptors[] = {lockFileDescriptor, open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  const std::string reason = std::strerror(errno);
  bool inUse = false;
  for (const int descriptor : descriptors) {
    if (descriptor < 0) continue;
    if (!inUse && flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
      locks.push_back(descriptor);
      continue;
    }
    inUse = inUse || errno == EWOULDBLOCK;
    close(descriptor);
  }
  if (inUse) {
    for (const int held : std::exchange(locks, {})) close(held);
    throw StoreInUseError(fmt::format("The game is already running with its data in {}.", folder));
  }
  // A folder that could not be made holds nothing to guard, and the game goes on without saving.
  if (locks.empty() && FolderExists(folder)) {
    throw std::runtime_error(fmt::format(
        "the data folder {} can be neither read nor written, so the game cannot tell whether it is already "
        "running there ({})",
        folder, reason));
  }
}

Preferences::Store::~Store() {
  Close();
  for (const int lock : locks) close(lock);
}

Preferences::Store::Found Preferences::Store::Examine() const {
  struct stat status {};
  struct stat log {};
  // Reading what is not a file, such as a pipe, could wait for ever.
  if (stat(LogFile().c_str(), &log) == 0 && !S_ISREG(log.st_mode)) return Found::NotAFile;
  if (stat(File().c_str(), &status) != 0) {
    if (errno != ENOENT) return Found::File;  // for SQLite to find out what is wrong
    return Exists(LogFile()) ? Found::LogAlone : Found::Nothing;
  }
  if (!S_ISREG(status.st_mode)) return Found::NotAFile;
  return status.st_size == 0 ? Found::Empty : Found::File;
}

bool Preferences::Store::LogDamaged() const {
  const std::optional<std::string> log = ReadFile(LogFile());
  return log && HoldsUnreadableWrites(*log);
}

Preferences::EntryMap Preferences::Store::Read() {
  Close();
  try {
    Connect(File(), SQLITE_OPEN_READWRITE);
    // Closing a file that turns out damaged or foreign must leave it and its log as they were.
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Exclusive locking needs no shared-memory file, which a full disk could not hold.
    Execute("PRAGMA locking_mode = EXCLUSIVE");
    return ReadAll();
  } catch (const Failure&) {
    Close();
    throw;
  }
}

void Preferences::Store::Prepare() {
  try {
    // The game moves the log into the file itself, often and at quit, so that the file alone is the save.
    Execute(
        fmt::format("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0;"
                    "CREATE TABLE IF NOT EXISTS {}",
                    std::string_view(kTable).substr(std::strlen("CREATE TABLE ")))
            .c_str());
    struct stat log {};
    const bool logHeldFrames = stat(LogFile().c_str(), &log) == 0 && log.st_size > 0;
    Checkpoint();
    for (auto [descriptor, name] :
         {std::pair{&fileDescriptor, File()}, std::pair{&logDescriptor, LogFile()}}) {
      *descriptor = open(name.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
      if (*descriptor < 0)
        throw Failure(fmt::format("{}: {}", name, std::strerror(errno)), Problem::Unwritable);
    }
    // A log that the checkpoint emptied reaches the disk so before SQLite writes it again, as after each
    // move.
    if (logHeldFrames && fdatasync(logDescriptor) != 0) throw Failure(SyncFailed(errno), Problem::Unwritable);
    // From here on the store's own thread waits for the disk (Move), and SQLite never does.
    Execute("PRAGMA synchronous = OFF");
  } catch (const Failure&) {
    Close();
    throw;
  }
  sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  prepared = true;
}

void Preferences::Store::Create() {
  // Made under another name, so that a kill never leaves an empty file where the save belongs.
  const std::string draft = folder + "/preferences.new.db";
  for (const char* side : kSideFiles) RemoveFile(draft + side);
  sqlite3* fresh = nullptr;
  int code = sqlite3_open_v2(draft.c_str(), &fresh, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code == SQLITE_OK) {
    code = sqlite3_exec(fresh, fmt::format("PRAGMA journal_mode = WAL; {}", kTable).c_str(), nullptr, nullptr,
                        nullptr);
  }
  // Closing moves the log into the file and removes it.
  if (sqlite3_close(fresh) != SQLITE_OK && code == SQLITE_OK) code = SQLITE_IOERR;
  std::string error = sqlite3_errstr(code);
  if (code == SQLITE_OK && RenameFile(draft, File(), &error)) return;
  for (const char* side : kSideFiles) RemoveFile(draft + side);
  throw Failure(error, Problem::Unwritable);
}

Preferences::EntryMap Preferences::Store::LoadReadOnly() {
  Close();
  const std::string uri = "file:" + Replace(EscapeUrl(File()), "+", "%20");
  std::optional<Failure> worst;
  // The second way needs no side files, but misses what a killed game left in the log.
  for (const char* mode : {"?mode=ro", "?immutable=1"}) {
    try {
      Connect(uri + mode, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
      Execute("PRAGMA locking_mode = EXCLUSIVE");
      EntryMap entries = ReadAll();
      Close();
      return entries;
    } catch (const Failure& failure) {
      Close();
      if (!worst || worst->problem == Problem::Unwritable) worst = failure;
    }
  }
  throw *worst;
}

std::string Preferences::Store::SetAside(std::string_view kind) {
  Close();
  const std::string aside = FreeName(kind);
  for (const char* side : kSideFiles) {
    std::string error;
    if (Exists(File() + side) && !RenameFile(File() + side, aside + side, &error)) {
      throw Failure(fmt::format("{}{} cannot be moved: {}", File(), side, error), Problem::Unwritable);
    }
  }
  return aside;
}

std::string Preferences::Store::KeepCopy() {
  const std::string copy = FreeName("damaged");
  for (const char* side : kSideFiles) {
    std::string error;
    const std::optional<std::string> bytes = ReadFile(File() + side);
    if (!bytes || WriteFile(copy + side, *bytes, &error)) continue;
    for (const char* written : kSideFiles) RemoveFile(copy + written);
    throw Failure(fmt::format("{} cannot be written: {}", copy + side, error), Problem::Unwritable);
  }
  return copy;
}

void Preferences::Store::Save(const std::set<std::string>& keys, const EntryMap& entries) {
  if (!prepared) throw Failure("the store is not open", Problem::Unwritable);
  try {
    Execute("BEGIN");
    Statement put(database, "INSERT OR REPLACE INTO entries VALUES (?, ?)");
    Statement remove(database, "DELETE FROM entries WHERE key = ?");
    for (const std::string& key : keys) {
      const auto entry = entries.find(key);
      if (entry == entries.end()) {
        remove.Run(key);
      } else {
        std::visit([&](const auto& value) { put.Run(key, value); }, entry->second);
      }
    }
    Execute("COMMIT");
  } catch (const Failure&) {
    sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

void Preferences::Store::Checkpoint() {
  if (!database) throw Failure("the store is not open", Problem::Unwritable);
  Statement::Check(
      sqlite3_wal_checkpoint_v2(database, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr));
}

bool Preferences::Store::Move() {
  if (!prepared) throw Failure("the store is not open", Problem::Unwritable);
  if (!moving) {
    StartMove();
    return false;
  }
  if (disk.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  EndMove();
  return true;
}

void Preferences::Store::FinishMove() {
  if (!moving) return;
  disk.wait();
  EndMove();
}

void Preferences::Store::StartMove() {
  moving = true;
  reached = Step::LogToDisk;
  try {
    disk = std::async(std::launch::async, [this] { MoveWaitingForTheDisk(); });
  } catch (const std::system_error&) {
    // No thread to be had: the wait is made here.
    std::promise<void> ended;
    try {
      MoveWaitingForTheDisk();
      ended.set_value();
    } catch (...) {
      ended.set_exception(std::current_exception());
    }
    disk = ended.get_future();
  }
}

void Preferences::Store::MoveWaitingForTheDisk() {
  const auto sync = [](int descriptor) {
    if (fdatasync(descriptor) != 0) throw Failure(SyncFailed(errno), Problem::Unwritable);
  };
  sync(logDescriptor);
  // Without syncs, and leaving the log as it is until the disk holds the file.
  Statement::Check(sqlite3_wal_checkpoint_v2(database, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr));
  reached = Step::FileToDisk;
  sync(fileDescriptor);
  // The log, all of it in the file now, is emptied, and grows from empty again, so that a kill's torn write
  // can only ever be its last. SQLite writes the log again from its start without syncing its new header
  // first. Were the old log still on the disk, a power cut could leave its header with the first of its
  // frames, which are older than the file, and SQLite would read them over it; so the log is emptied on the
  // disk before that.
  Statement::Check(
      sqlite3_wal_checkpoint_v2(database, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr));
  reached = Step::LogEmptied;
  sync(logDescriptor);
}

void Preferences::Store::EndMove() {
  moving = false;
  try {
    disk.get();
  } catch (...) {
    // SQLite takes the log for moved once it is copied, and would write it again from its start although the
    // file may lack what was copied. Opened again, it reads the log afresh and copies all of it at the next
    // move.
    if (reached == Step::FileToDisk) Reopen();
    throw;
  }
}

void Preferences::Store::Reopen() {
  sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close(std::exchange(database, nullptr));
  try {
    Connect(File(), SQLITE_OPEN_READWRITE);
    Execute("PRAGMA locking_mode = EXCLUSIVE; PRAGMA synchronous = OFF; PRAGMA wal_autocheckpoint = 0");
  } catch (const Failure&) {
    Close();
    throw;
  }
}

bool Preferences::Store::Close() {
  // A file that the disk failed to take keeps its log, which the next Open copies into it again.
  const bool wasPrepared = prepared;
  bool fileUnkept = false;
  if (std::exchange(moving, false)) {
    try {
      disk.get();
    } catch (...) {
      fileUnkept = reached == Step::FileToDisk;
    }
  }
  disk = {};
  if (fileUnkept) {
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  } else if (prepared) {
    // Closing moves the log into the file, and then waits for the disk as it should.
    sqlite3_exec(database, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  }
  prepared = false;
  sqlite3_close(std::exchange(database, nullptr));
  for (int* descriptor : {&fileDescriptor, &logDescriptor}) {
    if (*descriptor >= 0) close(std::exchange(*descriptor, -1));
  }
  // SQLite keeps the log when its last move fails, and says nothing of it.
  return !wasPrepared || (!fileUnkept && !Exists(LogFile()));
}

void Preferences::Store::Connect(const std::string& name, int flags) {
  Statement::Check(sqlite3_open_v2(name.c_str(), &database, flags, nullptr));
}

void Preferences::Store::Execute(const char* sql) {
  Statement::Check(sqlite3_exec(database, sql, nullptr, nullptr, nullptr));
}

Preferences::EntryMap Preferences::Store::ReadAll() {
  Statement check(database, "PRAGMA integrity_check(1)");
  if (!check.NextRow() || check.Text(0) != "ok") Statement::Check(SQLITE_CORRUPT);
  // A file with no table at all is a save that was killed before its first write.
  bool hasTable = false;
  for (Statement schema(database, "SELECT sql FROM sqlite_schema"); schema.NextRow();) {
    if (hasTable || schema.Text(0) != kTable) throw Failure("it holds other tables", Problem::NotASave);
    hasTable = true;
  }
  EntryMap entries;
  if (!hasTable) return entries;
  for (Statement rows(database, "SELECT key, value FROM entries"); rows.NextRow();) {
    entries.emplace(rows.Text(0), rows.At(1));
  }
  return entries;
}

std::string Preferences::Store::FreeName(std::string_view kind) const {
  for (int number = 1;; ++number) {
    std::string name = fmt::format("{}/preferences.{}-{}.db", folder, kind, number);
    bool taken = false;
    for (const char* side : kSideFiles) taken = taken || Exists(name + side);
    if (!taken) return name;
  }
}

}  // namespace engine
