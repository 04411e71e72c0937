#include "game/ads/AdsXmlDocument.h"

#include <fmt/format.h>

#include "game/ads/AdsXmlDocumentImpl.h"

namespace gw {

AdsXmlDocument::AdsXmlDocument() : impl_(std::make_unique<Impl>()) {}
AdsXmlDocument::~AdsXmlDocument() = default;
AdsXmlDocument::AdsXmlDocument(AdsXmlDocument&&) noexcept = default;
AdsXmlDocument& AdsXmlDocument::operator=(AdsXmlDocument&&) noexcept = default;

bool AdsXmlDocument::IsEmpty() const { return !impl_->doc.document_element(); }

AdsXmlDocument AdsXmlDocument::Parse(std::string_view text, std::string_view source) {
  AdsXmlDocument d;
  d.source_ = source;
  if (text.size() > MaxBytes) {
    d.error_ = fmt::format("it is larger than {} bytes ({} bytes)", MaxBytes, text.size());
    return d;
  }
  // Comments and processing instructions are kept because they count as children (a comment
  // in a failure stack takes a place); the DTD is kept only to be refused below. An element's
  // first text is kept in the element itself: fewer nodes to build and to walk.
  const unsigned flags = pugi::parse_default | pugi::parse_comments | pugi::parse_pi |
                         pugi::parse_doctype | pugi::parse_embed_pcdata;
  pugi::xml_document& doc = d.impl_->doc;
  const pugi::xml_parse_result r =
      doc.load_buffer(text.data(), text.size(), flags, pugi::encoding_auto);
  if (!r) {
    d.error_ = fmt::format("it is not well-formed XML ({} at byte {})", r.description(), r.offset);
  } else {
    int roots = 0;
    for (pugi::xml_node n : doc.children()) {
      if (n.type() == pugi::node_doctype) {
        d.error_ = "it has a document type declaration, which settings documents may not have";
        break;
      }
      if (n.type() == pugi::node_element) ++roots;
    }
    if (d.error_.empty() && roots != 1)
      d.error_ = fmt::format("it is not well-formed XML ({} root elements)", roots);
  }
  if (!d.error_.empty()) doc.reset();
  return d;
}

}  // namespace gw
