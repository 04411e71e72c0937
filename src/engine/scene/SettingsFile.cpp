/*
 * Reads a YAML settings file into a reflected record and turns read, parse and field problems into
 * entries in the caller's error list. SettingsContext receives the loader's callbacks: it logs
 * errors, rejects object references and runs deferred work at once.
 */
#include "engine/scene/SettingsFile.h"

#include "engine/core/DataFile.h"

namespace gw {

namespace {

// Settings hold plain values only; object refs have nothing to point at.
class SettingsContext final : public LoadContext {
 public:
  explicit SettingsContext(std::vector<SceneError>& errors) : errors_(errors) {}
  void Error(Node at, std::string message) override {
    errors_.push_back(
        {at.Doc() ? at.Doc()->File() : std::string(), at.GetMark(), std::move(message)});
  }
  void ResolveObject(Node at, std::function<bool(GameObject&, std::string&)>) override {
    Error(at, "settings cannot refer to scene objects");
  }
  void Later(std::function<void()> fn) override { fn(); }

 private:
  std::vector<SceneError>& errors_;
};

}  // namespace

SettingsResult LoadSettingsRecord(const std::filesystem::path& file, const RecordInfo* info,
                                  void* record, std::vector<SceneError>& errors) {
  std::string text, refused;
  switch (ReadDataFile(file, text, refused)) {
    case DataFileRead::Ok:
      break;
    case DataFileRead::Missing:
      return SettingsResult::Missing;
    case DataFileRead::Refused:
      // The message must start with the file path and two more characters; they are cut off
      // because SceneError carries the path in its own field.
      errors.push_back({file.string(), {}, refused.substr(file.string().size() + 2)});
      return SettingsResult::Invalid;
  }
  Document doc;
  doc.SetFile(file.string());
  SceneError err{file.string(), {}, {}};
  if (!doc.Parse(text, err.message, err.mark)) {
    errors.push_back(err);
    return SettingsResult::Invalid;
  }
  // The caller's list may already hold errors, so success means it did not grow: 2 before and 2
  // after is Loaded.
  size_t before = errors.size();
  SettingsContext ctx(errors);
  Node root = doc.Root();
  // An empty or null document leaves the record as it was and still counts as Loaded.
  if (root.IsValid() && !root.IsNull())
    detail::LoadRecord(info, info ? info->Name() : "settings", record, root, ctx);
  return errors.size() == before ? SettingsResult::Loaded : SettingsResult::Invalid;
}

}  // namespace gw
