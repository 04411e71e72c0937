#include "engine/scene/SceneManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <istream>
#include <mutex>
#include <sstream>
#include <streambuf>
#include <thread>

#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"

namespace gw {

// ---- catalog -----------------------------------------------------------------------------

bool Catalog::Load(const std::filesystem::path& file, std::vector<SceneError>& errors) {
  // This reader and the document it caches end with the call, so everything kept in the catalog is
  // copied into strings.
  SceneFiles reader;
  SceneError err;
  const SceneDocument* doc = reader.Get(file.string(), err);
  if (!doc) {
    errors.push_back(err);
    return false;
  }
  // Records a mistake and lets the loop go on, so one load can report several; only an unreadable
  // file or a root that is no map stops early.
  auto fail = [&](Node at, std::string msg) {
    errors.push_back({doc->path, at.GetMark(), std::move(msg)});
  };
  Node root = doc->doc.Root();
  if (!root.IsMap()) {
    fail(root, "the catalog is a map (first, scenes, templates)");
    return false;
  }
  for (uint32_t i = 0; i < root.Size(); ++i) {
    std::string_view key = root.Key(i).Scalar();
    Node v = root.Value(i);
    if (key == "first") {
      first.assign(v.Scalar());
    } else if (key == "scenes" && v.IsMap()) {
      for (uint32_t j = 0; j < v.Size(); ++j) {
        Entry e;
        Node s = v.Value(j);
        // The short form leaves the key empty, which makes FileFor return this file without asking
        // for a variant.
        if (s.IsScalar()) {
          e.file.assign(s.Scalar());
        } else if (s.IsMap()) {
          e.key.assign(s.Get("key").Scalar());
          e.file.assign(s.Get("default").Scalar());
          Node variants = s.Get("variants");
          for (uint32_t k = 0; k < variants.Size(); ++k) {
            int n = 0;
            if (!detail::ParseInt(variants.Key(k).Scalar(), n))
              fail(variants.Key(k), "a variant is chosen by a whole number");
            e.variants[n].assign(variants.Value(k).Scalar());
          }
          if (e.key.empty()) fail(s, "a scene with variants needs the \"key\" that chooses them");
        } else {
          fail(s, "a scene maps to a file or to {key, variants, default}");
        }
        // An entry with mistakes is stored too, so the check of the first scene below doesn't add
        // a second, misleading error about its name.
        scenes[std::string(v.Key(j).Scalar())] = std::move(e);
      }
    } else if (key == "templates" && v.IsMap()) {
      for (uint32_t j = 0; j < v.Size(); ++j)
        templates[std::string(v.Key(j).Scalar())] = v.Value(j).Scalar();
    } else {
      fail(root.Key(i),
           fmt::format("unknown catalog key \"{}\" (first, scenes, templates)", Printable(key)));
    }
  }
  // Checked after the loop because "first" may be written above "scenes" in the file.
  if (first.empty())
    fail(root, "the catalog names no first scene");
  else if (!scenes.count(first))
    fail(root, fmt::format("the first scene \"{}\" is not in the catalog", Printable(first)));
  // Expects the caller's list to start empty: an error already in it makes the result false.
  return errors.empty();
}

// ---- sliced parsing ----------------------------------------------------------------------

// The YAML parser reads its text as it goes and cannot be paused, so it runs on a worker
// thread over a stream that hands out only the bytes the main thread has granted. Each
// Slice() grants more and waits until the parser has used them all (it is then blocked
// asking for more) or has finished: the worker only ever runs while the main thread waits
// for it, each frame's share of parsing is bounded by bytes, and the result is the same on
// every machine. Parsing whole files instead (SetParseOnWorker(false)) costs the construction
// scene a frame of about 3.5 ms and a 300 KB scene one of 30 ms (bench_construction_level
// parse); this keeps every frame near 1 ms.
class SceneManager::SlicedParse {
 public:
  SlicedParse(std::string text, std::string path) : text_(std::move(text)), buffer_(*this) {
    doc_ = std::make_unique<SceneDocument>();
    doc_->path = std::move(path);
    doc_->doc.SetFile(doc_->path);
    // Started last, when the document and all the members the worker uses exist. The parser stops
    // at its first read until Slice grants bytes.
    worker_ = std::thread([this] {
      std::istream in(&buffer_);
      std::string message;
      Mark mark;
      const bool ok = doc_->doc.Parse(in, text_.size(), message, mark);
      // Taken only once Parse has returned: underflow locks the same mutex during parsing, and it
      // isn't recursive.
      std::lock_guard lock(mutex_);
      // A cancelled parse sees an early end of text and might accept the truncated part, so it
      // never counts as a success.
      ok_ = ok && !cancelled_;
      error_ = {doc_->path, mark, message};
      finished_ = true;
      changed_.notify_all();
    });
  }
  // May run in the middle of a parse. The lock is released before the join, because the worker
  // needs it to wake up and to finish.
  ~SlicedParse() {
    {
      std::lock_guard lock(mutex_);
      cancelled_ = true;
      changed_.notify_all();
    }
    worker_.join();
  }

  // Lets the parser read `bytes` more; true once it has finished.
  bool Slice(size_t bytes) {
    std::unique_lock lock(mutex_);
    granted_ = std::min(text_.size(), granted_ + bytes);
    changed_.notify_all();
    changed_.wait(lock, [&] { return finished_ || (starved_ && handed_ == granted_); });
    return finished_;
  }
  // Share of the text granted so far, 0..1.
  float Share() {
    std::lock_guard lock(mutex_);
    return text_.empty() ? 1.0f : static_cast<float>(granted_) / static_cast<float>(text_.size());
  }
  // After the last slice: the document, or nullptr and the error.
  std::unique_ptr<SceneDocument> Take(SceneError& error) {
    if (!ok_) {
      error = error_;
      return nullptr;
    }
    return std::move(doc_);
  }

 private:
  // Runs on the worker: blocks until the main thread grants more (or gives up).
  class Buffer final : public std::streambuf {
   public:
    explicit Buffer(SlicedParse& owner) : owner_(owner) {}

   protected:
    int_type underflow() override {
      SlicedParse& o = owner_;
      std::unique_lock lock(o.mutex_);
      if (o.handed_ == o.text_.size() || o.cancelled_) return traits_type::eof();
      o.starved_ = true;
      o.changed_.notify_all();
      o.changed_.wait(lock, [&] { return o.cancelled_ || o.granted_ > o.handed_; });
      o.starved_ = false;
      if (o.cancelled_) return traits_type::eof();
      char* begin = o.text_.data() + o.handed_;
      // The parser reads straight from text_, without a copy, so the text must stay unchanged
      // while the worker runs. One call hands over everything granted so far.
      setg(begin, begin, o.text_.data() + o.granted_);
      o.handed_ = o.granted_;
      // Converted so that a byte of 0xFF isn't mistaken for the end of the stream.
      return traits_type::to_int_type(*begin);
    }

   private:
    SlicedParse& owner_;
  };

  std::string text_;
  Buffer buffer_;
  std::unique_ptr<SceneDocument> doc_;
  std::mutex mutex_;
  std::condition_variable changed_;
  // Offsets from the start of text_, guarded by mutex_, with handed_ <= granted_ <= text_.size().
  size_t granted_ = 0, handed_ = 0;
  bool starved_ = false, finished_ = false, cancelled_ = false, ok_ = false;
  SceneError error_;
  std::thread worker_;
};

// ---- manager -----------------------------------------------------------------------------

SceneManager::SceneManager(Run& run) : run_(run) {}
SceneManager::~SceneManager() = default;

// On mistakes it logs them and returns false, but keeps whatever entries could be read.
bool SceneManager::Open(const std::filesystem::path& assetsDir) {
  files_.SetAssetsDir(assetsDir);
  catalog_ = {};
  std::vector<SceneError> errors;
  bool ok = catalog_.Load(assetsDir / "scenes" / "catalog.yaml", errors);
  for (auto& e : errors) Log::Error("{}", e.ToString());
  // Templates and scene names are handed over before any scene is built, so builds can find the
  // files and check fields that name scenes.
  for (auto& [name, file] : catalog_.templates) files_.AddTemplate(name, file);
  for (auto& [name, entry] : catalog_.scenes) files_.AddSceneName(name);
  return ok;
}

bool SceneManager::HasScene(std::string_view name) const {
  return catalog_.scenes.count(std::string(name)) > 0;
}

std::string SceneManager::FileFor(std::string_view name) const {
  auto it = catalog_.scenes.find(std::string(name));
  if (it == catalog_.scenes.end()) return {};
  const Catalog::Entry& e = it->second;
  if (!e.key.empty() && readInt_) {
    auto v = e.variants.find(readInt_(e.key));
    if (v != e.variants.end()) return v->second;
  }
  return e.file;
}

bool SceneManager::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("Scene \"{}\" couldn't be loaded: it is not in the scene catalog", name);
    return false;
  }
  // Only noted here; EndFrame does the change, so the current frame finishes in the old scene. A
  // second call before then replaces the first.
  pending_ = std::string(name);
  return true;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("Scene \"{}\" couldn't be loaded: it is not in the scene catalog", name);
    return nullptr;
  }
  // A newer request replaces a load still in progress.
  CancelAsync(run_.GetWorld());
  async_ = std::make_shared<AsyncLoad>();
  async_->name_ = std::string(name);
  async_->file_ = FileFor(name);  // variants resolved when the load starts
  asyncStage_ = 0;
  return async_;
}

void SceneManager::CancelAsync(World& world) {
  if (!async_) return;
  async_->failed_ = async_->done_ = true;
  async_.reset();
  asyncBuild_.reset();  // an unfinished build leaves nothing behind
  parsing_.reset();
  wholeText_.clear();
  templateParse_.reset();
  templateFiles_.clear();
  parsedDoc_.reset();
  if (asyncStage_ == 3 || asyncStage_ == 4)
    for (System* system : run_.Systems()) system->StagedDone(run_);
  for (GameObject* r : asyncBuilt_.roots) world.DestroyImmediate(*r);
  asyncBuilt_ = {};
}

void SceneManager::Report(const std::string& name, const std::vector<SceneError>& errors) {
  Log::Error("Scene \"{}\" couldn't be opened; staying in \"{}\"", name, active_);
  for (auto& e : errors) Log::Error("{}", e.ToString());
  lastErrors_ = errors;
}

int SceneManager::ChosenLevel(const SceneDocument& file) const {
  const SceneLevels levels = LevelsOf(file);
  if (levels.key.empty()) return kAllLevels;
  if (chooseLevel_) return std::max(chooseLevel_(levels.key, levels.count), 0);
  return readInt_ ? std::max(readInt_(levels.key), 0) : 0;
}

BuiltScene SceneManager::Build(Run& run, const std::string& file) {
  SceneError err;
  const SceneDocument* doc = files_.Get(file, err);
  if (!doc) {
    BuiltScene failed;
    failed.errors.push_back(err);
    return failed;
  }
  return BuildScene(run.GetWorld(), files_, templates_, *doc, 20, false, ChosenLevel(*doc));
}

bool SceneManager::Activate(Run& run, const std::string& name, BuiltScene& built) {
  if (!built.Ok()) {
    Report(name, built.errors);
    return false;
  }
  run.NotifySceneChanging();
  World& world = run.GetWorld();
  world.UnloadScene();
  active_ = name;
  activeLevels_ = built.levels;
  // A background load still under way may be building from one of them.
  if (!async_)
    for (const std::string& file : activeLevelFiles_)
      if (!built.levelFiles.count(file)) files_.Forget(file);
  activeLevelFiles_ = built.levelFiles;
  ++opened_;
  lastErrors_.clear();
  for (GameObject* k : built.keep) world.DontDestroyOnLoad(*k);
  Log::Info("Scene \"{}\" opened", name);
  world.AdoptAll(built.roots);
  return true;
}

bool SceneManager::LoadSceneNow(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("Scene \"{}\" couldn't be loaded: it is not in the scene catalog", name);
    return false;
  }
  Run& run = run_;
  std::string n(name);
  BuiltScene built = Build(run, FileFor(name));
  return Activate(run, n, built);
}

void SceneManager::StepBackground(Run& run) {
  AsyncLoad& op = *async_;
  if (asyncStage_ == 0) {
    // First frame: read the file; parsing starts with the next frame's slice.
    // Refused as a blocking load refuses it (SceneFiles::Get).
    const std::filesystem::path path = files_.Resolve(op.file_);
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    std::string refused;
    if (std::filesystem::is_directory(status))
      refused = "is a directory, not a scene file";
    else if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
      refused = "is not a regular file";
    else if (auto size = std::filesystem::file_size(path, ec);
             !ec && size > SceneFiles::kMaxFileBytes)
      refused = fmt::format("the file is larger than {} MiB", SceneFiles::kMaxFileBytes >> 20);
    std::ifstream in;
    if (refused.empty()) {
      in.open(path, std::ios::binary);
      if (!in)
        refused = std::filesystem::exists(status) ? "cannot read the file"
                                                  : "cannot read the file: there is no such file";
    }
    if (!refused.empty()) {
      Report(op.name_, {{path.string(), {}, refused}});
      op.failed_ = op.done_ = true;
      async_.reset();
      return;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (parseOnWorker_) {
      parsing_ = std::make_unique<SlicedParse>(text.str(), path.string());
    } else {
      wholeText_ = text.str();
      wholePath_ = path.string();
    }
    asyncStage_ = 1;
    return;
  }
  if (asyncStage_ == 1) {
    SceneError err;
    if (parsing_) {
      // The scene's own text is the first half of the parse's tenth of the progress.
      if (!parsing_->Slice(parseBytesPerFrame_)) {
        op.progress_ = 0.05f * parsing_->Share();
        return;
      }
      parsedDoc_ = parsing_->Take(err);
      parsing_.reset();
    } else {
      parsedDoc_ = std::make_unique<SceneDocument>();
      parsedDoc_->path = wholePath_;
      parsedDoc_->doc.SetFile(wholePath_);
      err.file = wholePath_;
      if (!parsedDoc_->doc.Parse(wholeText_, err.message, err.mark)) parsedDoc_.reset();
      wholeText_.clear();
    }
    SceneParsed(run, err);
    return;
  }
  if (asyncStage_ == 5) {
    // The templates are the other half, by files parsed of those known so far (each one
    // parsed may name more).
    if (ParseTemplates(parseBytesPerFrame_)) {
      StartBuild(run);
      return;
    }
    const size_t known = templatesParsed_ + templateFiles_.size() + (templateParse_ ? 1 : 0);
    op.progress_ =
        std::max(op.progress_, 0.05f + 0.05f * static_cast<float>(templatesParsed_) /
                                           static_cast<float>(std::max<size_t>(known, 1)));
    return;
  }
  if (asyncStage_ == 2) {
    bool built = asyncBuild_->Step(static_cast<size_t>(objectsPerFrame_));
    op.progress_ = 0.1f + 0.8f * asyncBuild_->Progress();
    if (!built) return;
    asyncBuilt_ = asyncBuild_->Finish();
    asyncBuild_.reset();
    parsedDoc_.reset();
    if (!asyncBuilt_.Ok()) {
      Report(op.name_, asyncBuilt_.errors);
      op.failed_ = op.done_ = true;
      async_.reset();
      return;
    }
    asyncStage_ = 3;
    op.progress_ = 0.9f;
    return;
  }
  if (asyncStage_ == 3) {
    // The systems get ready for the staged objects (physics builds their colliders), a
    // bounded share a frame, so that opening the scene costs no more than a frame.
    bool ready = true;
    for (System* system : run.Systems())
      ready = system->PrepareStaged(run, asyncBuilt_.roots, preparePerFrame_) && ready;
    if (!ready) return;
    asyncStage_ = 4;
    op.ready_ = true;
  }
  if (asyncStage_ == 4 && op.allowSceneActivation) {
    auto keepAlive = async_;
    async_.reset();
    Activate(run, op.name_, asyncBuilt_);
    asyncBuilt_ = {};
    for (System* system : run.Systems()) system->StagedDone(run);
    op.progress_ = 1.0f;
    op.done_ = true;
  }
}

void SceneManager::SceneParsed(Run& run, const SceneError& error) {
  AsyncLoad& op = *async_;
  op.progress_ = 0.05f;
  if (!parsedDoc_) {
    Report(op.name_, {error});
    op.failed_ = op.done_ = true;
    async_.reset();
    return;
  }
  templateFiles_.clear();
  templatesSeen_.clear();
  templatesParsed_ = 0;
  // The level is chosen as the scene is parsed: only its files are read and built.
  asyncLevel_ = ChosenLevel(*parsedDoc_);
  NoteTemplates(*parsedDoc_, asyncLevel_);
  if (templateFiles_.empty()) {
    StartBuild(run);
    return;
  }
  asyncStage_ = 5;
}

void SceneManager::StartBuild(Run& run) {
  asyncBuild_ = std::make_unique<SceneBuild>(run.GetWorld(), files_, templates_, *parsedDoc_, 20,
                                             asyncLevel_);
  asyncStage_ = 2;
  async_->progress_ = 0.1f;
}

// The template files a document uses ("template: Name" and "@Name" refs) that are not
// parsed yet; in a scene, only those of its objects that `level` builds.
void SceneManager::NoteTemplates(const SceneDocument& doc, int level) {
  auto note = [&](std::string_view name) {
    const std::string* file = files_.TemplateFile(name);
    std::string path = file ? *file : std::string(name);
    if (!file && path.find(".yaml") == std::string::npos) return;
    if (files_.Has(path) || !templatesSeen_.insert(path).second) return;
    templateFiles_.push_back(std::move(path));
  };
  auto walk = [&](auto& self, Node n) -> void {
    if (n.IsMap()) {
      for (uint32_t i = 0; i < n.Size(); ++i) {
        Node v = n.Value(i);
        if (n.Key(i).Scalar() == "template" && v.IsScalar())
          note(v.Scalar());
        else
          self(self, v);
      }
    } else if (n.IsSequence()) {
      for (uint32_t i = 0; i < n.Size(); ++i) self(self, n[i]);
    } else if (n.IsScalar()) {
      const std::string_view text = n.Scalar();
      if (text.size() > 1 && text.front() == '@') note(text.substr(1));
    }
  };
  // A scene's objects (and their children) are skipped whole when their level is not built.
  auto object = [&](auto& self, Node n) -> void {
    if (!n.IsMap()) return walk(walk, n);
    if (!LevelIsChosen(n.Get("level"), level)) return;
    for (uint32_t i = 0; i < n.Size(); ++i) {
      Node v = n.Value(i);
      if (n.Key(i).Scalar() == "template" && v.IsScalar())
        note(v.Scalar());
      else if (n.Key(i).Scalar() == "children" && v.IsSequence())
        for (uint32_t j = 0; j < v.Size(); ++j) self(self, v[j]);
      else
        walk(walk, v);
    }
  };
  Node root = doc.doc.Root();
  Node objects = root.IsMap() ? root.Get("objects") : Node();
  if (root.IsMap() && !root.Get("root").IsValid() && objects.IsSequence()) {
    for (uint32_t i = 0; i < root.Size(); ++i)
      if (root.Key(i).Scalar() != "objects") walk(walk, root.Value(i));
    for (uint32_t i = 0; i < objects.Size(); ++i) object(object, objects[i]);
    return;
  }
  walk(walk, root);
}

bool SceneManager::ParseTemplates(size_t bytes) {
  while (bytes > 0) {
    if (!templateParse_) {
      if (templateFiles_.empty()) return true;
      templateFile_ = std::move(templateFiles_.back());
      templateFiles_.pop_back();
      // A file that cannot be read or parsed here is left to the build, which reports it
      // as a blocking load does.
      const std::filesystem::path path = files_.Resolve(templateFile_);
      std::error_code ec;
      const auto size = std::filesystem::file_size(path, ec);
      if (ec || size > SceneFiles::kMaxFileBytes || !std::filesystem::is_regular_file(path, ec))
        continue;
      std::ifstream in(path, std::ios::binary);
      if (!in) continue;
      std::stringstream text;
      text << in.rdbuf();
      if (!parseOnWorker_) {
        // Whole files only: one is started while any of the frame's bytes are left.
        const size_t length = text.str().size();
        bytes -= std::min(bytes, std::max<size_t>(length, 1));
        auto doc = std::make_unique<SceneDocument>();
        doc->path = path.string();
        doc->doc.SetFile(doc->path);
        std::string message;
        Mark mark;
        ++templatesParsed_;
        if (!doc->doc.Parse(text.str(), message, mark)) continue;
        NoteTemplates(*doc, kAllLevels);
        files_.Put(templateFile_, std::move(doc));
        continue;
      }
      templateLeft_ = text.str().size();
      templateParse_ = std::make_unique<SlicedParse>(text.str(), path.string());
    }
    const size_t give = std::min(bytes, std::max<size_t>(templateLeft_, 1));
    bytes -= give;
    templateLeft_ -= std::min(give, templateLeft_);
    if (!templateParse_->Slice(give)) continue;
    SceneError err;
    std::unique_ptr<SceneDocument> doc = templateParse_->Take(err);
    templateParse_.reset();
    ++templatesParsed_;
    if (!doc) continue;
    NoteTemplates(*doc, kAllLevels);
    files_.Put(templateFile_, std::move(doc));
  }
  return templateFiles_.empty() && !templateParse_;
}

void SceneManager::EndFrame(Run& run) {
  if (!pending_.empty()) {
    // Emptied before the new scene opens, so a LoadScene call made during activation is kept for
    // the next EndFrame.
    std::string name = std::move(pending_);
    pending_.clear();
    // A blocking change wins over a background load still running.
    CancelAsync(run.GetWorld());
    BuiltScene built = Build(run, FileFor(name));
    Activate(run, name, built);
    return;
  }
  if (async_) StepBackground(run);
}

GameObject* SceneManager::Template(std::string_view name) {
  std::string key(name);
  if (auto it = templates_.roots.find(key); it != templates_.roots.end() && it->second)
    return it->second.Get();
  std::vector<SceneError> errors;
  GameObject* t = BuildTemplate(run_.GetWorld(), files_, templates_, name, errors);
  if (!t) {
    Log::Error("Template \"{}\" couldn't be built", name);
    for (auto& e : errors) Log::Error("{}", e.ToString());
    return nullptr;
  }
  templates_.roots[key] = Ref<GameObject>(t);
  return t;
}

}  // namespace gw
