// The window's figures as text, in reading order.

#include "app/display_text.h"

#include <gtest/gtest.h>

#include "app/about.h"
#include "support/temp_dir.h"

namespace tovalin {
namespace {

using testing::temp_working_dir;

TEST(DisplayText, ReadsTheWindowFrameByFrameWithEachCaptionBeforeItsValues) {
  temp_working_dir dir;
  temp_working_dir::write("Tovalin.ini", "[東京]\nIDO=35.6895\nKEIDO=139.6917\n");
  platform_services services;
  services.clock = [] { return encode_date_time(2026, 12, 15, 12, 0, 0); };
  // Empty icon bytes let the form be built without icon files in the temporary directory.
  services.load_icon = [](const std::string&) { return std::vector<unsigned char>(); };
  const auto ignore = [](const std::string&) {};
  const auto form = create_main_form(services, ignore);
  // The tab is chosen before the text is read, since the first frame's figures are those of the
  // selected tab.
  form->MainTab.user_select(1);
  // The figures of the README's panel example (Tokyo, moon tab, same instant).
  EXPECT_EQ(display_text(*form),
            "Tovalin :2026-12-15 12:00:00\n"
            "[Moon]\n"
            "月相 5.138\n"
            "月齢 6.089\n"
            "黄経 329.198\n"
            "黄緯 0.622\n"
            "赤経 -28.899\n"
            "赤緯 -11.168\n"
            "時角 -62.619\n"
            "方位 115.768 　東 → 25.8度 → 南 [115.8]\n"
            "高度 14.682\n"
            "[出没]\n"
            "夜明け 06:07:32\n"
            "日の出 06:43:10 　東 → 28.4度 → 南 [118.4]\n"
            "日の入 16:29:06 　西 → 28.4度 → 南 [241.6]\n"
            "日暮れ 17:04:43\n"
            "月の出 10:43:25 　東 → 14.4度 → 南 [104.4]\n"
            "月の入 21:59:39 　西 → 11.3度 → 南 [258.7]\n"
            "[NewMoon]\n"
            "Last: 2026-12-09 09:52:01\n"
            "Next: 2027-01-08 05:24:12\n"
            "観測地点 東京\n"
            "経度 139.692\n"
            "緯度 35.690\n"
            "[春分点]\n"
            "地方恒星時 0.746 17:53:55\n");
}

TEST(AboutText, NamesTheVersionLicenceConventionsAndAccuracy) {
  const std::string text = about_text();
  for (const char* part : {"Tovalin 0.", "GPL-3.0-or-later", "GeoNames", "日本標準時", "月の中心",
                           "−7°21′40″", "精度"}) {
    // Each part may stand anywhere in the text; "Tovalin 0." stops before the minor number, so a
    // new minor version still matches.
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
}

}  // namespace
}  // namespace tovalin
