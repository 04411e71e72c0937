// App services: which outside addresses open, quitting, vibration, quality and frame pacing.

#include "engine/platform/AppServices.h"

#include <gtest/gtest.h>

#include "engine/core/Run.h"

namespace gw {
namespace {

TEST(AppServices, OpensOnlyWebAndStoreAddresses) {
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {
      {"https://play.google.com/store/apps/details?id=com.example.game", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/privacy", true},
      {"market://details?id=com.example.game", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://scan/#Intent;end", false},
      {"ftp://example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"https://@evil", false},
      {"market://", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--help", false},
      {"; rm -rf ~", false},
      {"", false},
  };
  gw::Run run;
  auto capture = std::make_shared<CaptureSink>();
  run.GetLog().AddSink(capture);
  AppServices& app = run.Get<AppServices>();
  std::vector<std::string> handed;
  app.SetUrlOpener([&](const std::string& url) { handed.push_back(url); });
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    EXPECT_EQ(app.OpenURL(c.url), c.opens) << c.url;
    if (c.opens) expected.push_back(c.url);
  }
  EXPECT_EQ(app.OpenedUrls(), expected);
  EXPECT_EQ(handed, expected);
  EXPECT_EQ(capture->Count("Open URL: http://example.com"), 1);
  EXPECT_FALSE(capture->Contains("passwd")) << "refused addresses are not echoed";
}

TEST(AppServices, QuitRunsItsListenersOnceAndEndsTheRun) {
  gw::Run run;
  AppServices& app = run.Get<AppServices>();
  int flushed = 0;
  app.AddQuitListener([&] { ++flushed; });
  app.Quit();
  app.Quit();
  EXPECT_EQ(flushed, 1);
  EXPECT_TRUE(run.QuitRequested());
  int before = run.GetTime().frameCount;
  run.Frames(5);
  EXPECT_EQ(run.GetTime().frameCount, before) << "no frame plays after quitting";
}

TEST(AppServices, QualityFramePacingAndDeviceState) {
  gw::Run run;
  AppServices& app = run.Get<AppServices>();
  std::vector<int> applied;
  app.SetQualityListener([&](int level, bool) { applied.push_back(level); });
  app.SetQualityLevel(5);
  EXPECT_EQ(app.QualityLevelNames()[5], "Fantastic");
  app.SetQualityLevel(9);
  app.SetQualityLevel(-1);
  EXPECT_EQ(applied, (std::vector<int>{5, 5, 0})) << "levels stay within the list";

  app.SetVSyncCount(2);
  EXPECT_EQ(app.VSyncCount(), 2);
  app.SetVSyncCount(7);
  EXPECT_EQ(app.VSyncCount(), 4);
  app.SetTargetFrameRate(0);
  EXPECT_EQ(app.TargetFrameRate(), -1);

  auto capture = std::make_shared<CaptureSink>();
  run.GetLog().AddSink(capture);
  app.Vibrate();
  EXPECT_EQ(app.VibrationCount(), 1);
  EXPECT_EQ(capture->Count("Vibrate"), 1);
}

}  // namespace
}  // namespace gw
