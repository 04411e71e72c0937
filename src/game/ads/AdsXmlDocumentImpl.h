#pragma once
// The parsed tree behind an AdsXmlDocument; for the readers of the ad layer only.

#include <pugixml.hpp>

#include "game/ads/AdsXmlDocument.h"

namespace gw {

struct AdsXmlDocument::Impl {
  pugi::xml_document doc;
};

}  // namespace gw
