#pragma once
// The application settings record of the ad layer, one per run, read on first use from the
// "ZUNT Ids" resource (assets/settings/ZUNT Ids.yaml). Without that resource the defaults
// below are used: placeholders only. The real package name, ids and settings server are
// deployment settings kept in the resource; the settings documents may override the ids.

#include <string>
#include <utility>

#include "game/ads/ApplicationBrand.h"

namespace gw {

class ZUNTSettings {
 public:
  ApplicationBrand Brand{"Brand", "", "", "", "", "", ""};
  // Names the settings files, locally and on the settings server.
  std::string ANDROID_PACKAGE = "com.company.product";
  std::string NAME = "Product";
  // Compared with the update dialog's version.
  std::string BUNDLE_VERSION = "1.0";
  std::string FLURRY_API_ANDROID = "FLURRY_API_ANDROID";
  // Minimum seconds between two interstitials.
  float AD_SHOW_DELAY = 60.0f;
  // Video ad network: game id, and its project id for the analytics kit.
  std::string UNITY_ADS_GAME_ID_ANDROID = "UNITY_ADS_GAME_ID_ANDROID";
  std::string UNITY_ADS_GAME_ID_IOS = "UNITY_ADS_GAME_ID_IOS";
  std::string UNITY_PROJECT_ID_ANDROID = "UNITY_PROJECT_ID_ANDROID";
  std::string UNITY_PROJECT_ID_IOS = "UNITY_PROJECT_ID_IOS";
  std::string ADMOB_BANNER_ID_ANDROID = "ADMOB_BANNER_ID_ANDROID";
  std::string ADMOB_BANNER_ID_IOS = "ADMOB_BANNER_ID_IOS";
  std::string ADMOB_INTERSTITIAL_ID_ANDROID = "ADMOB_INTERSTITIAL_ID_ANDROID";
  std::string ADMOB_INTERSTITIAL_ID_IOS = "ADMOB_INTERSTITIAL_ID_IOS";
  std::string VUNGLE_APP_ID_ANDROID = "VUNGLE_APP_ID_ANDROID";
  std::string VUNGLE_APP_ID_IOS = "VUNGLE_APP_ID_IOS";
  std::string VUNGLE_PLACEMENT_ID_ANDROID = "VUNGLE_PLACEMENT_ID_ANDROID";
  std::string VUNGLE_PLACEMENT_ID_IOS = "VUNGLE_PLACEMENT_ID_IOS";
  std::string ADCOLONY_APP_ID_ANDROID = "ADCOLONY_APP_ID_ANDROID";
  std::string ADCOLONY_APP_ID_IOS = "ADCOLONY_APP_ID_IOS";
  std::string ADCOLONY_ZONE_ID_ANDROID = "ADCOLONY_ZONE_ID_ANDROID";
  std::string ADCOLONY_ZONE_ID_IOS = "ADCOLONY_ZONE_ID_IOS";
  std::string FLURRY_API_IOS = "FLURRY_API_IOS";
  std::string IOS_APP_ID = "IOS_APP_ID";
  // The Chartboost settings.
  std::string CHARTBOOST_APP_ID = "CHARTBOOST_APP_ID";
  std::string CHARTBOOST_APP_SIGNATURE = "CHARTBOOST_APP_SIGNATURE";
  // Base address of the settings server ("https://host/path/"); empty: no server, the game
  // runs on its local copies.
  std::string SETTINGS_SERVER_URL;

  // The run's record, loaded on the first call (missing resource or no application data
  // directory set: the defaults above; a malformed one: one error line, then the defaults).
  static ZUNTSettings& Get();

  // Copies the brand name and the six links of `brand` into Brand.
  static void SetApplicationBrand(const ApplicationBrand& brand) { Get().Brand = brand; }

  static const ApplicationBrand& getBrand() { return Get().Brand; }
  static const std::string& getANDROID_PACKAGE() { return Get().ANDROID_PACKAGE; }
  static const std::string& getNAME() { return Get().NAME; }
  static const std::string& getBUNDLE_VERSION() { return Get().BUNDLE_VERSION; }
  static const std::string& getFLURRY_API_ANDROID() { return Get().FLURRY_API_ANDROID; }
  static float getAD_SHOW_DELAY() { return Get().AD_SHOW_DELAY; }
  static const std::string& getUNITY_ADS_GAME_ID_ANDROID() {
    return Get().UNITY_ADS_GAME_ID_ANDROID;
  }
  static const std::string& getUNITY_ADS_GAME_ID_IOS() { return Get().UNITY_ADS_GAME_ID_IOS; }
  static const std::string& getUNITY_PROJECT_ID_ANDROID() { return Get().UNITY_PROJECT_ID_ANDROID; }
  static const std::string& getUNITY_PROJECT_ID_IOS() { return Get().UNITY_PROJECT_ID_IOS; }
  static const std::string& getADMOB_BANNER_ID_ANDROID() { return Get().ADMOB_BANNER_ID_ANDROID; }
  static const std::string& getADMOB_BANNER_ID_IOS() { return Get().ADMOB_BANNER_ID_IOS; }
  static const std::string& getADMOB_INTERSTITIAL_ID_ANDROID() {
    return Get().ADMOB_INTERSTITIAL_ID_ANDROID;
  }
  static const std::string& getADMOB_INTERSTITIAL_ID_IOS() {
    return Get().ADMOB_INTERSTITIAL_ID_IOS;
  }
  static const std::string& getVUNGLE_APP_ID_ANDROID() { return Get().VUNGLE_APP_ID_ANDROID; }
  static const std::string& getVUNGLE_APP_ID_IOS() { return Get().VUNGLE_APP_ID_IOS; }
  static const std::string& getVUNGLE_PLACEMENT_ID_ANDROID() {
    return Get().VUNGLE_PLACEMENT_ID_ANDROID;
  }
  static const std::string& getVUNGLE_PLACEMENT_ID_IOS() { return Get().VUNGLE_PLACEMENT_ID_IOS; }
  static const std::string& getADCOLONY_APP_ID_ANDROID() { return Get().ADCOLONY_APP_ID_ANDROID; }
  static const std::string& getADCOLONY_APP_ID_IOS() { return Get().ADCOLONY_APP_ID_IOS; }
  static const std::string& getADCOLONY_ZONE_ID_ANDROID() { return Get().ADCOLONY_ZONE_ID_ANDROID; }
  static const std::string& getADCOLONY_ZONE_ID_IOS() { return Get().ADCOLONY_ZONE_ID_IOS; }
  static const std::string& getFLURRY_API_IOS() { return Get().FLURRY_API_IOS; }
  static const std::string& getIOS_APP_ID() { return Get().IOS_APP_ID; }
  static const std::string& getCHARTBOOST_APP_ID() { return Get().CHARTBOOST_APP_ID; }
  static const std::string& getCHARTBOOST_APP_SIGNATURE() { return Get().CHARTBOOST_APP_SIGNATURE; }
  static const std::string& getSETTINGS_SERVER_URL() { return Get().SETTINGS_SERVER_URL; }

  static void SetBrand(ApplicationBrand v) { Get().Brand = std::move(v); }
  static void SetANDROID_PACKAGE(std::string v) { Get().ANDROID_PACKAGE = std::move(v); }
  static void SetNAME(std::string v) { Get().NAME = std::move(v); }
  static void SetBUNDLE_VERSION(std::string v) { Get().BUNDLE_VERSION = std::move(v); }
  static void SetFLURRY_API_ANDROID(std::string v) { Get().FLURRY_API_ANDROID = std::move(v); }
  static void SetAD_SHOW_DELAY(float v) { Get().AD_SHOW_DELAY = v; }
  static void SetUNITY_ADS_GAME_ID_ANDROID(std::string v) {
    Get().UNITY_ADS_GAME_ID_ANDROID = std::move(v);
  }
  static void SetUNITY_ADS_GAME_ID_IOS(std::string v) {
    Get().UNITY_ADS_GAME_ID_IOS = std::move(v);
  }
  static void SetUNITY_PROJECT_ID_ANDROID(std::string v) {
    Get().UNITY_PROJECT_ID_ANDROID = std::move(v);
  }
  static void SetUNITY_PROJECT_ID_IOS(std::string v) { Get().UNITY_PROJECT_ID_IOS = std::move(v); }
  static void SetADMOB_BANNER_ID_ANDROID(std::string v) {
    Get().ADMOB_BANNER_ID_ANDROID = std::move(v);
  }
  static void SetADMOB_BANNER_ID_IOS(std::string v) { Get().ADMOB_BANNER_ID_IOS = std::move(v); }
  static void SetADMOB_INTERSTITIAL_ID_ANDROID(std::string v) {
    Get().ADMOB_INTERSTITIAL_ID_ANDROID = std::move(v);
  }
  static void SetADMOB_INTERSTITIAL_ID_IOS(std::string v) {
    Get().ADMOB_INTERSTITIAL_ID_IOS = std::move(v);
  }
  static void SetVUNGLE_APP_ID_ANDROID(std::string v) {
    Get().VUNGLE_APP_ID_ANDROID = std::move(v);
  }
  static void SetVUNGLE_APP_ID_IOS(std::string v) { Get().VUNGLE_APP_ID_IOS = std::move(v); }
  static void SetVUNGLE_PLACEMENT_ID_ANDROID(std::string v) {
    Get().VUNGLE_PLACEMENT_ID_ANDROID = std::move(v);
  }
  static void SetVUNGLE_PLACEMENT_ID_IOS(std::string v) {
    Get().VUNGLE_PLACEMENT_ID_IOS = std::move(v);
  }
  static void SetADCOLONY_APP_ID_ANDROID(std::string v) {
    Get().ADCOLONY_APP_ID_ANDROID = std::move(v);
  }
  static void SetADCOLONY_APP_ID_IOS(std::string v) { Get().ADCOLONY_APP_ID_IOS = std::move(v); }
  static void SetADCOLONY_ZONE_ID_ANDROID(std::string v) {
    Get().ADCOLONY_ZONE_ID_ANDROID = std::move(v);
  }
  static void SetADCOLONY_ZONE_ID_IOS(std::string v) { Get().ADCOLONY_ZONE_ID_IOS = std::move(v); }
  static void SetFLURRY_API_IOS(std::string v) { Get().FLURRY_API_IOS = std::move(v); }
  static void SetIOS_APP_ID(std::string v) { Get().IOS_APP_ID = std::move(v); }
  static void SetCHARTBOOST_APP_ID(std::string v) { Get().CHARTBOOST_APP_ID = std::move(v); }
  static void SetCHARTBOOST_APP_SIGNATURE(std::string v) {
    Get().CHARTBOOST_APP_SIGNATURE = std::move(v);
  }
  static void SetSETTINGS_SERVER_URL(std::string v) { Get().SETTINGS_SERVER_URL = std::move(v); }
};

}  // namespace gw
