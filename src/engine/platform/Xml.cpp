/*
 * Wraps a pugixml tree behind two small types. The document owns the tree and hands out elements,
 * which are bare pointers to its nodes; element calls rewrap the pointer with Node and ask
 * pugixml. Load, Clear and destroying the document free the nodes, so elements taken earlier must
 * not be used afterwards. The flags in Load decide which nodes exist, and the counting and text
 * methods depend on them.
 */
#include "engine/platform/Xml.h"

#include <pugixml.hpp>

namespace gw {

namespace {

// A null pointer gives pugixml's empty node, whose name, attribute and child lookups come back
// empty, so those callers need no check.
pugi::xml_node Node(void* node) {
  return pugi::xml_node(static_cast<pugi::xml_node_struct*>(node));
}

}  // namespace

std::string_view XmlElement::Name() const { return Node(node_).name(); }

std::string_view XmlElement::Attribute(const char* name) const {
  return Node(node_).attribute(name).value();
}

XmlElement XmlElement::Child(const char* name) const {
  return XmlElement(Node(node_).child(name).internal_object());
}

std::vector<XmlElement> XmlElement::Children(const char* name) const {
  std::vector<XmlElement> children;
  if (name) {
    for (pugi::xml_node n : Node(node_).children(name))
      children.push_back(XmlElement(n.internal_object()));
  } else {
    // Comments, instructions and texts are child nodes too, so they are filtered out.
    for (pugi::xml_node n : Node(node_).children())
      if (n.type() == pugi::node_element) children.push_back(XmlElement(n.internal_object()));
  }
  return children;
}

// The document is read with an element's first text kept in the element itself (fewer nodes to
// build and to walk): that text counts as a child node and comes first in the element's text.

size_t XmlElement::NodeCount() const {
  const pugi::xml_node node = Node(node_);
  const auto children = node.children();
  // An element holding text, a child element and more text counts 1 for the embedded text plus 2
  // children: 3.
  return (*node.value() ? 1 : 0) +
         static_cast<size_t>(std::distance(children.begin(), children.end()));
}

std::string XmlElement::Text() const {
  pugi::xml_node node = Node(node_);
  if (!node.first_child()) return node.value();  // most elements hold a single text
  struct Join final : pugi::xml_tree_walker {
    bool for_each(pugi::xml_node& n) override {
      // Elements take part because their value is their embedded first text; comments and
      // instructions have values too and must stay out.
      const pugi::xml_node_type type = n.type();
      if (type == pugi::node_element || type == pugi::node_pcdata || type == pugi::node_cdata)
        text += n.value();
      return true;
    }
    std::string text;
  } join;
  join.text = node.value();
  node.traverse(join);
  return std::move(join.text);
}

size_t XmlElement::Offset() const { return static_cast<size_t>(Node(node_).offset_debug()); }

struct XmlDocument::Impl {
  pugi::xml_document doc;
};

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

bool XmlDocument::Load(std::string_view text, ParseError& error) {
  // The default flags drop comments, instructions and the doctype; without these additions
  // NodeCount would miss them and HasDocumentType would never be true.
  const unsigned flags = pugi::parse_default | pugi::parse_comments | pugi::parse_pi |
                         pugi::parse_doctype | pugi::parse_embed_pcdata;
  const pugi::xml_parse_result r =
      impl_->doc.load_buffer(text.data(), text.size(), flags, pugi::encoding_auto);
  if (r) return true;
  error = {r.description(), static_cast<size_t>(r.offset)};
  // A failed parse can leave the nodes read so far; dropping them keeps the document empty.
  impl_->doc.reset();
  return false;
}

void XmlDocument::Clear() { impl_->doc.reset(); }

bool XmlDocument::HasDocumentType() const {
  for (pugi::xml_node n : impl_->doc.children())
    if (n.type() == pugi::node_doctype) return true;
  return false;
}

size_t XmlDocument::RootElementCount() const {
  size_t roots = 0;
  for (pugi::xml_node n : impl_->doc.children())
    if (n.type() == pugi::node_element) ++roots;
  return roots;
}

XmlElement XmlDocument::Root() const {
  return XmlElement(impl_->doc.document_element().internal_object());
}

void XmlDocument::ForEachElement(const std::function<bool(XmlElement)>& visit) const {
  struct Walker final : pugi::xml_tree_walker {
    explicit Walker(const std::function<bool(XmlElement)>& visit) : visit(visit) {}
    // Other nodes return true, because false ends the whole walk, not just one branch.
    bool for_each(pugi::xml_node& n) override {
      return n.type() != pugi::node_element || visit(XmlElement(n.internal_object()));
    }
    const std::function<bool(XmlElement)>& visit;
  } walker(visit);
  impl_->doc.traverse(walker);
}

}  // namespace gw
