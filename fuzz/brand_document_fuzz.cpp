// The brand document loader on arbitrary input. The first line names the brand to look for,
// the rest is the document.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "game/ads/AdInitializerState.h"
#include "game/ads/AdvertisementHandler.h"
#include "game/ads/ZUNTSettings.h"

using namespace gw;

// Splits the input at its first newline, loads the rest as a brand document, then checks that the
// current brand is the requested one or has not changed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::RegisterOnce();
  Run run;
  fuzz::WithoutFiles(run);
  std::string_view input(reinterpret_cast<const char*>(data), size);
  // Without a newline the whole input is the brand name and the document is empty; npos + 1 would
  // wrap to 0 and reuse the name as the document.
  const size_t newline = input.find('\n');
  const std::string_view brandName = input.substr(0, newline);
  const std::string_view text =
      newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);

  AdvertisementHandler& handler = AdvertisementHandler::GetInstance();
  // Taken before the load, so a refused document can be shown to have changed nothing.
  const ApplicationBrand before = ZUNTSettings::getBrand();
  const bool applied = handler.LoadBrandSettingsFromXMLDocument(
      AdvertisementHandler::ReadFileFromXMLData(text, "brand document"), brandName);
  if (applied) {
    fuzz::Check(ZUNTSettings::getBrand().BrandName == brandName);
    fuzz::Check(AdInitializerState::Get().SelectedBrand == ZUNTSettings::getBrand());
  } else {
    fuzz::Check(ZUNTSettings::getBrand() == before);
  }
  return 0;
}
