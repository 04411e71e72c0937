#include <fmt/format.h>
#include <yaml-cpp/depthguard.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/reflect/Node.h"

namespace gw {

std::string Printable(std::string_view s, size_t maxBytes) {
  std::string out;
  size_t i = 0;
  while (i < s.size()) {
    if (out.size() >= maxBytes) {
      out += "...";
      break;
    }
    auto byte = static_cast<unsigned char>(s[i]);
    // Valid UTF-8 sequences stay as they are; any other byte outside printable ASCII is
    // written as \xNN so that messages never carry raw control or broken bytes.
    size_t len = byte < 0x80             ? 1
                 : (byte & 0xE0) == 0xC0 ? 2
                 : (byte & 0xF0) == 0xE0 ? 3
                 : (byte & 0xF8) == 0xF0 ? 4
                                         : 0;
    bool ok = len > 0 && i + len <= s.size() && (len > 1 || (byte >= 0x20 && byte < 0x7F));
    for (size_t k = 1; ok && k < len; ++k)
      ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    if (ok && len == 2) ok = byte >= 0xC2;  // no overlong forms
    if (ok) {
      out.append(s.substr(i, len));
      i += len;
    } else {
      static const char hex[] = "0123456789abcdef";
      out += "\\x";
      out += hex[byte >> 4];
      out += hex[byte & 15];
      ++i;
    }
  }
  return out;
}

namespace {

// Stops the parse with a message of ours at a place in the text.
struct DocumentError {
  Mark mark;
  std::string message;
};

Mark ToMark(const YAML::Mark& m) { return {m.line + 1, m.column + 1}; }

}  // namespace

// Builds a Document straight from the parser's events, without yaml-cpp's node tree.
class DocumentBuilder final : public YAML::EventHandler {
 public:
  explicit DocumentBuilder(Document& doc) : doc_(doc) {}

  void OnDocumentStart(const YAML::Mark&) override {}
  void OnDocumentEnd() override {}

  void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    Add(NewNode(Node::Type::Null, mark, 1), anchor);
  }

  // An alias shares the node of its anchor. Readers walk it at every use, so an alias to a
  // list or map that is still open (one that contains the alias) would be an endless tree,
  // and aliases of aliases a huge one: both are refused.
  void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    if (anchor >= anchors_.size() || anchors_[anchor] == kNone)
      throw DocumentError{ToMark(mark), "the alias names no anchor (&name) written before it"};
    uint32_t index = anchors_[anchor];
    if (expanded_[index] == 0)
      throw DocumentError{ToMark(mark), "an alias (*name) to a list or map that contains it"};
    aliasValues_ += expanded_[index];
    if (aliasValues_ > Document::kMaxAliasValues)
      throw DocumentError{ToMark(mark),
                          fmt::format("aliases (*name) repeat more than {} values in this file",
                                      Document::kMaxAliasValues)};
    AddChild(index);
  }

  void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                const std::string& value) override {
    bool quoted = tag == "!";
    if (!quoted && (value == "~" || value == "null" || value == "Null" || value == "NULL")) {
      OnNull(mark, anchor);
      return;
    }
    uint32_t index = NewNode(Node::Type::Scalar, mark, 1);
    Document::Data& d = doc_.data_[index];
    d.quoted = quoted;
    d.begin = static_cast<uint32_t>(doc_.text_.size());
    d.size = static_cast<uint32_t>(value.size());
    doc_.text_ += value;
    Add(index, anchor);
  }

  void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                       YAML::EmitterStyle::value) override {
    Open(Node::Type::Sequence, mark, anchor);
  }
  void OnSequenceEnd() override { Close(); }
  void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                  YAML::EmitterStyle::value) override {
    Open(Node::Type::Map, mark, anchor);
  }
  void OnMapEnd() override { Close(); }

 private:
  static constexpr uint32_t kNone = UINT32_MAX;

  // `expanded`: the values the node stands for, itself included (0 while a container is open).
  uint32_t NewNode(Node::Type type, const YAML::Mark& mark, uint64_t expanded) {
    Document::Data d;
    d.type = type;
    d.mark = {mark.line + 1, mark.column + 1};
    doc_.data_.push_back(d);
    expanded_.push_back(expanded);
    return static_cast<uint32_t>(doc_.data_.size() - 1);
  }
  void Add(uint32_t index, YAML::anchor_t anchor) {
    if (anchor) {
      if (anchors_.size() <= anchor) anchors_.resize(anchor + 1, kNone);
      anchors_[anchor] = index;
    }
    AddChild(index);
  }
  void AddChild(uint32_t index) {
    if (!open_.empty()) pending_.push_back(index);
  }
  // Children of the open containers sit on one stack; each container knows where its own start.
  void Open(Node::Type type, const YAML::Mark& mark, YAML::anchor_t anchor) {
    if (open_.size() >= Document::kMaxDepth)
      throw DocumentError{ToMark(mark), fmt::format("lists and maps nest deeper than {} levels",
                                                    Document::kMaxDepth)};
    uint32_t index = NewNode(type, mark, 0);
    Add(index, anchor);
    open_.push_back({index, pending_.size()});
  }
  void Close() {
    auto [index, start] = open_.back();
    open_.pop_back();
    Document::Data& d = doc_.data_[index];
    if (d.type == Node::Type::Map) CheckKeys(start);
    uint64_t expanded = 1;
    for (size_t k = start; k < pending_.size(); ++k) expanded += expanded_[pending_[k]];
    expanded_[index] = expanded;
    d.begin = static_cast<uint32_t>(doc_.kids_.size());
    d.size = static_cast<uint32_t>(pending_.size() - start);
    doc_.kids_.insert(doc_.kids_.end(), pending_.begin() + static_cast<std::ptrdiff_t>(start),
                      pending_.end());
    pending_.resize(start);
  }

  // A key written twice in one map would silently replace the first value.
  void CheckKeys(size_t start) {
    size_t keys = (pending_.size() - start) / 2;
    auto key = [&](size_t k) -> const Document::Data& {
      return doc_.data_[pending_[start + 2 * k]];
    };
    auto text = [&](const Document::Data& d) {
      return std::string_view(doc_.text_).substr(d.begin, d.size);
    };
    auto fail = [&](const Document::Data& first, const Document::Data& again) {
      throw DocumentError{again.mark,
                          fmt::format("key \"{}\" is written twice in this map (first at {}:{})",
                                      Printable(text(again)), first.mark.line, first.mark.column)};
    };
    if (keys <= 16) {
      for (size_t k = 1; k < keys; ++k) {
        if (key(k).type != Node::Type::Scalar) continue;
        for (size_t j = 0; j < k; ++j)
          if (key(j).type == Node::Type::Scalar && text(key(j)) == text(key(k)))
            fail(key(j), key(k));
      }
      return;
    }
    std::unordered_map<std::string_view, size_t> seen;
    for (size_t k = 0; k < keys; ++k) {
      if (key(k).type != Node::Type::Scalar) continue;
      auto [it, added] = seen.emplace(text(key(k)), k);
      if (!added) fail(key(it->second), key(k));
    }
  }

  Document& doc_;
  struct OpenNode {
    uint32_t index;
    size_t start;
  };
  std::vector<OpenNode> open_;
  std::vector<uint32_t> pending_;
  std::vector<uint32_t> anchors_;   // anchor id -> node
  std::vector<uint64_t> expanded_;  // per node
  uint64_t aliasValues_ = 0;        // values the aliases of the file repeat
};

bool Document::Parse(std::string_view text, std::string& error, Mark& errorMark) {
  std::istringstream in{std::string(text)};
  return Parse(in, text.size(), error, errorMark);
}

bool Document::Parse(std::istream& in, size_t sizeHint, std::string& error, Mark& errorMark) {
  data_.clear();
  kids_.clear();
  text_.clear();
  text_.reserve(sizeHint / 2);
  try {
    YAML::Parser parser(in);
    DocumentBuilder builder(*this);
    parser.HandleNextDocument(builder);
    if (parser.HandleNextDocument(builder)) {
      error = "a scene file holds one YAML document";
      errorMark = {};
      return false;
    }
  } catch (const DocumentError& e) {
    error = e.message;
    errorMark = e.mark;
    data_.clear();
    return false;
  } catch (const YAML::DeepRecursion& e) {
    error = "lists and maps nest too deep";
    errorMark = ToMark(e.mark);
    data_.clear();
    return false;
  } catch (const YAML::Exception& e) {
    error = Printable(e.msg);
    errorMark = ToMark(e.mark);
    data_.clear();
    return false;
  }
  return true;
}

bool Document::ParseFile(const std::string& path) {
  std::string text, error;
  switch (ReadDataFile(path, text, error)) {
    case DataFileRead::Ok:
      break;
    case DataFileRead::Missing:
      return false;
    case DataFileRead::Refused:
      Log::Error("{}", error);
      return false;
  }
  SetFile(path);
  Mark mark;
  if (Parse(text, error, mark)) return true;
  Log::Error("{}:{}:{}: {}", path, mark.line, mark.column, error);
  return false;
}

}  // namespace gw
