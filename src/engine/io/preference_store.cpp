#include "engine/io/preference_store.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <utility>

#include "engine/io/files.h"
#include "engine/io/text.h"

namespace engine {

class Preferences::Store::Statement {
 public:
  Statement(sqlite3* database, const char* sql) {
    Check(sqlite3_prepare_v2(database, sql, -1, &statement, nullptr));
  }
  Statement(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(statement); }

  static void Check(int code) {
    if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) return;
    // The statements here are fixed, so a plain error means that the file holds some other table.
    throw Failure(sqlite3_errstr(code),
                  code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR);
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
  // Locking the folder itself works on a read-only disk too, and ends with the process however that ends.
  lock = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lock >= 0 && flock(lock, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    close(lock);
    throw StoreInUseError(fmt::format("The game is already running with its data in {}.", folder));
  }
}

Preferences::Store::~Store() {
  Disconnect();
  if (lock >= 0) close(lock);
}

Preferences::EntryMap Preferences::Store::Load() {
  try {
    Connect(File(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // Closing a file that turns out damaged must leave it and its log as they were.
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Exclusive locking needs no shared-memory file, which a full disk could not hold.
    Execute(
        "PRAGMA locking_mode = EXCLUSIVE; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
        "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY, value) WITHOUT ROWID");
    EntryMap entries = ReadAll();
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return entries;
  } catch (const Failure&) {
    Disconnect();
    throw;
  }
}

Preferences::EntryMap Preferences::Store::LoadReadOnly() {
  const std::string uri = "file:" + Replace(EscapeUrl(File()), "+", "%20");
  // The second way needs no side files, but misses what a killed game left in the log.
  for (const char* mode : {"?mode=ro", "?immutable=1"}) {
    try {
      Connect(uri + mode, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
      EntryMap entries = ReadAll();
      Disconnect();
      return entries;
    } catch (const Failure&) {
      Disconnect();
    }
  }
  return {};
}

std::string Preferences::Store::SetAside() {
  std::string aside, error;
  for (int number = 1; aside.empty() || FileExists(aside); ++number) {
    aside = fmt::format("{}/preferences.damaged-{}.db", folder, number);
  }
  if (!RenameFile(File(), aside, &error)) throw Failure("the damaged save cannot be moved: " + error, false);
  RenameFile(File() + "-wal", aside + "-wal");
  return aside;
}

void Preferences::Store::Save(const std::set<std::string>& keys, const EntryMap& entries) {
  if (!database) throw Failure("the store is not open", false);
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

void Preferences::Store::Connect(const std::string& name, int flags) {
  Statement::Check(sqlite3_open_v2(name.c_str(), &database, flags, nullptr));
}

void Preferences::Store::Disconnect() { sqlite3_close(std::exchange(database, nullptr)); }

void Preferences::Store::Execute(const char* sql) {
  Statement::Check(sqlite3_exec(database, sql, nullptr, nullptr, nullptr));
}

Preferences::EntryMap Preferences::Store::ReadAll() {
  Statement check(database, "PRAGMA integrity_check(1)");
  if (!check.NextRow() || check.Text(0) != "ok") Statement::Check(SQLITE_CORRUPT);
  EntryMap entries;
  for (Statement rows(database, "SELECT key, value FROM entries"); rows.NextRow();) {
    entries.emplace(rows.Text(0), rows.At(1));
  }
  return entries;
}

}  // namespace engine
