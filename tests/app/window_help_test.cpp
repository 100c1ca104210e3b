// What the window's figures are: one description for every value label.

#include <gtest/gtest.h>

#include <set>

#include "app/TovalinUnit1.h"
#include "app/window_help.h"

namespace tovalin {
namespace {

TEST(WindowHelp, EveryValueLabelAndNoCaptionHasADescription) {
  TForm1 form{platform_services{}};
  std::set<std::string> values;
  for (TControl* control : form.controls()) {
    const auto* label = dynamic_cast<TLabel*>(control);
    if (label == nullptr) continue;
    // The captions are the design's LabelN; every other label shows a value.
    const bool caption = label->name().starts_with("Label");
    EXPECT_EQ(help_of_label(label->name()).has_value(), !caption) << label->name();
    if (!caption) values.insert(label->name());
  }
  EXPECT_EQ(values.size(), window_label_help().size()) << "a row for a label the window lacks";
}

TEST(WindowHelp, SaysWhatTheTrickyFiguresMean) {
  EXPECT_STREQ(help_of_label("Koukei")->name, "黄経 (度)");
  const std::string phase = help_of_label("C_Gessou")->description;
  EXPECT_NE(phase.find("14 が満月"), std::string::npos);
  EXPECT_NE(std::string(help_of_label("Houi_Str")->description).find("北から東回り"),
            std::string::npos);
  EXPECT_NE(std::string(help_of_label("C_Kouseiji")->description).find("1 回転"),
            std::string::npos);
  EXPECT_FALSE(help_of_label("Label15").has_value());
}

}  // namespace
}  // namespace tovalin
