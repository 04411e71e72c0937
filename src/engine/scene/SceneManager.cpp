#include "engine/scene/SceneManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"

namespace gw {

// ---- catalog -----------------------------------------------------------------------------

bool Catalog::Load(const std::filesystem::path& file, std::vector<SceneError>& errors) {
  SceneFiles reader;
  SceneError err;
  const SceneDocument* doc = reader.Get(file.string(), err);
  if (!doc) {
    errors.push_back(err);
    return false;
  }
  auto fail = [&](Node at, std::string msg) { errors.push_back({doc->path, at.GetMark(), std::move(msg)}); };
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
        scenes[std::string(v.Key(j).Scalar())] = std::move(e);
      }
    } else if (key == "templates" && v.IsMap()) {
      for (uint32_t j = 0; j < v.Size(); ++j) templates[std::string(v.Key(j).Scalar())] = v.Value(j).Scalar();
    } else {
      fail(root.Key(i), fmt::format("unknown catalog key \"{}\" (first, scenes, templates)", Printable(key)));
    }
  }
  if (first.empty()) fail(root, "the catalog names no first scene");
  else if (!scenes.count(first)) fail(root, fmt::format("the first scene \"{}\" is not in the catalog", Printable(first)));
  return errors.empty();
}

// ---- manager -----------------------------------------------------------------------------

SceneManager::~SceneManager() = default;

bool SceneManager::Open(const std::filesystem::path& assetsDir) {
  files_.SetAssetsDir(assetsDir);
  catalog_ = {};
  std::vector<SceneError> errors;
  bool ok = catalog_.Load(assetsDir / "scenes" / "catalog.yaml", errors);
  for (auto& e : errors) Log::Error("{}", e.ToString());
  for (auto& [name, file] : catalog_.templates) files_.AddTemplate(name, file);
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
  pending_ = std::string(name);
  return true;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("Scene \"{}\" couldn't be loaded: it is not in the scene catalog", name);
    return nullptr;
  }
  // A newer request replaces a load still in progress.
  CancelAsync(Run::Current().GetWorld());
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
  for (GameObject* r : asyncBuilt_.roots) world.DestroyImmediate(*r);
  asyncBuilt_ = {};
}

void SceneManager::Report(const std::string& name, const std::vector<SceneError>& errors) {
  Log::Error("Scene \"{}\" couldn't be opened; staying in \"{}\"", name, active_);
  for (auto& e : errors) Log::Error("{}", e.ToString());
  lastErrors_ = errors;
}

BuiltScene SceneManager::Build(Run& run, const std::string& file) {
  SceneError err;
  const SceneDocument* doc = files_.Get(file, err);
  if (!doc) {
    BuiltScene failed;
    failed.errors.push_back(err);
    return failed;
  }
  return BuildScene(run.GetWorld(), files_, templates_, *doc);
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
  Run& run = Run::Current();
  std::string n(name);
  BuiltScene built = Build(run, FileFor(name));
  return Activate(run, n, built);
}

void SceneManager::StepBackground(Run& run) {
  AsyncLoad& op = *async_;
  if (asyncStage_ == 0) {
    // First frame: read and parse the file.
    SceneError err;
    const SceneDocument* doc = files_.Get(op.file_, err);
    if (!doc) {
      Report(op.name_, {err});
      op.failed_ = op.done_ = true;
      async_.reset();
      return;
    }
    asyncBuild_ = std::make_unique<SceneBuild>(run.GetWorld(), files_, templates_, *doc);
    asyncStage_ = 1;
    op.progress_ = 0.1f;
    return;
  }
  if (asyncStage_ == 1) {
    bool built = asyncBuild_->Step(static_cast<size_t>(objectsPerFrame_));
    op.progress_ = 0.1f + 0.8f * asyncBuild_->Progress();
    if (!built) return;
    asyncBuilt_ = asyncBuild_->Finish();
    asyncBuild_.reset();
    if (!asyncBuilt_.Ok()) {
      Report(op.name_, asyncBuilt_.errors);
      op.failed_ = op.done_ = true;
      async_.reset();
      return;
    }
    asyncStage_ = 2;
    op.progress_ = 0.9f;
    return;
  }
  if (asyncStage_ == 2 && op.allowSceneActivation) {
    auto keepAlive = async_;
    async_.reset();
    Activate(run, op.name_, asyncBuilt_);
    asyncBuilt_ = {};
    op.progress_ = 1.0f;
    op.done_ = true;
  }
}

void SceneManager::EndFrame(Run& run) {
  if (!pending_.empty()) {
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
  if (auto it = templates_.roots.find(key); it != templates_.roots.end() && it->second) return it->second.Get();
  std::vector<SceneError> errors;
  GameObject* t = BuildTemplate(Run::Current().GetWorld(), files_, templates_, name, errors);
  if (!t) {
    Log::Error("Template \"{}\" couldn't be built", name);
    for (auto& e : errors) Log::Error("{}", e.ToString());
    return nullptr;
  }
  templates_.roots[key] = Ref<GameObject>(t);
  return t;
}

}  // namespace gw
