/*
 * Reads YAML scene and template files into documents and turns them into game objects in a World.
 * SceneFiles finds, checks, parses and caches the files; a Builder walks a document's nodes,
 * creating objects, components and fields, and reports each problem with its place in the file.
 * Refs between objects are only recorded while objects are made, together with the scope they were
 * written in, and are looked up in Resolve once the roots exist. SceneBuild spreads that work over
 * calls: Step makes objects, Finish resolves refs and hands over the result. A scene with one
 * recorded error yields no objects at all. Templates reached by "@Name" get a Builder of their
 * own, and the shared TemplateAssets keeps their roots and the list of those being built.
 */
#include "engine/scene/SceneFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include "engine/core/World.h"
#include "engine/reflect/Registry.h"

namespace gw {

std::string SceneError::ToString() const {
  if (mark.line == 0) return fmt::format("{}: {}", file, message);
  return fmt::format("{}:{}:{}: {}", file, mark.line, mark.column, message);
}

// Gives -1 for an unknown name, which the caller's range check then turns into an error. Number 3
// has no name here and can only be written as a number.
int LayerFromName(std::string_view name) {
  static const std::pair<std::string_view, int> builtIn[] = {
      {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}};
  for (auto& [n, i] : builtIn)
    if (n == name) return i;
  return -1;
}

// ---- files -------------------------------------------------------------------------------

SceneFiles::SceneFiles(std::filesystem::path assetsDir) : assets_(std::move(assetsDir)) {}

// A relative path is taken below the "scenes" folder of the assets; an absolute one, or any path
// when no assets folder was given, is used as it stands.
std::filesystem::path SceneFiles::Resolve(const std::string& file) const {
  std::filesystem::path p(file);
  if (p.is_absolute() || assets_.empty()) return p;
  return assets_ / "scenes" / p;
}

const std::string* SceneFiles::TemplateFile(std::string_view name) const {
  auto it = templates_.find(std::string(name));
  return it == templates_.end() ? nullptr : &it->second;
}

namespace {

// Edits (insert, delete, replace one letter) between two short names.
size_t EditDistance(std::string_view a, std::string_view b) {
  // One row of the usual distance table is enough: row[j] holds the cost of turning the letters of
  // `a` read so far into the first j letters of `b`. It starts as 0, 1, 2, ... because an empty
  // `a` needs j inserts.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    // The cell up and to the left is overwritten before it is needed, so it is carried along in
    // `diagonal`.
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t up = row[j];
      // The three costs are a delete, an insert, and a replace that is free when the letters
      // match. "GamePlay" against "Gameplay" differs only in the P, so the result is 1.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

}  // namespace

// An empty result means the name is accepted. That is also the answer when no scene names are
// known, since there is nothing to check against.
std::string SceneFiles::CheckSceneName(std::string_view name) const {
  if (sceneNames_.empty() || sceneNames_.count(name)) return {};
  std::string message = fmt::format("no scene of the catalog is named \"{}\"", Printable(name));
  // A near miss is most likely a typo or a letter case slip ("GamePlay" and "Gameplay" differ).
  std::string_view best;
  // With a strict comparison, starting at 3 lets only names at most two edits away be suggested;
  // among equally near names the first one met wins. Names longer than 64 letters skip the search,
  // which costs the product of both lengths for each known name.
  size_t bestDistance = 3;
  if (name.size() <= 64)
    for (const std::string& known : sceneNames_)
      if (size_t d = EditDistance(name, known); d < bestDistance) {
        best = known;
        bestDistance = d;
      }
  if (!best.empty()) message += fmt::format(" (did you mean \"{}\"?)", best);
  return message;
}

// Documents are cached under the name exactly as the caller wrote it, so a second request neither
// reads nor parses. Failures are not cached: the file is tried again on the next call. On failure
// the result is null and `error` says why; on a cache hit `error` is left untouched.
const SceneDocument* SceneFiles::Get(const std::string& file, SceneError& error) {
  if (auto it = cache_.find(file); it != cache_.end()) return it->second.get();
  std::filesystem::path path = Resolve(file);
  error.file = path.string();
  error.mark = {};
  // Only regular files: a directory reads as empty and a FIFO would block the game.
  std::error_code ec;
  // The error_code overload reports a missing file through the status instead of throwing, so the
  // open below can give the plainer message.
  auto status = std::filesystem::status(path, ec);
  if (std::filesystem::is_directory(status)) {
    error.message = "is a directory, not a scene file";
    return nullptr;
  }
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    error.message = "is not a regular file";
    return nullptr;
  }
  // A size that cannot be read is not an error here; a missing file passes on to the open, which
  // reports it.
  if (auto size = std::filesystem::file_size(path, ec); !ec && size > kMaxFileBytes) {
    error.message = fmt::format("the file is larger than {} MiB", kMaxFileBytes >> 20);
    return nullptr;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error.message = std::filesystem::exists(status) ? "cannot read the file"
                                                    : "cannot read the file: there is no such file";
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  auto sd = std::make_unique<SceneDocument>();
  sd->path = path.string();
  // The document must know its file name because Builder::Error asks the node's document for it,
  // which is how an error inside a template names the template's file and not the scene's.
  sd->doc.SetFile(sd->path);
  if (!sd->doc.Parse(text.str(), error.message, error.mark)) return nullptr;
  const SceneDocument* out = sd.get();
  // Only a document that parsed gets into the cache. The cache owns it and callers get a plain
  // pointer, which nodes and builders go on using.
  cache_[file] = std::move(sd);
  return out;
}

// ---- levels ------------------------------------------------------------------------------

namespace {

// The levels a `level` value names: one whole number or a list of them; false when it is
// anything else.
bool LevelNumbers(Node v, std::vector<int>& out) {
  // On failure `out` may already hold the numbers before the bad entry: [1, x] leaves 1 in it.
  // Callers use `out` only after a true result.
  auto one = [&](Node n) {
    int i = 0;
    if (!n.IsScalar() || !detail::ParseInt(n.Scalar(), i) || i < 0) return false;
    out.push_back(i);
    return true;
  };
  if (!v.IsSequence()) return one(v);
  // An empty list would make an object that belongs to no level, so it counts as a wrong value.
  if (v.Size() == 0) return false;
  for (uint32_t i = 0; i < v.Size(); ++i)
    if (!one(v[i])) return false;
  return true;
}

}  // namespace

// An object without a `level` belongs to every level, and kAllLevels builds them all. With `level:
// [1, 3]` the object is built for 1 and 3 and left out for 2.
bool LevelIsChosen(Node value, int chosen) {
  if (!value.IsValid() || chosen == kAllLevels) return true;
  std::vector<int> levels;
  // A value that names no level is built, so that the build reports it.
  if (!LevelNumbers(value, levels)) return true;
  return std::find(levels.begin(), levels.end(), chosen) != levels.end();
}

// Reads the level setup from the nodes alone, without building anything. The count is the highest
// number named plus one, so objects for levels 0 and 2 give 3. Children are searched too, but not
// the files of templates.
SceneLevels LevelsOf(const SceneDocument& file) {
  SceneLevels out;
  Node root = file.doc.Root();
  if (!root.IsMap()) return out;
  if (Node key = root.Get("levelKey"); key.IsScalar()) out.key.assign(key.Scalar());
  auto walk = [&](auto& self, Node list) -> void {
    for (uint32_t i = 0; list.IsSequence() && i < list.Size(); ++i) {
      Node object = list[i];
      if (!object.IsMap()) continue;
      std::vector<int> levels;
      // A malformed `level` is passed over here; the build reports it through CheckLevel.
      if (LevelNumbers(object.Get("level"), levels))
        for (int l : levels) out.count = std::max(out.count, l + 1);
      self(self, object.Get("children"));
    }
  };
  walk(walk, root.Get("objects"));
  return out;
}

// The name a level object goes by whether or not it is built: its own `name`, else the stem of its
// template's file, else "GameObject". A template file "levels/Cave.yaml" gives "Cave". The file is
// not opened, so the name inside it plays no part; CheckLevelName compares the two.
std::string LevelObjectName(const SceneFiles& files, Node object) {
  if (Node name = object.Get("name"); name.IsScalar()) return std::string(name.Scalar());
  Node t = object.Get("template");
  if (!t.IsScalar()) return "GameObject";
  const std::string* file = files.TemplateFile(t.Scalar());
  return std::filesystem::path(file ? *file : std::string(t.Scalar())).stem().string();
}

// ---- building ----------------------------------------------------------------------------

namespace {

// The longest chain of templates inside one another, counting the one about to be entered.
constexpr size_t kMaxTemplateDepth = 16;

// Where relative refs and ids of a part of a file are resolved.
struct Scope {
  GameObject* base = nullptr;      // template instance root; null for the scene file itself
  bool relativeByDefault = false;  // inside a template file, plain paths are relative
  // Ids are unique within one scope only, so two instances of the same template can both hold an
  // object with the same id.
  std::unordered_map<std::string, GameObject*> ids;
  Scope* outer = nullptr;      // for ids not found here
  std::string templateName;    // the template this part of the build comes from
  Scope* enclosing = nullptr;  // the scope the template instance was written in
};

// Makes the objects of one scene or one template. `current_` is the scope of the part being read
// and must be put back after each nested part, because ids are stored in it and refs remember it.
// Roots must be built before Resolve runs, since paths are looked up among finished objects.
class Builder final : public LoadContext {
 public:
  Builder(World& world, SceneFiles& files, TemplateAssets& assets, size_t maxErrors,
          int level = kAllLevels)
      : world_(world), files_(files), assets_(assets), maxErrors_(maxErrors), level_(level) {}

  std::vector<GameObject*> roots;
  std::vector<GameObject*> keep;
  std::vector<SceneError> errors;
  size_t objects = 0;
  bool keepSources = false;
  // The node each object was written as, filled only when keepSources is set. An instance's root
  // maps to the node that placed it, not to the root inside the template file.
  std::unordered_map<const GameObject*, Node> sources;
  // Gathered from each valid `level` value, including those of objects that are then left out.
  std::set<int> levelsNamed;
  std::set<std::string> levelFiles;

  // ---- LoadContext ----
  void Error(Node at, std::string message) override {
    // Errors past the limit are dropped while the build goes on, so one broken file cannot fill
    // the list without end.
    if (errors.size() >= maxErrors_) return;
    errors.push_back({at.Doc() ? at.Doc()->File() : file_, at.GetMark(), std::move(message)});
  }
  // The object may not exist yet, so the request waits for Resolve. The scope is stored with it
  // because by then `current_` no longer tells which template or instance the ref was written in.
  void ResolveObject(Node at, std::function<bool(GameObject&, std::string&)> assign) override {
    fixups_.push_back({at, current_, std::move(assign)});
  }
  void Later(std::function<void()> fn) override { later_.push_back(std::move(fn)); }
  std::string CheckSceneName(std::string_view name) override { return files_.CheckSceneName(name); }
  World* TargetWorld() override { return &world_; }

  // ---- building ----
  // Checks the file's top level; the objects are then built by Step.
  void Begin(const SceneDocument& file) {
    Node root = file.doc.Root();
    file_ = file.path;
    current_ = NewScope(nullptr, false, nullptr);
    fileScope_ = current_;
    if (!root.IsValid() || root.IsNull()) {
      Error(root, "the file holds nothing: a scene file is a map with an \"objects\" list");
      return;
    }
    if (!root.IsMap()) {
      Error(root, "a scene file is a map with an \"objects\" list");
      return;
    }
    // The object list is only remembered here and built by Step, so "levelKey" may stand after
    // "objects" in the file and is still known when the first level object is checked.
    for (uint32_t i = 0; i < root.Size(); ++i) {
      std::string_view key = root.Key(i).Scalar();
      Node value = root.Value(i);
      if (key == "objects") {
        if (!value.IsSequence() && !value.IsNull())
          Error(value, "\"objects\" is a list of objects");
        else
          objectList_ = value;
      } else if (key == "levelKey") {
        if (!value.IsScalar() || value.Scalar().empty())
          Error(value, "\"levelKey\" names the stored whole number that chooses the level");
        else
          hasLevelKey_ = true;
      } else if (key != "scene") {
        Error(root.Key(i),
              fmt::format("unknown key \"{}\" in a scene file (scene, levelKey, objects)",
                          Printable(key)));
      }
    }
  }

  // Builds root objects until about `budget` objects were made; true when all are built.
  bool Step(size_t budget) {
    current_ = fileScope_;
    size_t stopAt = objects + budget;
    while (nextRoot_ < objectList_.Size() && objects < stopAt) {
      if (GameObject* go = BuildObject(objectList_[nextRoot_], nullptr)) roots.push_back(go);
      ++nextRoot_;
    }
    return nextRoot_ >= objectList_.Size();
  }

  // Counts roots, not objects, so it moves unevenly when roots differ in size. A scene without
  // objects is complete from the start.
  float Progress() const {
    uint32_t total = objectList_.Size();
    return total == 0 ? 1.0f : static_cast<float>(nextRoot_) / static_cast<float>(total);
  }

  // Builds template `name` as the root of this builder and resolves its refs; the template
  // counts as being built (for "@Name" refs to it) until its refs are resolved.
  GameObject* BuildTemplateRoot(std::string_view name) {
    // Errors without a node of their own, such as an unknown template name, are reported under
    // file_, so it is set before anything can fail.
    if (const std::string* f = files_.TemplateFile(name))
      file_ = files_.Resolve(*f).string();
    else
      file_ = files_.Resolve(std::string(name)).string();
    if (!CanEnter(name, nullptr, Node(), nullptr, "refers to")) return nullptr;
    // Pushed before the build and popped only after Resolve, because an "@Name" ref met while
    // resolving starts another builder, which must see this template in the chain to notice a
    // cycle.
    assets_.building.emplace_back(name);
    GameObject* go = Instance(name, Node(), nullptr);
    if (go) roots.push_back(go);
    Resolve();
    assets_.building.pop_back();
    return go;
  }

  void Resolve() {
    // Walks by index and reads the size anew each round, because an assign may append refs and
    // move the vector's storage; the added refs are resolved in the same loop.
    for (size_t i = 0; i < fixups_.size(); ++i) {
      Fixup f = fixups_[i];  // copy: assign may add fixups
      std::string why;
      // Cleared for each ref, or one that led into a level left out would silence the next ref
      // that is really wrong.
      skippedRef_ = false;
      GameObject* go = Find(f.at, f.scope, why);
      if (!go) {
        // A ref into a level that was not built stays empty.
        if (!skippedRef_) Error(f.at, why);
        continue;
      }
      if (!f.assign(*go, why)) Error(f.at, why);
    }
    fixups_.clear();
    // The delayed calls come last, so they find the object refs already assigned.
    for (size_t i = 0; i < later_.size(); ++i) later_[i]();
    later_.clear();
  }

  // Frees everything built so far (after errors).
  void Discard() {
    // Destroying a root takes its children with it. Templates built for "@" refs are not among
    // these roots; they stay in TemplateAssets for later builds.
    for (GameObject* r : roots) world_.DestroyImmediate(*r);
    roots.clear();
    keep.clear();
  }

 private:
  struct Fixup {
    Node at;
    Scope* scope;
    std::function<bool(GameObject&, std::string&)> assign;
  };

  Scope* NewScope(GameObject* base, bool relative, Scope* outer) {
    // Scopes live in a deque, so adding one at the end leaves the pointers held by `current_`,
    // other scopes and recorded refs valid.
    scopes_.emplace_back();
    Scope& s = scopes_.back();
    s.base = base;
    s.relativeByDefault = relative;
    s.outer = outer;
    return &s;
  }

  // Returns null when nothing was made: either an error was recorded, or the object belongs to a
  // level that was not chosen.
  GameObject* BuildObject(Node n, Transform* parent) {
    if (!n.IsMap()) {
      Error(n, "an object is a map (name, components, children, ...)");
      return nullptr;
    }
    Node level = n.Get("level");
    if (level.IsValid()) {
      if (!CheckLevel(level)) {
        // After a reported bad `level` the object is built as if it had none, so that further
        // errors inside it show up in the same run.
        level = Node();
      } else if (!LevelIsChosen(level, level_)) {
        Skip(n, parent);
        return nullptr;
      }
    }
    if (Node t = n.Get("template"); t.IsValid()) {
      if (!t.IsScalar()) {
        Error(t, "\"template\" names a template");
        return nullptr;
      }
      GameObject* go = Instance(t.Scalar(), n, parent);
      if (go && level.IsValid()) {
        // Checked after the instance's own keys were applied, so a `name` written beside
        // `template` counts.
        CheckLevelName(*go, n, level);
        const std::string* file = files_.TemplateFile(t.Scalar());
        levelFiles.insert(file ? *file : std::string(t.Scalar()));
      }
      return go;
    }
    Node nameNode = n.Get("name");
    std::string name = nameNode.IsScalar() ? std::string(nameNode.Scalar()) : "GameObject";
    GameObject& go = world_.CreateStaged(std::move(name), parent);
    // Counted here only, so objects made inside template instances use up the Step budget like the
    // scene's own.
    ++objects;
    if (keepSources) sources[&go] = n;
    for (uint32_t i = 0; i < n.Size(); ++i) ObjectKey(go, n.Key(i), n.Value(i), false);
    return &go;
  }

  // Whether a `level` value can choose its object; false with an error when not.
  bool CheckLevel(Node level) {
    std::vector<int> levels;
    if (current_ && current_->relativeByDefault) {
      Error(level, "only a scene's own objects are chosen by level, not a template's");
      return false;
    }
    if (!hasLevelKey_) {
      Error(level,
            "a level object needs the scene's \"levelKey\" (the stored whole number that "
            "chooses the level)");
      return false;
    }
    if (!LevelNumbers(level, levels)) {
      Error(level, "\"level\" is a level number (0 or more) or a list of them");
      return false;
    }
    // Recorded before the choice is made, so the set does not depend on which level is being
    // built.
    levelsNamed.insert(levels.begin(), levels.end());
    return true;
  }

  // Refs reach a level object by the name LevelObjectName gives it whether it is built or
  // not, so a built one must bear that name.
  void CheckLevelName(GameObject& go, Node n, Node level) {
    // If "Cave.yaml" had a root named "Grotto", the ref "Cave/Door" would stay quietly empty while
    // the level is left out and fail as soon as it is built. This error makes both cases agree.
    const std::string expected = LevelObjectName(files_, n);
    if (go.Name() == expected) return;
    Error(level, fmt::format("the level's root is named \"{}\" but its file is \"{}\": rename "
                             "one, or write name: {} here",
                             Printable(go.Name()), Printable(expected), Printable(go.Name())));
  }

  // A level object not chosen: nothing of it is built, and refs into it stay empty.
  void Skip(Node n, Transform* parent) {
    // Stored by parent and name, the same pair FindBelow and FindFromRoots look for when a step is
    // missing. The parent is null for a root.
    skipped_.emplace(parent ? &parent->GetGameObject() : nullptr, LevelObjectName(files_, n));
    auto ids = [&](auto& self, Node object) -> void {
      if (!object.IsMap()) return;
      // Ids are collected from the children as well, since "#id" refs can point at any depth of
      // what was left out.
      if (Node id = object.Get("id"); id.IsScalar()) skippedIds_.emplace(id.Scalar());
      Node children = object.Get("children");
      for (uint32_t i = 0; children.IsSequence() && i < children.Size(); ++i)
        self(self, children[i]);
    };
    ids(ids, n);
  }

  // One key of an object, or of a template instance (which also allows set / template).
  void ObjectKey(GameObject& go, Node keyNode, Node v, bool instance) {
    // Keys are applied one at a time in the order they are written. `instance` allows the keys
    // that only make sense beside `template`; Instance deals with those itself.
    std::string_view key = keyNode.Scalar();
    if (key == "name") {
      std::string s;
      detail::Codec<std::string>::Load(s, v, *this);
      go.SetName(s);
    } else if (key == "id") {
      if (!v.IsScalar()) {
        Error(v, "an id is a text");
        return;
      }
      // The first object to use an id keeps it; the second use is an error, not a replacement.
      auto [it, added] = current_->ids.emplace(std::string(v.Scalar()), &go);
      if (!added) Error(v, fmt::format("id \"{}\" is used twice", Printable(v.Scalar())));
    } else if (key == "tag") {
      std::string s;
      detail::Codec<std::string>::Load(s, v, *this);
      go.SetTag(s);
    } else if (key == "layer") {
      int layer = 0;
      // Text that is no number is tried as a name: "Water" gives 4, while an unknown word gives -1
      // and fails the range check below, as 32 does.
      if (v.IsScalar() && !detail::ParseInt(v.Scalar(), layer)) layer = LayerFromName(v.Scalar());
      if (!v.IsScalar() || layer < 0 || layer > 31)
        Error(v,
              "a layer is a number 0..31 or a layer name (Default, TransparentFX, Ignore Raycast, "
              "Water, UI)");
      else
        go.SetLayer(layer);
    } else if (key == "active") {
      bool b = true;
      detail::Codec<bool>::Load(b, v, *this);
      go.SetActive(b);
    } else if (key == "keep") {
      bool b = false;
      detail::Codec<bool>::Load(b, v, *this);
      // The parent is already set at this point, because an object is created under it before its
      // keys are read.
      if (b && go.GetTransform().Parent()) Error(v, "only a root object can be kept across scenes");
      if (b) keep.push_back(&go);
    } else if (key == "position") {
      Vec3 p{};
      detail::Codec<Vec3>::Load(p, v, *this);
      go.GetTransform().SetLocalPosition(p);
    } else if (key == "rotation") {
      Quat q = QuatIdentity;
      detail::Codec<Quat>::Load(q, v, *this);
      go.GetTransform().SetLocalRotation(q);
    } else if (key == "scale") {
      Vec3 s{1, 1, 1};
      detail::Codec<Vec3>::Load(s, v, *this);
      go.GetTransform().SetLocalScale(s);
    } else if (key == "components") {
      if (!v.IsSequence() && !v.IsNull()) {
        Error(v, "\"components\" is a list");
        return;
      }
      for (uint32_t i = 0; i < v.Size(); ++i) AddComponent(go, v[i]);
    } else if (key == "children") {
      if (!v.IsSequence() && !v.IsNull()) {
        Error(v, "\"children\" is a list of objects");
        return;
      }
      for (uint32_t i = 0; i < v.Size(); ++i) BuildObject(v[i], &go.GetTransform());
    } else if (instance && (key == "template" || key == "set")) {
      // handled by Instance
    } else if (key == "level" && !inOverrides_) {
      // handled by BuildObject
    } else {
      Error(keyNode,
            fmt::format("unknown object key \"{}\" (name, id, tag, layer, active, keep, position, "
                        "rotation, scale, components, children{})",
                        Printable(key), instance ? ", template, set, level" : ", template, level"));
    }
  }

  void AddComponent(GameObject& go, Node n) {
    if (!n.IsMap()) {
      Error(n, "a component is a map with a \"type\"");
      return;
    }
    // Two spellings: {type: Text, text: Hi} or {Text: {text: Hi}}; the second one also lets
    // a component set a field that is itself called "type".
    Node type = n.Get("type");
    Node fields = n;
    // The single key must be a registered class and its value a map or nothing. {type: Text} has
    // one key too, but its value is a plain text, so it takes the other spelling; {Text: } makes a
    // component with no fields set.
    bool classForm = n.Size() == 1 && (n.Value(0).IsMap() || n.Value(0).IsNull()) &&
                     Registry::Global().FindClass(n.Key(0).Scalar());
    if (classForm) {
      type = n.Key(0);
      fields = n.Value(0);
    } else if (!type.IsScalar()) {
      Error(n, "a component needs a \"type\" (or is written as {ClassName: {fields}})");
      return;
    }
    const ClassInfo* info = Registry::Global().FindClass(type.Scalar());
    if (!info) {
      Error(type, fmt::format("unknown component \"{}\"", Printable(type.Scalar())));
      return;
    }
    if (!info->CanCreate()) {
      Error(type,
            fmt::format("component \"{}\" cannot be placed in a scene", Printable(type.Scalar())));
      return;
    }
    // The component is added before its fields are read, so the field loaders work on an object
    // that is already in place and have `current_` for their refs.
    Component& c = go.AddComponent(*info);
    LoadFields(c, fields, !classForm);
  }

  // `skipType`: the map also holds the component's "type" key.
  void LoadFields(Component& c, Node n, bool skipType = false) {
    const ClassInfo& info = c.Class();
    for (uint32_t i = 0; i < n.Size(); ++i) {
      std::string_view key = n.Key(i).Scalar();
      Node v = n.Value(i);
      if (skipType && key == "type") continue;
      // Handled before the field lookup, so "enabled" works on every component whether or not its
      // class lists such a field.
      if (key == "enabled") {
        bool b = true;
        detail::Codec<bool>::Load(b, v, *this);
        c.SetEnabled(b);
        continue;
      }
      const FieldInfo* f = info.FindField(key);
      if (!f) {
        // An unknown field is reported and skipped, so the remaining fields are still loaded and
        // checked.
        Error(n.Key(i), fmt::format("{} has no field \"{}\"", info.Name(), Printable(key)));
        continue;
      }
      f->Load(static_cast<Component*>(&c), v, *this);
    }
  }

  // The templates being built, outermost first, as seen from `scope`: those of the builders
  // that asked for this one ("@Name"), then the instances this builder is inside.
  std::vector<std::string_view> TemplateChain(const Scope* scope) const {
    std::vector<std::string_view> inner;
    // Walks outward, so the names come innermost first and are reversed below. Scopes without a
    // template name, those of a scene file and of instance overrides, add nothing.
    for (const Scope* s = scope; s; s = s->enclosing)
      if (!s->templateName.empty()) inner.push_back(s->templateName);
    std::vector<std::string_view> chain(assets_.building.begin(), assets_.building.end());
    // The template this builder was started for is in both lists: last in `building` and outermost
    // in `inner`. The first one is dropped when they match, so building [A, B] with scopes [C, B]
    // gives A, B, C and not A, B, B, C.
    for (auto it = inner.rbegin(); it != inner.rend(); ++it)
      if (!(it == inner.rbegin() && !chain.empty() && chain.back() == *it)) chain.push_back(*it);
    return chain;
  }

  // False (with an error at `at`, or in `why` when given) when building `name` from `scope`
  // would go round a cycle of templates, or nest too deep.
  bool CanEnter(std::string_view name, const Scope* scope, Node at, std::string* why,
                std::string_view verb) {
    std::vector<std::string_view> chain = TemplateChain(scope);
    bool cycle = std::find(chain.begin(), chain.end(), name) != chain.end();
    // A chain of 15 may take one more and reach 16; a chain of 16 is refused.
    if (!cycle && chain.size() < kMaxTemplateDepth) return true;
    std::string path;
    // The message shows the whole way round, for example "A -> B -> A".
    for (std::string_view t : chain) path += Printable(t) + " -> ";
    path += Printable(name);
    std::string message =
        cycle ? fmt::format("template \"{}\" {} itself: {}", Printable(name), verb, path)
              : fmt::format("templates nest deeper than {} levels: {}", kMaxTemplateDepth, path);
    if (why)
      *why = std::move(message);
    else
      Error(at, std::move(message));
    return false;
  }

  // Places a template: builds its root in a scope of its own, then applies the keys written beside
  // `template`, and `set` last. An invalid `n` means the bare template is wanted, with no
  // overrides. Returns null after an error, or when the template's root could not be made.
  GameObject* Instance(std::string_view name, Node n, Transform* parent) {
    // The root of BuildTemplateRoot was checked there; instances inside it are checked here.
    if (n.IsValid() && !CanEnter(name, current_, n, nullptr, "contains")) return nullptr;
    const std::string* file = files_.TemplateFile(name);
    std::string path = file ? *file : std::string(name);
    // A name the catalog does not know may still be a file path, recognised by ".yaml" in it.
    if (!file && path.find(".yaml") == std::string::npos) {
      Error(n, fmt::format("unknown template \"{}\"", Printable(name)));
      return nullptr;
    }
    SceneError err;
    const SceneDocument* doc = files_.Get(path, err);
    if (!doc) {
      // This error comes ready-made with its own file and mark, so it is stored directly, under
      // the same limit that Error keeps.
      if (errors.size() < maxErrors_) errors.push_back(err);
      return nullptr;
    }
    Node root = doc->doc.Root().Get("root");
    if (!root.IsMap()) {
      if (errors.size() < maxErrors_)
        errors.push_back({doc->path, doc->doc.Root().GetMark(),
                          "a template file is a map with a \"root\" object"});
      return nullptr;
    }
    Scope* outer = current_;
    // No outer scope: ids of the surrounding file cannot be seen from inside a template, nor the
    // template's ids from outside it.
    Scope* inner = NewScope(nullptr, true, nullptr);
    inner->templateName = std::string(name);
    inner->enclosing = outer;
    current_ = inner;
    GameObject* go = BuildObject(root, parent);
    // The root exists only now, but refs recorded during the build hold the scope itself, so they
    // find this base when they are resolved.
    inner->base = go;
    current_ = outer;
    if (!go || !n.IsMap()) return go;
    // Replaces the entry BuildObject made for the same object, which pointed into the template
    // file.
    if (keepSources) sources[go] = n;
    // Instance keys override the template's root; `set` reaches inside it.
    Scope* overrides = NewScope(go, false, outer);
    overrides->enclosing = outer;
    overrides->ids = {};
    for (uint32_t i = 0; i < n.Size(); ++i) {
      std::string_view key = n.Key(i).Scalar();
      if (key == "id") {
        ObjectKey(*go, n.Key(i), n.Value(i), true);  // ids of the instance belong to the outer file
      } else if (key != "template" && key != "set") {
        Scope* saved = current_;
        // Only components and children can hold refs or further objects, so only they are read in
        // the override scope.
        current_ = key == "components" || key == "children" ? overrides : current_;
        ObjectKey(*go, n.Key(i), n.Value(i), true);
        current_ = saved;
      }
    }
    // Comes after the other keys, so its paths also reach children the instance has just added.
    // Overrides inside the template file were applied while it was built, so the outer ones win.
    if (Node set = n.Get("set"); set.IsValid()) ApplyOverrides(*go, set, overrides);
    return go;
  }

  void ApplyOverrides(GameObject& root, Node set, Scope* scope) {
    if (!set.IsMap()) {
      Error(set, "\"set\" maps paths inside the template to changes");
      return;
    }
    Scope* saved = current_;
    current_ = scope;
    // Changes take effect in order: once an entry renames an object, later paths must use the new
    // name.
    for (uint32_t i = 0; i < set.Size(); ++i) {
      std::string_view path = set.Key(i).Scalar();
      std::string why;
      skippedRef_ = false;
      GameObject* target = path == "." || path.empty() ? &root : FindBelow(root, path, why);
      if (!target) {
        if (!skippedRef_) Error(set.Key(i), why);
        continue;
      }
      Node changes = set.Value(i);
      if (!changes.IsMap()) {
        Error(changes, "the changes of an object are a map");
        continue;
      }
      for (uint32_t j = 0; j < changes.Size(); ++j) {
        std::string_view key = changes.Key(j).Scalar();
        // A key naming a registered class changes a component, other keys are object keys. Under
        // "Body/Label", `Text: {text: Hi}` sets a field and `active: false` switches the object
        // off.
        const ClassInfo* info = Registry::Global().FindClass(key);
        if (!info) {
          inOverrides_ = true;
          ObjectKey(*target, changes.Key(j), changes.Value(j), false);
          inOverrides_ = false;
          continue;
        }
        Component* c = nullptr;
        for (auto& comp : target->Components())
          if (&comp->Class() == info) {
            c = comp.get();
            break;
          }
        if (!c) {
          Error(changes.Key(j), fmt::format("object \"{}\" has no {} component to change",
                                            Printable(target->Name()), Printable(key)));
          continue;
        }
        // No type key is skipped, because the class already stands as the key; only the listed
        // fields change and the others keep the template's values.
        LoadFields(*c, changes.Value(j));
      }
    }
    current_ = saved;
  }

  // Child of `from` by a relative name path; each step must name exactly one child.
  GameObject* FindBelow(GameObject& from, std::string_view path, std::string& why) {
    // An empty path gives `from` itself. Empty and "." steps are passed over, so "Body//Door" and
    // "./Body/Door" lead to the same child, while ".." has no special meaning and is looked for as
    // a name.
    GameObject* at = &from;
    std::string walked = from.Name();
    while (!path.empty()) {
      size_t slash = path.find('/');
      std::string_view head = path.substr(0, slash);
      path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
      if (head.empty() || head == ".") continue;
      GameObject* next = nullptr;
      for (Transform* c : at->GetTransform().Children()) {
        if (c->GetGameObject().Name() != head) continue;
        // The search goes on after the first match, so that two children of the same name are
        // reported instead of one being picked by order.
        if (next) {
          why = fmt::format("path is ambiguous: \"{}\" has two children named \"{}\"",
                            Printable(walked), Printable(head));
          return nullptr;
        }
        next = &c->GetGameObject();
      }
      if (!next) {
        // Asked only after no built child matched. If the missing step is a level object that was
        // left out, the flag tells the caller to leave the ref empty without an error.
        skippedRef_ = skipped_.count({at, std::string(head)}) > 0;
        why = fmt::format("\"{}\" has no child named \"{}\"", Printable(walked), Printable(head));
        return nullptr;
      }
      walked += "/" + std::string(head);
      at = next;
    }
    return at;
  }

  GameObject* FindFromRoots(std::string_view path, std::string& why) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // Without a slash `slash` is npos and the head is the whole path: "Canvas" names the root
    // itself, while "Canvas/Title" goes on in FindBelow.
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    GameObject* first = nullptr;
    for (GameObject* r : roots) {
      if (r->Name() != head) continue;
      if (first) {
        why = fmt::format("path is ambiguous: two root objects are named \"{}\"", Printable(head));
        return nullptr;
      }
      first = r;
    }
    if (!first) {
      skippedRef_ = skipped_.count({nullptr, std::string(head)}) > 0;
      why = fmt::format("no root object is named \"{}\"", Printable(head));
      return nullptr;
    }
    if (slash == std::string_view::npos) return first;
    return FindBelow(*first, path.substr(slash + 1), why);
  }

  // Looks up one ref as seen from the scope it was written in. The first letter decides: "#" an
  // id, "@" a template's root, "." the instance, "/" the roots. A plain path starts at the
  // template's root inside a template file and at the roots elsewhere. On null, `why` holds the
  // message, and skippedRef_ tells whether to drop it.
  GameObject* Find(Node at, Scope* scope, std::string& why) {
    if (!at.IsScalar()) {
      why = "expected an object path, \"#id\" or \"@Template\", found " + detail::DescribeNode(at);
      return nullptr;
    }
    std::string_view ref = at.Scalar();
    if (ref.empty()) {
      why = "empty object path";
      return nullptr;
    }
    if (ref.front() == '#') {
      std::string id(ref.substr(1));
      for (Scope* s = scope; s; s = s->outer)
        if (auto it = s->ids.find(id); it != s->ids.end()) return it->second;
      skippedRef_ = skippedIds_.count(id) > 0;
      why = fmt::format("no object has the id \"{}\"", Printable(id));
      return nullptr;
    }
    if (ref.front() == '@') {
      std::string name(ref.substr(1));
      // A template is built once and shared: later refs to it, also from other builders with the
      // same TemplateAssets, get the same root.
      if (auto it = assets_.roots.find(name); it != assets_.roots.end() && it->second)
        return it->second.Get();
      if (!CanEnter(name, scope, at, &why, "refers to")) return nullptr;
      std::vector<SceneError> errs;
      GameObject* t = BuildTemplate(world_, files_, assets_, name, errs);
      if (!t) {
        why = errs.empty() ? fmt::format("unknown template \"{}\"", Printable(name))
                           : fmt::format("template \"{}\" cannot be built: {}", Printable(name),
                                         Printable(errs.front().ToString(), 400));
        return nullptr;
      }
      // Registered only when complete. While it is being built, a ref back to it is not found here
      // and runs into the cycle check.
      assets_.roots[name] = Ref<GameObject>(t);
      return t;
    }
    if (ref.rfind("./", 0) == 0 || ref == ".") {
      for (Scope* s = scope; s; s = s->outer)
        if (s->base) return FindBelow(*s->base, ref.substr(ref == "." ? 1 : 2), why);
      why = "\"./\" paths only work inside a template instance";
      return nullptr;
    }
    if (ref.front() != '/' && scope && scope->relativeByDefault && scope->base)
      return FindBelow(*scope->base, ref, why);
    return FindFromRoots(ref, why);
  }

  World& world_;
  SceneFiles& files_;
  TemplateAssets& assets_;
  size_t maxErrors_;
  std::deque<Scope> scopes_;
  Scope* current_ = nullptr;
  Scope* fileScope_ = nullptr;
  Node objectList_;
  uint32_t nextRoot_ = 0;
  std::vector<Fixup> fixups_;
  std::vector<std::function<void()>> later_;
  std::string file_;  // for errors that belong to no node of a file
  int level_ = kAllLevels;
  bool hasLevelKey_ = false;
  bool inOverrides_ = false;  // reading an object's keys under `set`
  // The level objects not built, by parent (nullptr: a root) and name, and their ids; the
  // last Find or FindBelow that failed stopped at one of them.
  std::set<std::pair<const GameObject*, std::string>> skipped_;
  std::set<std::string> skippedIds_;
  bool skippedRef_ = false;
};

}  // namespace

struct SceneBuild::Impl {
  Impl(World& w, SceneFiles& f, TemplateAssets& a, size_t maxErrors, int level)
      : builder(w, f, a, maxErrors, level) {}
  // Lives as long as the SceneBuild, so the position in the object list, the scopes and the
  // recorded refs carry over from one Step to the next.
  Builder builder;
  bool built = false;
};

SceneBuild::SceneBuild(World& world, SceneFiles& files, TemplateAssets& assets,
                       const SceneDocument& file, size_t maxErrors, int level)
    : impl_(std::make_unique<Impl>(world, files, assets, maxErrors, level)) {
  impl_->builder.Begin(file);
}

SceneBuild::~SceneBuild() {
  // An unfinished build leaves nothing behind.
  if (impl_ && !finished_) impl_->builder.Discard();
}

bool SceneBuild::Step(size_t budget) {
  // Once all roots are built, further calls do nothing and go on returning true.
  if (!impl_->built) impl_->built = impl_->builder.Step(budget);
  return impl_->built;
}

float SceneBuild::Progress() const { return impl_->builder.Progress(); }

BuiltScene SceneBuild::Finish() {
  Builder& b = impl_->builder;
  while (!Step(SIZE_MAX)) {
  }
  // Refs are resolved even when building has already recorded errors, so one run reports both
  // kinds.
  b.Resolve();
  finished_ = true;
  BuiltScene out;
  out.errors = std::move(b.errors);
  out.objectCount = b.objects;
  // The level numbers and files are filled in before the error check, so the caller gets them for
  // a failed scene too.
  out.levels = b.levelsNamed;
  out.levelFiles = b.levelFiles;
  // All or nothing: a single error frees the objects, and the result holds no roots, kept objects
  // or sources.
  if (!out.errors.empty()) {
    b.Discard();
    return out;
  }
  out.roots = std::move(b.roots);
  out.keep = std::move(b.keep);
  out.sources = std::move(b.sources);
  return out;
}

// Call it before the first Step; objects made earlier get no entry.
void SceneBuild::KeepSources() { impl_->builder.keepSources = true; }

BuiltScene BuildScene(World& world, SceneFiles& files, TemplateAssets& assets,
                      const SceneDocument& file, size_t maxErrors, bool keepSources, int level) {
  SceneBuild build(world, files, assets, file, maxErrors, level);
  if (keepSources) build.KeepSources();
  return build.Finish();
}

// Builds a template with a builder of its own and at most 20 errors. `errors` is written only on
// failure, and then everything built is freed. The root is not entered in TemplateAssets here;
// Find does that for "@" refs.
GameObject* BuildTemplate(World& world, SceneFiles& files, TemplateAssets& assets,
                          std::string_view name, std::vector<SceneError>& errors) {
  Builder b(world, files, assets, 20);
  GameObject* root = b.BuildTemplateRoot(name);
  if (!b.errors.empty() || !root) {
    errors = std::move(b.errors);
    b.Discard();
    return nullptr;
  }
  return root;
}

std::vector<SceneError> ValidateSceneFile(SceneFiles& files, const std::string& file) {
  SceneError err;
  const SceneDocument* doc = files.Get(file, err);
  if (!doc) return {err};
  Time time;
  // The file is really built, in a world and with template assets that last only for this call, so
  // components, fields and refs are checked as in a real load and no object outlives it.
  World scratch(time);
  TemplateAssets assets;
  BuiltScene built = BuildScene(scratch, files, assets, *doc);
  return built.errors;
}

}  // namespace gw
