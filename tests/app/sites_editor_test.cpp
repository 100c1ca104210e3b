// The sites editor's model: the list as read, edits checked as typed, moves,
// and a save that changes only the edited lines and keeps the window's site.

#include "app/sites_editor.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_dir.h"

namespace tovalin {
namespace {

using testing::temp_working_dir;

// Shift_JIS spellings; 江戸 ends its first character with ']' (8D 5D).
const std::string osaka_in_shift_jis = "\x91\xE5\x8D\xE3";
const std::string tokyo = "\x93\x8C\x8B\x9E";
const std::string sapporo = "\x8E\x44\x96\x79";
const std::string naha = "\x93\xDF\x94\x65";
const std::string edo = "\x8D\x5D\x8C\xCB";
const std::string sites_comment = "\x8A\xCF\x91\xAA\x92\x6E\x93\x5F";  // 観測地点
const std::string office = "\x93\x73\x92\xA1";                         // 都庁

const std::string sjis_crlf = "; " + sites_comment + "\r\n\r\n[" + osaka_in_shift_jis +
                              "]\r\nIDO=34.6937\r\nKEIDO=135.5023\r\n; " + office + "\r\n[" +
                              tokyo + "]\r\nIDO=35.6895 ; " + office + "\r\nKEIDO=139.6917\r\n[" +
                              sapporo +
                              "]\r\nIDO=43.0621\r\nKEIDO=141.3544\r\nTZ=Asia/Tokyo\r\n\r\n"
                              "[SYSTEM]\r\nINDEX=1\r\n";

class SitesEditor : public ::testing::Test {
 protected:
  static std::string file() { return temp_working_dir::read("Tovalin.ini"); }
  static std::vector<std::string> names(const sites_editor& editor) {
    std::vector<std::string> out;
    for (int row = 0; row < editor.size(); ++row) out.push_back(editor.text(row, site_field::name));
    return out;
  }
  temp_working_dir dir;
};

TEST_F(SitesEditor, ReadsTheSitesInFileOrderWithTheTextsTheFileHolds) {
  temp_working_dir::write("Tovalin.ini", sjis_crlf);
  const sites_editor editor("./Tovalin.ini", "東京");
  EXPECT_EQ(names(editor), (std::vector<std::string>{"大阪", "東京", "札幌"}));
  EXPECT_EQ(editor.text(1, site_field::latitude), "35.6895");  // without its comment
  EXPECT_EQ(editor.text(2, site_field::zone), "Asia/Tokyo");
  EXPECT_EQ(editor.text(0, site_field::zone), "");
  EXPECT_EQ(editor.selected_row(), 1);
  EXPECT_FALSE(editor.modified());
}

// One write turns the file into the edited list: the untouched sites, the
// comments, the blank lines and CRLF stay byte for byte, in Shift_JIS.
TEST_F(SitesEditor, SavingChangesOnlyTheEditedLinesOfAShiftJisFile) {
  temp_working_dir::write("Tovalin.ini", sjis_crlf);
  sites_editor editor("./Tovalin.ini", "東京");
  editor.set_text(1, site_field::name, "江戸");
  editor.set_text(1, site_field::latitude, "３５，６９");
  editor.set_text(2, site_field::zone, "");
  const int added = editor.add();
  editor.set_text(added, site_field::name, "那覇");
  editor.set_text(added, site_field::latitude, "26,2124");
  editor.set_text(added, site_field::longitude, "127.6809");
  editor.set_text(added, site_field::zone, "Asia/Tokyo");
  EXPECT_EQ(editor.move(added, -5), 0);  // as far as the top

  ASSERT_EQ(editor.save(), "");
  EXPECT_EQ(file(), "; " + sites_comment + "\r\n\r\n[" + naha +
                        "]\r\nIDO=26.2124\r\nKEIDO=127.6809\r\nTZ=Asia/Tokyo\r\n[" +
                        osaka_in_shift_jis + "]\r\nIDO=34.6937\r\nKEIDO=135.5023\r\n; " + office +
                        "\r\n[" + edo + "]\r\nIDO=35.69 ; " + office + "\r\nKEIDO=139.6917\r\n[" +
                        sapporo +
                        "]\r\nIDO=43.0621\r\nKEIDO=141.3544\r\n\r\n[SYSTEM]\r\nINDEX=2\r\n");
  // The list is the file's again: the texts as written, nothing pending.
  EXPECT_EQ(names(editor), (std::vector<std::string>{"那覇", "大阪", "江戸", "札幌"}));
  EXPECT_EQ(editor.text(2, site_field::latitude), "35.69");
  EXPECT_EQ(editor.selected_site(), "江戸");
  EXPECT_FALSE(editor.modified());
}

TEST_F(SitesEditor, MovesStopAtTheEndsAndTheWindowsSiteFollowsItsRow) {
  temp_working_dir::write("Tovalin.ini", "[A]\nIDO=1\nKEIDO=1\n[B]\n[C]\n[SYSTEM]\nINDEX=0\n");
  sites_editor editor("./Tovalin.ini", "b");
  EXPECT_EQ(editor.move(1, -1), 0);
  EXPECT_EQ(editor.move(0, -1), 0);
  EXPECT_EQ(editor.move(2, 1), 2);
  EXPECT_EQ(editor.move(1, 1), 2);  // A below C
  EXPECT_EQ(names(editor), (std::vector<std::string>{"B", "C", "A"}));
  EXPECT_EQ(editor.selected_row(), 0);
  ASSERT_EQ(editor.save(), "");
  EXPECT_EQ(file(), "[B]\n[C]\n[A]\nIDO=1\nKEIDO=1\n[SYSTEM]\nINDEX=0\n");

  editor.remove(0);  // the window's site: it falls back on the first
  EXPECT_EQ(editor.selected_row(), -1);
  EXPECT_EQ(editor.selected_site(), "");
  editor.move(1, -1);
  ASSERT_EQ(editor.save(), "");
  EXPECT_EQ(file(), "[A]\nIDO=1\nKEIDO=1\n[C]\n[SYSTEM]\nINDEX=0\n");
  EXPECT_EQ(editor.selected_site(), "A");
}

// A value the file already held is not written unless edited, so its
// problem is shown but does not stop a save; what would be written does.
TEST_F(SitesEditor, OnlyProblemsOfWhatASaveWouldWriteStopIt) {
  const std::string before = "[Osaka]\nIDO=34.69\nKEIDO=135.5\n[Tokyo]\nIDO=north\n";
  temp_working_dir::write("Tovalin.ini", before);
  sites_editor editor("./Tovalin.ini", "Osaka");
  EXPECT_EQ(editor.problem(1, site_field::latitude), field_problem::not_a_number);
  EXPECT_EQ(editor.problem(1, site_field::longitude), field_problem::empty);
  EXPECT_FALSE(editor.first_blocking());

  editor.set_text(1, site_field::name, "OSAKA");
  EXPECT_EQ(editor.problem(0, site_field::name), field_problem::duplicate);
  EXPECT_FALSE(editor.blocks_saving(0, site_field::name));  // untouched
  EXPECT_TRUE(editor.blocks_saving(1, site_field::name));
  const std::string refused = editor.save();
  EXPECT_NE(refused.find("2 行目の名前"), std::string::npos) << refused;
  EXPECT_EQ(file(), before);

  editor.set_text(1, site_field::name, "Tokyo");
  editor.set_text(1, site_field::latitude, "95");
  EXPECT_TRUE(editor.blocks_saving(1, site_field::latitude));
  editor.set_text(1, site_field::latitude, "35,68");
  const int added = editor.add();
  for (const site_field field : {site_field::name, site_field::latitude, site_field::longitude}) {
    EXPECT_TRUE(editor.blocks_saving(added, field));  // a new site needs all three
  }
  EXPECT_FALSE(editor.blocks_saving(added, site_field::zone));
  editor.remove(added);
  ASSERT_EQ(editor.save(), "");
  EXPECT_EQ(file(), "[Osaka]\nIDO=34.69\nKEIDO=135.5\n[Tokyo]\nIDO=35.68\n");
}

// The file gets the name as the row will show it once read back, spaces
// trimmed; lookalikes and the machine's own zone never reach the file.
TEST_F(SitesEditor, NamesAndZonesAreSavedAsTheyWillReadBack) {
  const std::string before = "[東京]\nIDO=1\nKEIDO=2\nTZ=localtime\n";
  temp_working_dir::write("Tovalin.ini", before);
  sites_editor editor("./Tovalin.ini", "東京");
  EXPECT_EQ(editor.problem(0, site_field::zone), field_problem::unknown_zone);
  EXPECT_FALSE(editor.first_blocking());  // read, not written

  const int added = editor.add();
  editor.set_text(added, site_field::name, "東京\xe3\x80\x80");  // a trailing U+3000
  editor.set_text(added, site_field::latitude, "3");
  editor.set_text(added, site_field::longitude, "4");
  EXPECT_EQ(editor.problem(added, site_field::name), field_problem::duplicate);
  editor.set_text(added, site_field::name, "\xe3\x80\x80 名古屋\xe3\x80\x80");
  editor.set_text(added, site_field::zone, "localtime");
  EXPECT_TRUE(editor.blocks_saving(added, site_field::zone));
  EXPECT_NE(editor.save(), "");
  EXPECT_EQ(file(), before);

  editor.set_text(added, site_field::zone, " Asia/Tokyo ");
  ASSERT_EQ(editor.save(), "");
  EXPECT_EQ(file(), before + "[名古屋]\nIDO=3\nKEIDO=4\nTZ=Asia/Tokyo\n");
  EXPECT_EQ(editor.text(added, site_field::name), "名古屋");
}

TEST_F(SitesEditor, ARefusedSaveSaysWhyAndKeepsEveryEdit) {
  temp_working_dir::write("Tovalin.ini", sjis_crlf);
  ASSERT_EQ(::chmod("Tovalin.ini", 0444), 0);
  sites_editor editor("./Tovalin.ini", "大阪");
  editor.set_text(0, site_field::latitude, "34.7");
  editor.remove(2);
  const std::string refused = editor.save();
  EXPECT_NE(refused.find("./Tovalin.ini に書き込めません"), std::string::npos) << refused;
  EXPECT_NE(refused.find("読み取り専用"), std::string::npos) << refused;
  EXPECT_NE(refused.find("cannot write"), std::string::npos) << refused;
  EXPECT_EQ(file(), sjis_crlf);
  EXPECT_TRUE(editor.modified());
  EXPECT_EQ(editor.text(0, site_field::latitude), "34.7");
  EXPECT_EQ(editor.size(), 2);

  ASSERT_EQ(::chmod("Tovalin.ini", 0644), 0);
  ASSERT_EQ(editor.save(), "");
  EXPECT_EQ(file().find(sapporo), std::string::npos);
  EXPECT_NE(file().find("IDO=34.7\r\n"), std::string::npos);
}

// The notice follows only a save that wrote the list: not one with nothing
// edited, not one refused; it names the window's site as the file now has it.
TEST_F(SitesEditor, OnlyASaveThatWroteTheListGivesTheNotice) {
  temp_working_dir::write("Tovalin.ini", sjis_crlf);
  sites_notice saved;
  std::vector<std::string> heard;
  saved.subscribe([&heard](const std::string& kept) { heard.push_back(kept); });
  sites_editor editor("./Tovalin.ini", "東京", &saved);
  ASSERT_EQ(editor.save(), "");
  editor.set_text(1, site_field::name, "江戸");
  editor.set_text(1, site_field::latitude, "");
  EXPECT_NE(editor.save(), "");  // a field with a problem
  editor.set_text(1, site_field::latitude, "35.69");
  ASSERT_EQ(::chmod("Tovalin.ini", 0444), 0);
  EXPECT_NE(editor.save(), "");  // the writer's refusal
  EXPECT_TRUE(heard.empty());
  ASSERT_EQ(::chmod("Tovalin.ini", 0644), 0);
  ASSERT_EQ(editor.save(), "");
  EXPECT_EQ(heard, (std::vector<std::string>{"江戸"}));
}

// The height (HYOUKOU=) as a fifth field: read without its comment, empty
// when absent; set, changed or removed in place, every other key, comment and
// unknown line kept; a bad value stops the save with words for it.
TEST_F(SitesEditor, TheHeightIsEditedInPlaceAndAnEmptyOneIsNotWritten) {
  const std::string before =
      "; 地点\n[塔]\nIDO=35.7\nKEIDO=139.7\nHYOUKOU=251 ; 展望台\nCOLOR=red\n"
      "[下]\nIDO=35.7\nKEIDO=139.7\nnot a key\n[丘]\nIDO=1\nKEIDO=2\nHYOUKOU=high\n"
      "[SYSTEM]\nINDEX=0\n";
  temp_working_dir::write("Tovalin.ini", before);
  sites_editor editor("./Tovalin.ini", "塔");
  EXPECT_EQ(editor.text(0, site_field::elevation), "251");
  EXPECT_EQ(editor.text(1, site_field::elevation), "");
  EXPECT_EQ(editor.problem(2, site_field::elevation), field_problem::not_a_number);
  EXPECT_FALSE(editor.first_blocking());  // as read: the window takes 0 m for it
  ASSERT_EQ(editor.save(), "");
  EXPECT_EQ(file(), before);

  editor.set_text(1, site_field::elevation, "９５００");
  const std::string refused = editor.save();
  EXPECT_NE(refused.find("2 行目の標高"), std::string::npos) << refused;
  EXPECT_NE(refused.find("-500 から 9000 m"), std::string::npos) << refused;
  EXPECT_EQ(file(), before);

  editor.set_text(0, site_field::elevation, " ");
  editor.set_text(1, site_field::elevation, "１２，５");
  editor.set_text(2, site_field::elevation, "40");
  const int added = editor.add();
  editor.set_text(added, site_field::name, "海");
  editor.set_text(added, site_field::latitude, "3");
  editor.set_text(added, site_field::longitude, "4");
  ASSERT_EQ(editor.save(), "");
  EXPECT_EQ(file(),
            "; 地点\n[塔]\nIDO=35.7\nKEIDO=139.7\nCOLOR=red\n"
            "[下]\nIDO=35.7\nKEIDO=139.7\nHYOUKOU=12.5\nnot a key\n[丘]\nIDO=1\nKEIDO=2\n"
            "HYOUKOU=40\n[海]\nIDO=3\nKEIDO=4\n[SYSTEM]\nINDEX=0\n");
  EXPECT_EQ(editor.text(1, site_field::elevation), "12.5");
}

TEST_F(SitesEditor, AMissingFileIsCreatedWithTheSitesAdded) {
  sites_editor editor("./Tovalin.ini", "");
  EXPECT_EQ(editor.size(), 0);
  EXPECT_EQ(editor.read_problem(), "");
  const int added = editor.add();
  editor.set_text(added, site_field::name, " 那覇 ");
  editor.set_text(added, site_field::latitude, "２６．２１２４");
  editor.set_text(added, site_field::longitude, "127.6809");
  EXPECT_TRUE(editor.modified());
  ASSERT_EQ(editor.save(), "");
  EXPECT_EQ(file(), "[那覇]\nIDO=26.2124\nKEIDO=127.6809\n");
  EXPECT_EQ(editor.selected_site(), "那覇");  // the window falls back on the first
}

}  // namespace
}  // namespace tovalin
