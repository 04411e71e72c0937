/*
 * Turns outside text into a parsed settings document or a reason for refusing it.
 */
#include "game/ads/AdsXmlDocument.h"

#include <fmt/format.h>

namespace gw {

AdsXmlDocument AdsXmlDocument::Parse(std::string_view text, std::string_view source) {
  AdsXmlDocument d;
  d.source_ = source;
  // Checked before parsing, so oversized text never reaches the parser.
  if (text.size() > MaxBytes) {
    d.error_ = fmt::format("it is larger than {} bytes ({} bytes)", MaxBytes, text.size());
    return d;
  }
  XmlDocument::ParseError parse;
  if (!d.xml_.Load(text, parse)) {
    d.error_ =
        fmt::format("it is not well-formed XML ({} at byte {})", parse.description, parse.offset);
  } else if (d.xml_.HasDocumentType()) {
    d.error_ = "it has a document type declaration, which settings documents may not have";
  } else if (const size_t roots = d.xml_.RootElementCount(); roots != 1) {
    d.error_ = fmt::format("it is not well-formed XML ({} root elements)", roots);
  }
  // A refused document keeps no partial tree: it has an error and also reads as empty, so callers
  // must test IsValid first.
  if (!d.error_.empty()) d.xml_.Clear();
  return d;
}

}  // namespace gw
