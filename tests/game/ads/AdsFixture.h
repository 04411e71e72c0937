#pragma once
// A fresh run whose ad layer keeps its files in a temporary directory, with its log captured.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/platform/Files.h"

namespace gw {

class AdsFixture : public ::testing::Test {
 protected:
  AdsFixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gw_ads_XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    run_->GetLog().AddSink(log_);
    UseDirectories();
  }
  ~AdsFixture() override {
    run_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Starts the game over on the same directories: a new run, as at the next launch.
  void Relaunch() {
    run_.reset();
    run_ = std::make_unique<gw::Run>();
    run_->GetLog().AddSink(log_);
    UseDirectories();
  }

  // The run keeps its files in the temporary directory, never in the player's.
  void UseDirectories() {
    run_->Get<Files>().SetPersistentDataPath(dir_ / "data");
    run_->Get<Files>().SetApplicationDataPath(dir_ / "assets");
  }

  static void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  // The file's bytes, or "<missing>".
  static std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "<missing>";
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::filesystem::path dir_;
  std::unique_ptr<gw::Run> run_ = std::make_unique<gw::Run>();
  std::shared_ptr<CaptureSink> log_ = std::make_shared<CaptureSink>();
};

}  // namespace gw
