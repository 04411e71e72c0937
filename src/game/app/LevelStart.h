#pragma once
// How a level controller starts its level from its records: the record at the stored index,
// its set piece kept and the others dropped, the level's vehicle on the record's start pose,
// its engine started when asked (ToggleEngine). The construction controller starts from its Levels
// list; the lesson and task-level controllers from their level records.
//
//   const int level = LevelStart::SelectedIndex(GetRun(), rows::ExcavatorLessons);
//   const LevelInfo* record =
//       LevelStart::KeepRecord(levelsInfo, &LevelInfo::levelObject, level, Others::Destroy);
//   if (record) LevelStart::PlaceAtStart(*vehicle, record->playerPos.Get());

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/app/LevelRow.h"

namespace gw {

class Run;
class Transform;

struct LevelStart {
  // What becomes of the set pieces of the levels not played.
  enum class Others {
    Leave,    // as the scene has them (the construction levels start hidden)
    Hide,     // hidden, kept (the task levels)
    Destroy,  // gone (the lessons)
  };

  // The level index stored under the row's selected key (0 when absent), held inside the list:
  // the row's stored total, or `levels` when that is more.
  static int SelectedIndex(Run& run, const LevelRow& row, int levels = 0);
  // The same for the row whose selected key is `selectedKey` (the key a scene's `levelKey`
  // names, so that the scene builds the level its controller plays); a key of no row is read
  // as a plain index, 0 at least.
  static int SelectedIndex(Run& run, std::string_view selectedKey, int levels);

  // Whether the scene has level `index`: its set piece is here, or the scene would build it
  // when that level is chosen (a level's file is built only when it is played).
  static bool HasLevel(Run& run, const std::vector<Ref<GameObject>>& pieces, int index);
  template <class Record>
  static bool HasRecordLevel(Run& run, const std::vector<Record>& records,
                             Ref<GameObject> Record::*setPiece, int index) {
    std::vector<Ref<GameObject>> pieces;
    pieces.reserve(records.size());
    for (const Record& r : records) pieces.push_back(r.*setPiece);
    return HasLevel(run, pieces, index);
  }

  // Shows the set piece at `index` and leaves, hides or destroys the others (unset entries are
  // skipped); the kept piece, or nullptr when `index` has none (out of range or unset).
  static GameObject* KeepSetPiece(const std::vector<Ref<GameObject>>& pieces, int index,
                                  Others others);
  // The same over records whose set piece is the field `setPiece`: the record at `index`, or
  // nullptr when there is none (then no piece is shown).
  template <class Record>
  static const Record* KeepRecord(const std::vector<Record>& records,
                                  Ref<GameObject> Record::*setPiece, int index, Others others) {
    std::vector<Ref<GameObject>> pieces;
    pieces.reserve(records.size());
    for (const Record& r : records) pieces.push_back(r.*setPiece);
    const bool inRange = index >= 0 && index < static_cast<int>(records.size());
    KeepSetPiece(pieces, inRange ? index : -1, others);
    return inRange ? &records[static_cast<size_t>(index)] : nullptr;
  }

  // Puts `vehicle` at the position and rotation of `pose`, at rest, and shows it; without a
  // pose it is only shown.
  static void PlaceAtStart(GameObject& vehicle, const Transform* pose);
  // Starts a stopped engine or stops a running one (the vehicle package's kill-or-start), as
  // the engine-start buttons do: a level's vehicle stands with its engine off until then.
  static void ToggleEngine(GameObject& vehicle);
};

}  // namespace gw
