#pragma once
// A settings document (the advertisement settings or the brand document) as read from outside
// text, or the reason it could not be read.
//
// Outside text is read defensively: it must be at most MaxBytes long, well-formed, with one
// root element and no document type declaration. Without a DTD no entity can be declared, so
// only XML's five predefined entities and character references are ever replaced.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/platform/Xml.h"

namespace gw {

class AdsXmlDocument {
 public:
  // Settings documents are a few kilobytes; this leaves room for thousands of events.
  static constexpr size_t MaxBytes = 512 * 1024;

  // The empty document: valid, with no elements.
  AdsXmlDocument() = default;

  // Reads `text`; never throws. `source` names the text in error messages.
  static AdsXmlDocument Parse(std::string_view text, std::string_view source);

  // False when the text was refused; Error() then says why.
  bool IsValid() const { return error_.empty(); }
  const std::string& Error() const { return error_; }
  const std::string& Source() const { return source_; }
  // True for the empty document (no root element).
  bool IsEmpty() const { return !xml_.Root(); }

  const XmlDocument& Xml() const { return xml_; }

 private:
  XmlDocument xml_;
  std::string source_;
  std::string error_;
};

}  // namespace gw
