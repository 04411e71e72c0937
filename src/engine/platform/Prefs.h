#pragma once
// The saved-progress store: typed values (int, float, text) under case-sensitive keys.
//
// Every value lives in memory; reads and sets never touch the disk after Open. Changed keys
// reach an SQLite file (WAL) in one transaction per flush: on Tick once the oldest unflushed
// change is a second old, on an explicit Flush (scene change, pause, quit) and on destruction.
// Main thread only; no locking.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace gw {

class Prefs {
 public:
  enum class Kind { Int, Float, String };
  struct Entry {
    std::string key;
    Kind kind;
    int i;
    float f;
    std::string s;
  };

  // An in-memory store with no file (tests, fallbacks); flushes succeed without writing.
  Prefs();
  // Writes what is pending, waiting up to kExitLockWaitMs for a lock held by another program;
  // a failure is logged and the values are lost with the store.
  ~Prefs();
  static constexpr int kExitLockWaitMs = 3000;
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // Opens or creates the store file and loads every value. A file that fails SQLite's full
  // integrity check is repaired in place first (its indexes rebuilt from the table); one that
  // still fails is damaged: every row that still reads is copied into a fresh file, the damaged
  // one is moved aside (".damaged-<n>" appended to its name) and one log line says how many
  // values were kept and how many lost. A file that is no database or does not hold the store's
  // table is moved aside the same way and the store starts empty. A file
  // that cannot be reached (locked, unwritable, missing directory) is logged and the store runs
  // in memory, retrying at each flush; when a retry opens it, the file's values are loaded and
  // only the values the game set since start replace them. A value that only repeats a default
  // (set after its key was read as absent, as a counter or a repaired value is) is a guess and
  // gives way to the file's. Never returns null.
  static std::unique_ptr<Prefs> Open(const std::filesystem::path& file);

  // The stored integer, `defaultValue` when absent or stored with another kind.
  int GetInt(std::string_view key, int defaultValue = 0);
  // The stored float, `defaultValue` when absent or stored with another kind.
  float GetFloat(std::string_view key, float defaultValue = 0.0f);
  // The stored text, `defaultValue` when absent or stored with another kind.
  std::string GetString(std::string_view key, std::string_view defaultValue = "");

  // Stores `value` under `key` (replacing a value of any kind); in memory until the next flush.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  // True when `key` holds a value of any kind.
  bool HasKey(std::string_view key);
  // Removes every key; the file is emptied at the next flush.
  void DeleteAll();

  // Writes every changed value now in one transaction. False when the write failed (logged
  // once per run of failures); the values then stay pending and are retried at the next flush.
  bool Flush();
  // Called once per frame with the run's unscaled clock in seconds: flushes when the oldest
  // unflushed change is at least one second old. A change is dated by the last Tick before it.
  void Tick(double nowSeconds);

  // Every key with its value, sorted by key.
  std::vector<Entry> Entries() const;
  // Number of write transactions committed to the file so far.
  uint64_t WriteTransactions() const { return writeTransactions_; }
  // Number of times a lock held by another program made the store wait. Only the first attempt
  // of a run of failures waits (briefly); retries give up at once, so they cost the frame nothing.
  uint64_t LockWaits() const { return lockWaits_; }
  // True once the file's values are in memory (or there is no file, or the store was
  // cleared): false while a file that could not be opened is being retried.
  bool FileLoaded() const { return known_; }
  // The store file; empty for an in-memory store.
  const std::filesystem::path& File() const { return file_; }

 private:
  struct Slot {
    Kind kind = Kind::Int;
    bool dirty = false;
    // Before the file is loaded: the value derives from a default read, and whether the key was
    // read since it was set (a later set then derives from this value).
    bool guessed = false;
    bool readSinceSet = false;
    int i = 0;
    float f = 0.0f;
    std::string s;
  };
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using Map = std::unordered_map<std::string, Slot, KeyHash, std::equal_to<>>;

  explicit Prefs(std::filesystem::path file);

  // Called by SQLite while another program holds the file's lock: waits a little, unless the
  // store is already failing.
  static int OnBusy(void* prefs, int attempt);

  // The slot for a set of `key`, created when absent; false when it already holds `kind` and
  // `same` says its value is the one being set.
  template <class Same>
  Map::iterator SlotForSet(std::string_view key, Kind kind, Same&& same, bool& changed);
  // Records a read of `key`; `slot` is null when the key is absent.
  void NoteRead(std::string_view key, Slot* slot);
  void MarkDirty(Map::value_type& item);
  void MarkPending();
  // The slot for a read of `kind`, or null (absent, or another kind: warned once).
  const Slot* SlotForGet(std::string_view key, Kind kind);

  // Outcome of one attempt at opening the file: usable, damaged (to be set aside), or not
  // reachable right now (permissions, missing directory, lock, I/O error).
  enum class OpenResult { Ok, Damaged, Unreachable };
  // The rows read out of a damaged file, to go into the fresh one.
  struct Salvage {
    std::vector<std::pair<std::string, Slot>> rows;
    int lost = 0;
  };

  // Opens, validates and loads the file, setting a damaged one aside; false with `reason` when
  // the store stays without a database for now.
  bool OpenDatabase(std::string& reason);
  OpenResult TryOpen(std::string& reason, const Salvage* salvage);
  OpenResult CheckIntegrity(std::string& reason);
  // After a failed integrity check: rebuilds the indexes and checks again.
  bool RepairInPlace(const std::string& reason);
  // Every row of a damaged file's table that still reads, and how many do not.
  Salvage SalvageRows();
  // Writes salvaged rows into the freshly made file.
  bool WriteSalvage(const Salvage& salvage, std::string& reason);
  // The n-th row of a write: its key and value.
  using RowAt = std::function<std::pair<const std::string&, const Slot&>(size_t)>;
  // Writes `count` rows in one transaction, after emptying the table when `clearFirst`; on a
  // failure the transaction is rolled back and `reason` says why.
  bool WriteRows(bool clearFirst, size_t count, const RowAt& row, std::string& reason);
  OpenResult CheckSchema(std::string& reason);
  bool PrepareStatements(std::string& reason);
  OpenResult LoadValues(std::string& reason);
  // Describes the failed SQLite call `rc` in `reason` and classifies it.
  OpenResult Failure(int rc, std::string& reason);
  bool SetAside(std::string& reason, const Salvage* salvage);
  void CloseDatabase();
  bool WritePending(std::string& reason);
  void ReportWriteFailure(const std::string& reason);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* clearAll_ = nullptr;

  Map values_;
  // Items changed since the last successful flush; map nodes keep their address on rehash,
  // and nothing is erased from the map except by DeleteAll, which empties this list too.
  std::vector<Map::value_type*> dirty_;
  bool clearPending_ = false;
  bool pending_ = false;
  bool hasTicked_ = false;
  bool pendingDated_ = false;
  double lastTick_ = 0.0;
  double pendingSince_ = 0.0;
  bool failing_ = false;
  // Set while the store is being closed: a lock is waited for longer, once.
  bool closing_ = false;
  bool closingWaitSaid_ = false;
  std::chrono::steady_clock::time_point closingSince_{};
  // The last integrity check failed on a database that opened (rather than on no database).
  bool integrityFailed_ = false;
  // The values in memory are the whole truth: the file was loaded (or there is none, or the
  // game cleared the store). Until then reads of absent keys are noted, to tell guesses apart.
  bool known_ = true;
  std::unordered_set<std::string, KeyHash, std::equal_to<>> readAbsent_;
  uint64_t writeTransactions_ = 0;
  uint64_t lockWaits_ = 0;
  std::unordered_set<std::string> kindWarnings_;
};

// The kind as the store file and the prefs tool spell it: "int", "float" or "text".
std::string_view PrefsKindName(Prefs::Kind kind);

// a + b, held at the ends of the int range: counters kept in the store stop at the maximum
// instead of wrapping to negative values.
int SaturatingAdd(int a, int b);

}  // namespace gw
