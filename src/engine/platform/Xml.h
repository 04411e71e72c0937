#pragma once
// XML documents read from text: elements found by name, their attributes and inner text.
//
// Every node is kept (elements, texts, CDATA, comments, processing instructions and a document
// type declaration), so that readers can count a parent's nodes of any kind or refuse a DTD.
// Only XML's five predefined entities and character references are replaced; the parser never
// reads a declared entity.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

// An element of an XmlDocument, or none (false). Valid while its document lives; every lookup
// on none gives none, "" or 0.
class XmlElement {
 public:
  XmlElement() = default;

  explicit operator bool() const { return node_ != nullptr; }
  std::string_view Name() const;
  // The attribute's value; "" when the element has no such attribute.
  std::string_view Attribute(const char* name) const;
  // The first child element named `name`.
  XmlElement Child(const char* name) const;
  // The child elements named `name` (all of them when `name` is null), in document order.
  std::vector<XmlElement> Children(const char* name = nullptr) const;
  // The number of child nodes of any kind: elements, texts, comments, processing instructions.
  size_t NodeCount() const;
  // The texts and CDATA sections below the element, in document order, joined.
  std::string Text() const;
  // Byte offset of the element in the text it was read from.
  size_t Offset() const;

 private:
  friend class XmlDocument;
  explicit XmlElement(void* node) : node_(node) {}
  void* node_ = nullptr;
};

class XmlDocument {
 public:
  // Why a text was not read: the parser's description and the byte offset where it stopped.
  struct ParseError {
    std::string description;
    size_t offset = 0;
  };

  // The empty document: no nodes.
  XmlDocument();
  ~XmlDocument();
  XmlDocument(XmlDocument&&) noexcept;
  XmlDocument& operator=(XmlDocument&&) noexcept;

  // Replaces the document by the one in `text` (any UTF encoding, detected); false with
  // `error` filled, and the document empty, when the text is not well-formed.
  bool Load(std::string_view text, ParseError& error);
  void Clear();

  bool HasDocumentType() const;
  // Elements at the top level; a well-formed document has exactly one.
  size_t RootElementCount() const;
  XmlElement Root() const;
  // Visits every element in document order, the root first, until `visit` returns false.
  // Walks without recursion: any depth the text's size allows is safe.
  void ForEachElement(const std::function<bool(XmlElement)>& visit) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gw
