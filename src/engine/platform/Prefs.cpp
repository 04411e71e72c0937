#include "engine/platform/Prefs.h"

#include <signal.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <limits>
#include <set>
#include <system_error>

#include "engine/core/Log.h"

namespace gw {

namespace {

// Kept short: a flush runs on the main thread, and a failed one is simply retried later.
constexpr int BusyTimeoutMs = 100;
constexpr int BusySleepMs = 5;
constexpr double FlushDelaySeconds = 1.0;
// A damaged table is walked past a broken page one row id at a time, this far at most.
constexpr sqlite3_int64 MaxSalvageGap = 1024;

constexpr const char* CreateTableSql =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)";
constexpr const char* UpsertSql =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

bool KindFromName(std::string_view name, Prefs::Kind& kind) {
  for (Prefs::Kind k : {Prefs::Kind::Int, Prefs::Kind::Float, Prefs::Kind::String}) {
    if (name == PrefsKindName(k)) {
      kind = k;
      return true;
    }
  }
  return false;
}

// Binds one value to the upsert's key, kind and value. NaN is stored as NULL by SQLite and read
// back as NaN.
void BindRow(sqlite3_stmt* upsert, const std::string& key, Prefs::Kind kindOf, int i, float f,
             const std::string& s) {
  std::string_view kind = PrefsKindName(kindOf);
  sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_text(upsert, 2, kind.data(), static_cast<int>(kind.size()), SQLITE_STATIC);
  switch (kindOf) {
    case Prefs::Kind::Int:
      sqlite3_bind_int(upsert, 3, i);
      break;
    case Prefs::Kind::Float:
      sqlite3_bind_double(upsert, 3, f);
      break;
    case Prefs::Kind::String:
      sqlite3_bind_text(upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
      break;
  }
}

bool IsDamageCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string SqlError(sqlite3* db, int rc) {
  if (db) return fmt::format("{} (code {})", sqlite3_errmsg(db), rc);
  return fmt::format("{} (code {})", sqlite3_errstr(rc), rc);
}

std::string_view ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  if (!text) return {};
  return {text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))};
}

// sqlite3_exec callback keeping the first column of the result in a std::string.
int KeepFirstColumn(void* out, int, char** values, char**) {
  if (values[0]) *static_cast<std::string*>(out) = values[0];
  return 0;
}

// Prepares `sql` and steps through its rows, calling `row` for each: SQLITE_DONE once all were
// read, otherwise the failing code.
template <class Row>
int EachRow(sqlite3* db, const char* sql, Row&& row) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) row(stmt);
  }
  sqlite3_finalize(stmt);
  return rc;
}

// Reads the kind and value of one stored row; false when they are not what this store writes.
// `first` is the column of the key; its kind and value follow it.
bool ReadRow(sqlite3_stmt* row, Prefs::Kind& kind, int& i, float& f, std::string& s,
             int first = 0) {
  const int value = first + 2;
  if (!KindFromName(ColumnText(row, first + 1), kind)) return false;
  int type = sqlite3_column_type(row, value);
  switch (kind) {
    case Prefs::Kind::Int: {
      sqlite3_int64 v = sqlite3_column_int64(row, value);
      i = static_cast<int>(v);
      return type == SQLITE_INTEGER && v >= std::numeric_limits<int>::min() &&
             v <= std::numeric_limits<int>::max();
    }
    case Prefs::Kind::Float: {
      if (type == SQLITE_NULL) {  // how SQLite keeps a NaN
        f = std::numeric_limits<float>::quiet_NaN();
        return true;
      }
      double v = sqlite3_column_double(row, value);
      f = static_cast<float>(v);
      return (type == SQLITE_FLOAT || type == SQLITE_INTEGER) &&
             !(std::isfinite(v) && std::abs(v) > std::numeric_limits<float>::max());
    }
    case Prefs::Kind::String: {
      s = ColumnText(row, value);
      return type == SQLITE_TEXT;
    }
  }
  return false;
}

// A write past the file-size limit must fail like any other write, not end the program.
void IgnoreFileSizeSignal() {
  struct sigaction current {};
  if (sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
    signal(SIGXFSZ, SIG_IGN);
  }
}

}  // namespace

int SaturatingAdd(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

std::string_view PrefsKindName(Prefs::Kind kind) {
  switch (kind) {
    case Prefs::Kind::Int:
      return "int";
    case Prefs::Kind::Float:
      return "float";
    case Prefs::Kind::String:
      return "text";
  }
  return "?";
}

Prefs::Prefs() = default;

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)), known_(false) {}

Prefs::~Prefs() {
  if (pending_) {
    // The last chance to save: a lock held by another program is waited for, a while.
    closing_ = true;
    closingSince_ = std::chrono::steady_clock::now();
    if (!Flush()) {
      Log::Error(
          "Prefs: the last changes to {} could not be written and are lost (waited up to {} s "
          "for the file)",
          file_.string(), kExitLockWaitMs / 1000);
    }
  }
  CloseDatabase();
}

std::unique_ptr<Prefs> Prefs::Open(const std::filesystem::path& file) {
  if (file.empty()) return std::make_unique<Prefs>();
  IgnoreFileSizeSignal();
  std::unique_ptr<Prefs> prefs(new Prefs(file));
  std::string reason;
  if (!prefs->OpenDatabase(reason)) {
    Log::Error(
        "Prefs: cannot open the store file {} ({}); starting with default values, "
        "saving is retried later",
        file.string(), reason);
    prefs->failing_ = true;
  }
  return prefs;
}

// --- reads and sets -------------------------------------------------------------------------

void Prefs::NoteRead(std::string_view key, Slot* slot) {
  if (slot) {
    slot->readSinceSet = true;
  } else if (readAbsent_.find(key) == readAbsent_.end()) {
    readAbsent_.emplace(key);
  }
}

const Prefs::Slot* Prefs::SlotForGet(std::string_view key, Kind kind) {
  auto it = values_.find(key);
  if (!known_) NoteRead(key, it == values_.end() ? nullptr : &it->second);
  if (it == values_.end()) return nullptr;
  if (it->second.kind == kind) return &it->second;
  std::string warnKey(key);
  warnKey.push_back(static_cast<char>('0' + static_cast<int>(kind)));
  if (kindWarnings_.insert(std::move(warnKey)).second) {
    Log::Warning("Prefs: key {:?} holds a {} value but was read as {}; using the reader's default",
                 key, PrefsKindName(it->second.kind), PrefsKindName(kind));
  }
  return nullptr;
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
  const Slot* slot = SlotForGet(key, Kind::Int);
  return slot ? slot->i : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
  const Slot* slot = SlotForGet(key, Kind::Float);
  return slot ? slot->f : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  const Slot* slot = SlotForGet(key, Kind::String);
  return std::string(slot ? std::string_view(slot->s) : defaultValue);
}

bool Prefs::HasKey(std::string_view key) {
  auto it = values_.find(key);
  if (!known_) NoteRead(key, it == values_.end() ? nullptr : &it->second);
  return it != values_.end();
}

void Prefs::MarkPending() {
  if (pending_) return;
  pending_ = true;
  pendingDated_ = hasTicked_;
  pendingSince_ = lastTick_;
}

void Prefs::MarkDirty(Map::value_type& item) {
  if (item.second.dirty) return;
  item.second.dirty = true;
  dirty_.push_back(&item);
  MarkPending();
}

template <class Same>
Prefs::Map::iterator Prefs::SlotForSet(std::string_view key, Kind kind, Same&& same,
                                       bool& changed) {
  auto it = values_.find(key);
  changed = true;
  if (it == values_.end()) {
    it = values_.try_emplace(std::string(key)).first;
    it->second.guessed = !known_ && readAbsent_.find(key) != readAbsent_.end();
  } else if (it->second.kind == kind && same(it->second)) {
    changed = false;  // per-frame writers mostly rewrite the same value
    return it;
  } else {
    // Set over a guess that was read since, the value derives from the guess; set blind, it is
    // the game's own.
    it->second.guessed = !known_ && it->second.guessed && it->second.readSinceSet;
  }
  it->second.readSinceSet = false;
  return it;
}

void Prefs::SetInt(std::string_view key, int value) {
  bool changed = false;
  auto it = SlotForSet(
      key, Kind::Int, [&](const Slot& slot) { return slot.i == value; }, changed);
  if (!changed) return;
  it->second.kind = Kind::Int;
  it->second.i = value;
  it->second.s.clear();
  MarkDirty(*it);
}

void Prefs::SetFloat(std::string_view key, float value) {
  bool changed = false;
  auto it = SlotForSet(
      key, Kind::Float,
      [&](const Slot& slot) {
        return std::bit_cast<uint32_t>(slot.f) == std::bit_cast<uint32_t>(value);
      },
      changed);
  if (!changed) return;
  it->second.kind = Kind::Float;
  it->second.f = value;
  it->second.s.clear();
  MarkDirty(*it);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  bool changed = false;
  auto it = SlotForSet(
      key, Kind::String, [&](const Slot& slot) { return slot.s == value; }, changed);
  if (!changed) return;
  it->second.kind = Kind::String;
  it->second.s.assign(value);
  MarkDirty(*it);
}

void Prefs::DeleteAll() {
  values_.clear();
  dirty_.clear();
  kindWarnings_.clear();
  // Emptied by the game: what it reads from now on is the truth, whatever the file holds.
  known_ = true;
  readAbsent_.clear();
  clearPending_ = true;
  MarkPending();
}

std::vector<Prefs::Entry> Prefs::Entries() const {
  std::vector<Entry> entries;
  entries.reserve(values_.size());
  for (const auto& [key, slot] : values_) {
    entries.push_back({key, slot.kind, slot.i, slot.f, slot.s});
  }
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.key < b.key; });
  return entries;
}

// --- flushing -------------------------------------------------------------------------------

void Prefs::Tick(double nowSeconds) {
  lastTick_ = nowSeconds;
  hasTicked_ = true;
  if (!pending_) return;
  // A change made before the first tick, or a clock that restarted, is dated from now.
  if (!pendingDated_ || nowSeconds < pendingSince_) {
    pendingSince_ = nowSeconds;
    pendingDated_ = true;
    return;
  }
  if (nowSeconds - pendingSince_ >= FlushDelaySeconds) Flush();
}

bool Prefs::Flush() {
  if (!pending_) return true;
  if (!file_.empty()) {
    std::string reason;
    if (!db_ && !OpenDatabase(reason)) {
      ReportWriteFailure(reason);
      return false;
    }
    if (!WritePending(reason)) {
      // A fresh connection at the next attempt recovers from whatever state the error left.
      CloseDatabase();
      ReportWriteFailure(reason);
      return false;
    }
    ++writeTransactions_;
    if (failing_) {
      Log::Info("Prefs: saving to {} works again", file_.string());
      failing_ = false;
    }
  }
  for (Map::value_type* item : dirty_) item->second.dirty = false;
  dirty_.clear();
  clearPending_ = false;
  pending_ = false;
  return true;
}

void Prefs::ReportWriteFailure(const std::string& reason) {
  // Wait a full delay before the timer retries, so a full disk is not hit every frame.
  pendingSince_ = lastTick_;
  pendingDated_ = hasTicked_;
  if (failing_) return;  // a run of failures is logged once, and its end once
  failing_ = true;
  Log::Error("Prefs: could not save to {} ({}); the values stay in memory and saving is retried",
             file_.string(), reason);
}

bool Prefs::WritePending(std::string& reason) {
  return WriteRows(
      clearPending_, dirty_.size(),
      [&](size_t n) -> std::pair<const std::string&, const Slot&> {
        return {dirty_[n]->first, dirty_[n]->second};
      },
      reason);
}

bool Prefs::WriteSalvage(const Salvage& salvage, std::string& reason) {
  return WriteRows(
      false, salvage.rows.size(),
      [&](size_t n) -> std::pair<const std::string&, const Slot&> {
        return {salvage.rows[n].first, salvage.rows[n].second};
      },
      reason);
}

bool Prefs::WriteRows(bool clearFirst, size_t count, const RowAt& row, std::string& reason) {
  int rc = SQLITE_OK;
  auto run = [&](sqlite3_stmt* stmt) {
    rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
  };
  bool ok = run(begin_);
  if (ok && clearFirst) ok = run(clearAll_);
  for (size_t n = 0; ok && n < count; ++n) {
    const auto [key, slot] = row(n);
    BindRow(upsert_, key, slot.kind, slot.i, slot.f, slot.s);
    ok = run(upsert_);
    sqlite3_clear_bindings(upsert_);
  }
  if (ok) ok = run(commit_);
  if (ok) return true;
  reason = SqlError(db_, rc);
  if (!sqlite3_get_autocommit(db_)) run(rollback_);
  return false;
}

// --- opening --------------------------------------------------------------------------------

bool Prefs::OpenDatabase(std::string& reason) {
  // Two attempts: the second one starts from a fresh file after a damaged one was set aside,
  // with the rows that could be read out of it.
  std::optional<Salvage> salvage;
  for (int attempt = 0; attempt < 2; ++attempt) {
    integrityFailed_ = false;
    OpenResult result = TryOpen(reason, salvage ? &*salvage : nullptr);
    if (result == OpenResult::Ok) return true;
    if (result == OpenResult::Damaged && integrityFailed_ && db_ && !salvage)
      salvage = SalvageRows();
    CloseDatabase();
    if (result == OpenResult::Unreachable || !SetAside(reason, salvage ? &*salvage : nullptr))
      return false;
  }
  return false;
}

Prefs::OpenResult Prefs::TryOpen(std::string& reason, const Salvage* salvage) {
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) return Failure(rc, reason);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_handler(db_, &Prefs::OnBusy, this);

  OpenResult result = CheckIntegrity(reason);
  if (result == OpenResult::Damaged && integrityFailed_ && RepairInPlace(reason))
    result = OpenResult::Ok;
  if (result == OpenResult::Ok) result = CheckSchema(reason);
  if (result != OpenResult::Ok) return result;

  std::string journalMode;
  rc = sqlite3_exec(db_, "PRAGMA journal_mode = WAL", KeepFirstColumn, &journalMode, nullptr);
  for (const char* sql : {"PRAGMA synchronous = NORMAL", CreateTableSql}) {
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) return Failure(rc, reason);
  if (journalMode != "wal") {
    Log::Warning("Prefs: {} runs in journal mode {:?} instead of WAL", file_.string(), journalMode);
  }
  if (!PrepareStatements(reason)) return OpenResult::Unreachable;
  if (salvage && !WriteSalvage(*salvage, reason)) return OpenResult::Unreachable;
  return LoadValues(reason);
}

Prefs::OpenResult Prefs::Failure(int rc, std::string& reason) {
  reason = SqlError(db_, rc);
  return IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Unreachable;
}

Prefs::OpenResult Prefs::CheckIntegrity(std::string& reason) {
  std::string firstProblem;
  // The full check: the quick one misses an index that no longer matches its table, and
  // upserts through such an index add rows that are never read back. The file is tiny.
  int rc = EachRow(db_, "PRAGMA integrity_check", [&](sqlite3_stmt* row) {
    std::string_view line = ColumnText(row, 0);
    if (line != "ok" && firstProblem.empty()) firstProblem = line;
  });
  if (rc != SQLITE_DONE) {
    // A database whose pages are broken (rather than no database at all) may still hold rows.
    integrityFailed_ = (rc & 0xff) == SQLITE_CORRUPT;
    return Failure(rc, reason);
  }
  if (!firstProblem.empty()) {
    reason = "integrity check: " + firstProblem;
    integrityFailed_ = true;
    return OpenResult::Damaged;
  }
  return OpenResult::Ok;
}

bool Prefs::RepairInPlace(const std::string& problem) {
  // Most damage a cut or a stray write leaves is in an index, which the table can rebuild.
  if (sqlite3_exec(db_, "REINDEX", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  integrityFailed_ = false;
  std::string again;
  if (CheckIntegrity(again) != OpenResult::Ok) return false;
  Log::Warning("Prefs: the store file {} was damaged ({}); rebuilt its indexes, every value kept",
               file_.string(), problem);
  return true;
}

Prefs::Salvage Prefs::SalvageRows() {
  Salvage out;
  // The rows the key index names, as far as it reads: what a broken table page held.
  std::set<sqlite3_int64> listed;
  EachRow(db_, "SELECT rowid FROM prefs INDEXED BY sqlite_autoindex_prefs_1",
          [&](sqlite3_stmt* row) { listed.insert(sqlite3_column_int64(row, 0)); });

  sqlite3_stmt* scan = nullptr;
  sqlite3_stmt* probe = nullptr;
  sqlite3_prepare_v2(db_,
                     "SELECT rowid, key, kind, value FROM prefs WHERE rowid > ?1 ORDER BY rowid",
                     -1, &scan, nullptr);
  sqlite3_prepare_v2(db_, "SELECT rowid, key, kind, value FROM prefs WHERE rowid = ?1", -1, &probe,
                     nullptr);
  std::set<sqlite3_int64> seen;
  int unreadable = 0;
  sqlite3_int64 after = std::numeric_limits<sqlite3_int64>::min();
  // Takes the row `stmt` is on, moving `after` past it.
  auto take = [&](sqlite3_stmt* stmt) {
    after = sqlite3_column_int64(stmt, 0);
    seen.insert(after);
    Slot slot;
    // Shifted one column: ReadRow reads the key's kind and value from columns 1 and 2.
    if (!ReadRow(stmt, slot.kind, slot.i, slot.f, slot.s, 1)) {
      ++unreadable;
      return;
    }
    out.rows.emplace_back(std::string(ColumnText(stmt, 1)), std::move(slot));
  };
  // A probe of one row id: true when it found a row there.
  auto found = [&](sqlite3_int64 id, int& broken) {
    sqlite3_bind_int64(probe, 1, id);
    const int rc = sqlite3_step(probe);
    if (rc == SQLITE_ROW)
      take(probe);
    else if (rc != SQLITE_DONE)
      ++broken;
    sqlite3_reset(probe);
    return rc == SQLITE_ROW;
  };
  int bridged = 0;  // row ids that failed inside stretches walked past
  while (scan && probe) {
    sqlite3_bind_int64(scan, 1, after);
    int rc;
    while ((rc = sqlite3_step(scan)) == SQLITE_ROW) take(scan);
    sqlite3_reset(scan);
    if (rc == SQLITE_DONE) break;
    // A broken page: step past it one row id at a time, then on to the rows the index names.
    int broken = 0;
    bool resumed = false;
    const sqlite3_int64 from = after == std::numeric_limits<sqlite3_int64>::min() ? 0 : after;
    for (sqlite3_int64 id = from + 1; !resumed && id <= from + MaxSalvageGap; ++id)
      resumed = found(id, broken);
    for (auto it = listed.upper_bound(from + MaxSalvageGap); !resumed && it != listed.end(); ++it)
      resumed = found(*it, broken);
    if (!resumed) break;
    bridged += broken;
  }
  sqlite3_finalize(scan);
  sqlite3_finalize(probe);
  int unlisted = 0;
  for (sqlite3_int64 id : listed) unlisted += seen.count(id) == 0;
  out.lost = std::max(unlisted, bridged) + unreadable;
  return out;
}

Prefs::OpenResult Prefs::CheckSchema(std::string& reason) {
  // An empty database gets the table; any other database must hold our table as we make it.
  int objects = 0;
  int rc = EachRow(db_, "SELECT count(*) FROM sqlite_master",
                   [&](sqlite3_stmt* row) { objects = sqlite3_column_int(row, 0); });
  if (rc != SQLITE_DONE) return Failure(rc, reason);
  if (objects == 0) return OpenResult::Ok;

  std::vector<std::string> columns;
  bool keyIsPrimary = false;
  rc =
      EachRow(db_, "SELECT name, type, pk FROM pragma_table_info('prefs')", [&](sqlite3_stmt* row) {
        columns.emplace_back(ColumnText(row, 0));
        if (columns.back() == "key") {
          keyIsPrimary = ColumnText(row, 1) == "TEXT" && sqlite3_column_int(row, 2) == 1;
        }
      });
  if (rc != SQLITE_DONE) return Failure(rc, reason);
  if (columns != std::vector<std::string>{"key", "kind", "value"} || !keyIsPrimary) {
    reason = columns.empty() ? "no prefs table" : "unexpected layout of the prefs table";
    return OpenResult::Damaged;
  }
  return OpenResult::Ok;
}

bool Prefs::PrepareStatements(std::string& reason) {
  struct Wanted {
    sqlite3_stmt** stmt;
    const char* sql;
  };
  for (Wanted w : {Wanted{&begin_, "BEGIN IMMEDIATE"}, Wanted{&commit_, "COMMIT"},
                   Wanted{&rollback_, "ROLLBACK"}, Wanted{&upsert_, UpsertSql},
                   Wanted{&clearAll_, "DELETE FROM prefs"}}) {
    int rc = sqlite3_prepare_v3(db_, w.sql, -1, SQLITE_PREPARE_PERSISTENT, w.stmt, nullptr);
    if (rc != SQLITE_OK) {
      reason = SqlError(db_, rc);
      return false;
    }
  }
  return true;
}

Prefs::OpenResult Prefs::LoadValues(std::string& reason) {
  // A pending clear makes the file's values irrelevant.
  if (clearPending_) return OpenResult::Ok;
  // Read aside first: a file found damaged halfway must leave nothing of itself behind.
  Map loaded;
  int skipped = 0;
  int rc = EachRow(db_, "SELECT key, kind, value FROM prefs", [&](sqlite3_stmt* row) {
    Slot slot;
    if (!ReadRow(row, slot.kind, slot.i, slot.f, slot.s)) {
      ++skipped;
      return;
    }
    loaded.try_emplace(std::string(ColumnText(row, 0)), std::move(slot));
  });
  if (rc != SQLITE_DONE) {
    // Damage the check did not see: salvaged like the damage it does see.
    integrityFailed_ = IsDamageCode(rc);
    return Failure(rc, reason);
  }
  if (skipped > 0) {
    Log::Warning("Prefs: skipped {} unreadable values in {}", skipped, file_.string());
  }
  if (known_) {
    // Reopened after a failed write: what is in memory is newer than the file.
    values_.merge(loaded);
    return OpenResult::Ok;
  }
  // Opened late, after the game ran without its file: the values the game set since start win
  // (and are written); its guesses from defaults give way to the file's values.
  int kept = 0;
  for (auto& [key, slot] : loaded) {
    auto it = values_.find(key);
    if (it == values_.end()) {
      values_.try_emplace(key, std::move(slot));
    } else if (!it->second.guessed) {
      ++kept;
    } else {
      const bool dirty = it->second.dirty;  // still listed: it rewrites the file's own value
      it->second = std::move(slot);
      it->second.dirty = dirty;
    }
  }
  if (failing_) {
    Log::Info("Prefs: opened {} late: {} values loaded, {} of them replaced by values set since",
              file_.string(), loaded.size(), kept);
  }
  known_ = true;
  readAbsent_.clear();
  return OpenResult::Ok;
}

bool Prefs::SetAside(std::string& reason, const Salvage* salvage) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string base = file_.string();
  fs::path aside;
  for (int n = 1;; ++n) {
    aside = base + ".damaged-" + std::to_string(n);
    if (!fs::exists(aside, ec) && !fs::exists(aside.string() + "-wal", ec)) break;
  }
  fs::rename(file_, aside, ec);
  if (ec) {
    reason = fmt::format("damaged ({}) and could not be moved aside: {}", reason, ec.message());
    return false;
  }
  // The log and index files belong to the damaged file: left behind, SQLite would replay an old
  // log into the fresh store.
  for (const char* companion : {"-wal", "-shm", "-journal"}) {
    fs::path from = base + companion;
    if (fs::exists(from, ec)) fs::rename(from, aside.string() + companion, ec);
  }
  if (salvage) {
    Log::Error(
        "Prefs: the store file {} is damaged ({}); moved it to {} and kept the {} values that "
        "still read in a fresh file, {} lost",
        base, reason, aside.string(), salvage->rows.size(), salvage->lost);
  } else {
    Log::Error(
        "Prefs: the store file {} is damaged ({}); moved it to {} and started with "
        "default values",
        base, reason, aside.string());
  }
  return true;
}

int Prefs::OnBusy(void* self, int attempt) {
  auto* prefs = static_cast<Prefs*>(self);
  if (prefs->closing_) {
    const auto waited = std::chrono::steady_clock::now() - prefs->closingSince_;
    if (waited >= std::chrono::milliseconds(kExitLockWaitMs)) return 0;
    if (!prefs->closingWaitSaid_) {
      prefs->closingWaitSaid_ = true;
      ++prefs->lockWaits_;
      Log::Warning("Prefs: {} is locked by another program; waiting up to {} s to save",
                   prefs->file_.string(), kExitLockWaitMs / 1000);
    }
    sqlite3_sleep(BusySleepMs);
    return 1;
  }
  if (prefs->failing_ || attempt * BusySleepMs >= BusyTimeoutMs) return 0;
  if (attempt == 0) ++prefs->lockWaits_;
  sqlite3_sleep(BusySleepMs);
  return 1;
}

void Prefs::CloseDatabase() {
  for (sqlite3_stmt** stmt : {&begin_, &commit_, &rollback_, &upsert_, &clearAll_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

}  // namespace gw
