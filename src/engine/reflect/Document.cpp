#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

#include <sstream>

#include "engine/reflect/Node.h"

namespace gw {

// Builds a Document straight from the parser's events, without yaml-cpp's node tree.
class DocumentBuilder final : public YAML::EventHandler {
 public:
  explicit DocumentBuilder(Document& doc) : doc_(doc) {}

  void OnDocumentStart(const YAML::Mark&) override {}
  void OnDocumentEnd() override {}

  void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    Add(NewNode(Node::Type::Null, mark), anchor);
  }

  void OnAlias(const YAML::Mark&, YAML::anchor_t anchor) override {
    uint32_t index = anchor < anchors_.size() ? anchors_[anchor] : NewNode(Node::Type::Null, {});
    AddChild(index);
  }

  void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                const std::string& value) override {
    bool quoted = tag == "!";
    if (!quoted && (value == "~" || value == "null" || value == "Null" || value == "NULL")) {
      OnNull(mark, anchor);
      return;
    }
    uint32_t index = NewNode(Node::Type::Scalar, mark);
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
  uint32_t NewNode(Node::Type type, const YAML::Mark& mark) {
    Document::Data d;
    d.type = type;
    d.mark = {mark.line + 1, mark.column + 1};
    doc_.data_.push_back(d);
    return static_cast<uint32_t>(doc_.data_.size() - 1);
  }
  void Add(uint32_t index, YAML::anchor_t anchor) {
    if (anchor) {
      if (anchors_.size() <= anchor) anchors_.resize(anchor + 1, 0);
      anchors_[anchor] = index;
    }
    AddChild(index);
  }
  void AddChild(uint32_t index) {
    if (!open_.empty()) pending_.push_back(index);
  }
  // Children of the open containers sit on one stack; each container knows where its own start.
  void Open(Node::Type type, const YAML::Mark& mark, YAML::anchor_t anchor) {
    uint32_t index = NewNode(type, mark);
    Add(index, anchor);
    open_.push_back({index, pending_.size()});
  }
  void Close() {
    auto [index, start] = open_.back();
    open_.pop_back();
    Document::Data& d = doc_.data_[index];
    d.begin = static_cast<uint32_t>(doc_.kids_.size());
    d.size = static_cast<uint32_t>(pending_.size() - start);
    doc_.kids_.insert(doc_.kids_.end(), pending_.begin() + static_cast<std::ptrdiff_t>(start),
                      pending_.end());
    pending_.resize(start);
  }

  Document& doc_;
  struct OpenNode {
    uint32_t index;
    size_t start;
  };
  std::vector<OpenNode> open_;
  std::vector<uint32_t> pending_;
  std::vector<uint32_t> anchors_;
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
  } catch (const YAML::Exception& e) {
    error = e.msg;
    errorMark = {e.mark.line + 1, e.mark.column + 1};
    data_.clear();
    return false;
  }
  return true;
}

}  // namespace gw
