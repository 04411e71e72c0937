#pragma once
// A parsed scene file: a compact read-only tree of scalars, sequences and maps,
// each node with the line and column it came from.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

struct Mark {
  int line = 0;    // 1-based; 0 when unknown
  int column = 0;  // 1-based
};

class Document;

// `s` as it may appear in a message: printable ASCII and valid UTF-8 as they are, every
// other byte as \xNN, cut after about `maxBytes` bytes.
std::string Printable(std::string_view s, size_t maxBytes = 80);

class Node {
 public:
  enum class Type : uint8_t { Invalid, Null, Scalar, Sequence, Map };

  Node() = default;
  Node(const Document* doc, uint32_t index) : doc_(doc), index_(index) {}

  Type GetType() const;
  bool IsValid() const { return doc_ != nullptr; }
  bool IsNull() const { return GetType() == Type::Null; }
  bool IsScalar() const { return GetType() == Type::Scalar; }
  bool IsSequence() const { return GetType() == Type::Sequence; }
  bool IsMap() const { return GetType() == Type::Map; }
  // Quoted scalars are always texts, never numbers or null.
  bool IsQuoted() const;
  std::string_view Scalar() const;
  Mark GetMark() const;

  // Items of a sequence, or key/value pairs of a map (Key(i), Value(i)).
  uint32_t Size() const;
  Node operator[](uint32_t i) const;
  Node Key(uint32_t i) const;
  Node Value(uint32_t i) const;
  // Value under `key` in a map; an invalid node when absent.
  Node Get(std::string_view key) const;

  const Document* Doc() const { return doc_; }

 private:
  const Document* doc_ = nullptr;
  uint32_t index_ = 0;
};

class Document {
 public:
  struct Data {
    Node::Type type = Node::Type::Null;
    bool quoted = false;
    uint32_t begin = 0;  // into text_ (scalars) or kids_ (containers)
    uint32_t size = 0;
    Mark mark;
  };

  // Deepest nesting of lists and maps a file may have.
  static constexpr size_t kMaxDepth = 64;
  // Most values that aliases (*name) of one file may repeat, counted as if written out.
  static constexpr uint64_t kMaxAliasValues = 100000;

  // Parses YAML text; on failure returns false with a message and its position. Refused:
  // an alias to a list or map that contains it, aliases repeating more than kMaxAliasValues
  // values, a key written twice in one map, nesting deeper than kMaxDepth. An alias shares
  // its anchor's node (and so its marks).
  bool Parse(std::string_view text, std::string& error, Mark& errorMark);
  // The same, reading from a stream (`sizeHint`: about how long the text is).
  bool Parse(std::istream& in, size_t sizeHint, std::string& error, Mark& errorMark);
  // Reads and parses the file at `path`, naming it as the document's file. A file that cannot
  // be opened returns false quietly; one that does not parse is logged as file:line:column.
  bool ParseFile(const std::string& path);
  Node Root() const { return data_.empty() ? Node() : Node(this, 0); }
  const std::string& File() const { return file_; }
  void SetFile(std::string file) { file_ = std::move(file); }
  size_t NodeCount() const { return data_.size(); }

 private:
  friend class Node;
  friend class DocumentBuilder;
  std::string file_;
  std::vector<Data> data_;
  std::vector<uint32_t> kids_;
  std::string text_;
};

inline Node::Type Node::GetType() const { return doc_ ? doc_->data_[index_].type : Type::Invalid; }
inline bool Node::IsQuoted() const { return doc_ && doc_->data_[index_].quoted; }
inline std::string_view Node::Scalar() const {
  if (!doc_) return {};
  const auto& d = doc_->data_[index_];
  if (d.type != Type::Scalar) return {};
  return std::string_view(doc_->text_).substr(d.begin, d.size);
}
inline Mark Node::GetMark() const { return doc_ ? doc_->data_[index_].mark : Mark{}; }
inline uint32_t Node::Size() const {
  if (!doc_) return 0;
  const auto& d = doc_->data_[index_];
  if (d.type == Type::Sequence) return d.size;
  if (d.type == Type::Map) return d.size / 2;
  return 0;
}
inline Node Node::operator[](uint32_t i) const {
  return Node(doc_, doc_->kids_[doc_->data_[index_].begin + i]);
}
inline Node Node::Key(uint32_t i) const {
  return Node(doc_, doc_->kids_[doc_->data_[index_].begin + 2 * i]);
}
inline Node Node::Value(uint32_t i) const {
  return Node(doc_, doc_->kids_[doc_->data_[index_].begin + 2 * i + 1]);
}
inline Node Node::Get(std::string_view key) const {
  if (!IsMap()) return {};
  for (uint32_t i = 0, n = Size(); i < n; ++i)
    if (Key(i).Scalar() == key) return Value(i);
  return {};
}

}  // namespace gw
