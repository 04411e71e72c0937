// The game's own data files that are not scenes (settings records, materials, sound lists) are
// read as scene files are: a FIFO, a link to a device, a directory or a file past the size cap
// is refused by name, at once, and the reader goes on as with a missing file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/reflect/Node.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialFile.h"
#include "engine/scene/SettingsFile.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

struct OddFile {
  const char* name;
  void (*make)(const fs::path&);
  const char* said;
};

const OddFile kOddFiles[] = {
    {"a FIFO", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
     "is not a regular file"},
    {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
     "is not a regular file"},
    {"a directory", [](const fs::path& f) { fs::create_directory(f); }, "is a directory"},
    {"a file past the cap",
     [](const fs::path& f) {
       std::ofstream(f).put('x');
       fs::resize_file(f, kMaxDataFileBytes + 1);
     },
     "is larger than"},
};

class DataFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("gw_datafiles_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
    log_.AddSink(cap_);
    Log::SetCurrent(&log_);
  }
  void TearDown() override {
    Log::SetCurrent(nullptr);
    fs::remove_all(dir_);
  }
  fs::path dir_;
  std::shared_ptr<CaptureSink> cap_ = std::make_shared<CaptureSink>();
  Log log_;
};

TEST_F(DataFiles, OddFilesAreRefusedByNameInsteadOfHangingOrFillingMemory) {
  for (const OddFile& odd : kOddFiles) {
    SCOPED_TRACE(odd.name);
    const fs::path file = dir_ / "Settings.yaml";
    fs::remove_all(file);
    odd.make(file);
    cap_->Clear();

    std::string bytes, error;
    EXPECT_EQ(ReadDataFile(file, bytes, error), DataFileRead::Refused);
    EXPECT_EQ(error.rfind(file.string() + ": " + odd.said, 0), 0u) << error;

    std::vector<SceneError> errors;
    EXPECT_EQ(LoadSettingsRecord(file, nullptr, nullptr, errors), SettingsResult::Invalid);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].ToString().find(file.string()), std::string::npos);
    EXPECT_NE(errors[0].ToString().find(odd.said), std::string::npos) << errors[0].ToString();

    // Materials and the window's sound list read through the document reader.
    Materials library;
    EXPECT_EQ(LoadMaterialLooks(file, library), 0);
    Document doc;
    EXPECT_FALSE(doc.ParseFile(file.string()));
    EXPECT_EQ(cap_->Entries().size(), 2u);
    EXPECT_TRUE(cap_->Contains(file.string() + ": " + odd.said));
  }
  std::string bytes, error;
  EXPECT_EQ(ReadDataFile(dir_ / "absent.yaml", bytes, error), DataFileRead::Missing);
  std::ofstream(dir_ / "small.yaml") << "a: 1\n";
  EXPECT_EQ(ReadDataFile(dir_ / "small.yaml", bytes, error), DataFileRead::Ok);
  EXPECT_EQ(bytes, "a: 1\n");
  // What was read keeps no room for the cap: a run holds many small pictures and files.
  EXPECT_LT(bytes.capacity(), 4096u);
  // A file larger than its first guess (past the 64 KiB a buffer starts at) is read whole.
  const std::string big(300 << 10, 'y');
  std::ofstream(dir_ / "big.yaml") << big;
  EXPECT_EQ(ReadDataFile(dir_ / "big.yaml", bytes, error), DataFileRead::Ok);
  EXPECT_EQ(bytes, big);
}

}  // namespace
}  // namespace gw
