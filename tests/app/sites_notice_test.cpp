// The one "sites reloaded" notice: its listeners in the order they came,
// the main window's before the almanac window's, which reads the former.

#include "app/sites_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovalin {
namespace {

TEST(SitesNotice, ListenersRunInTheirOrderUntilUnsubscribed) {
  sites_notice notice;
  std::vector<std::string> heard;
  const int main_window =
      notice.subscribe([&heard](const std::string& kept) { heard.push_back("main " + kept); });
  notice.subscribe([&heard](const std::string& kept) { heard.push_back("almanac " + kept); });
  notice.notify("大阪");
  notice.unsubscribe(main_window);
  notice.notify("");
  EXPECT_EQ(heard, (std::vector<std::string>{"main 大阪", "almanac 大阪", "almanac "}));
}

}  // namespace
}  // namespace tovalin
