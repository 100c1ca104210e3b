// The window's list of sites edited inside one write: the remembered site
// kept, and a whole edited list written with the fewest changes.

#include "sites/site_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "sites/site_check.h"
#include "support/sites_fixture.h"

namespace tovalin {
namespace {

using testing::names;

// Edits the list of sites as a whole: rewrite_site_list() takes the names read earlier, the list
// wanted now and the name of the selected site, and runs inside update_ini_file() so that the
// changes land in one write. Fixed cases compare the bytes, to show that comments, blank lines and
// untouched values survive; refused lists must leave the file as it was. A randomized test then
// checks that the written file reads back as the list asked for, with opening_site() giving the
// selected site.
class SiteList : public testing::SitesFileTest {};

// INDEX=1 is 東京, counting from 0 without SYSTEM. The comment above 東京 is that site's own and
// travels with it; the first line belongs to the file.
const std::string three_sites =
    "; 観測地点\n\n[大阪]\nIDO=34.6937\nKEIDO=135.5023\n; 都庁\n[東京]\nIDO=35.6895 ; 都庁前\n"
    "KEIDO=139.6917\n[札幌]\nIDO=43.0621\nKEIDO=141.3544\nTZ=Asia/Tokyo\n\n[SYSTEM]\nINDEX=1\n";
const names three_names = {"大阪", "東京", "札幌"};

// An entry for a site already in the file and left as it is. The first member is the name it has
// there, the second the name it shall have, and a value without content means no change. A new
// site has no first name, and an empty zone, unlike an absent one, removes the TZ line.
listed_site kept(const std::string& name) {
  return {name, name, std::nullopt, std::nullopt, std::nullopt};
}

TEST_F(SiteList, OpeningSiteIsTheRememberedOneOrTheFirst) {
  // An INDEX past the last site, negative or not a number falls back to the first site. SYSTEM is
  // not counted wherever it stands, so a file with nothing else opens on the empty name.
  const std::pair<std::string, std::string> cases[] = {
      {"[A]\n[B]\n[SYSTEM]\nINDEX=1\n", "B"},
      {"[A]\n[B]\n[SYSTEM]\nINDEX=2\n", "A"},
      {"[A]\n[B]\n[SYSTEM]\nINDEX=-1\n", "A"},
      {"[A]\n[B]\n[SYSTEM]\nINDEX=x\n", "A"},
      {"[SYSTEM]\n[A]\n", "A"},
      {"[SYSTEM]\nINDEX=0\n", ""},
  };
  for (const auto& [file, site] : cases) {
    EXPECT_EQ(opening_site(ini_file::from_text("t.ini", file)), site) << file;
  }
}

struct rewrite_case {
  const char* name;
  std::vector<listed_site> sites;
  // A name from the new list, after renaming; empty when no site is chosen.
  std::string selected;
  std::string after;
};

TEST_F(SiteList, RewriteChangesOnlyTheLinesOfWhatChanged) {
  // INDEX is a position, so it changes when sites move around the selected one: swapping the first
  // two takes 東京 from 1 to 0. When reversing, 東京 stays put and the other two move around it. When
  // two sites swap names, the lines below the headers stay, and INDEX follows the name 東京 to
  // position 0. A removed site leaves the comment above it behind, as "; 都庁" above [札幌] shows.
  const std::vector<rewrite_case> cases = {
      {"the same list writes nothing",
       {kept("大阪"), kept("東京"), kept("札幌")},
       "東京",
       three_sites},
      {"a swap moves one site with its comment and points INDEX at it again",
       {kept("東京"), kept("大阪"), kept("札幌")},
       "東京",
       "; 観測地点\n\n; 都庁\n[東京]\nIDO=35.6895 ; 都庁前\nKEIDO=139.6917\n[大阪]\nIDO=34.6937\n"
       "KEIDO=135.5023\n[札幌]\nIDO=43.0621\nKEIDO=141.3544\nTZ=Asia/Tokyo\n\n[SYSTEM]\n"
       "INDEX=0\n"},
      {"reversing moves two sites, not three",
       {kept("札幌"), kept("東京"), kept("大阪")},
       "東京",
       "; 観測地点\n\n[札幌]\nIDO=43.0621\nKEIDO=141.3544\nTZ=Asia/Tokyo\n; 都庁\n[東京]\n"
       "IDO=35.6895 ; 都庁前\nKEIDO=139.6917\n[大阪]\nIDO=34.6937\nKEIDO=135.5023\n\n"
       "[SYSTEM]\nINDEX=1\n"},
      {"remove, rename, set, clear a zone and add in one write",
       {{std::nullopt, "那覇", "26.2124", "127.6809", "Asia/Tokyo"},
        {"東京", "江戸", "35.69", std::nullopt, std::nullopt},
        {"札幌", "札幌", std::nullopt, std::nullopt, ""}},
       "札幌",
       "; 観測地点\n\n[那覇]\nIDO=26.2124\nKEIDO=127.6809\nTZ=Asia/Tokyo\n; 都庁\n[江戸]\n"
       "IDO=35.69 ; 都庁前\nKEIDO=139.6917\n[札幌]\nIDO=43.0621\nKEIDO=141.3544\n\n[SYSTEM]\n"
       "INDEX=2\n"},
      {"a new last site goes before SYSTEM, not after it",
       {kept("大阪"),
        kept("東京"),
        kept("札幌"),
        {std::nullopt, "函館", "41.7687", "140.7288", ""}},
       "東京",
       "; 観測地点\n\n[大阪]\nIDO=34.6937\nKEIDO=135.5023\n; 都庁\n[東京]\nIDO=35.6895 ; 都庁前\n"
       "KEIDO=139.6917\n[札幌]\nIDO=43.0621\nKEIDO=141.3544\nTZ=Asia/Tokyo\n\n[函館]\n"
       "IDO=41.7687\nKEIDO=140.7288\n[SYSTEM]\nINDEX=1\n"},
      {"two sites swapping names keep their lines",
       {{"大阪", "東京", std::nullopt, std::nullopt, std::nullopt},
        {"東京", "大阪", std::nullopt, std::nullopt, std::nullopt},
        kept("札幌")},
       "東京",
       "; 観測地点\n\n[東京]\nIDO=34.6937\nKEIDO=135.5023\n; 都庁\n[大阪]\nIDO=35.6895 ; 都庁前\n"
       "KEIDO=139.6917\n[札幌]\nIDO=43.0621\nKEIDO=141.3544\nTZ=Asia/Tokyo\n\n[SYSTEM]\n"
       "INDEX=0\n"},
      {"an elevation set on one site and added with a new one, nothing else touched",
       {{"大阪", "大阪", std::nullopt, std::nullopt, std::nullopt, "12.5"},
        kept("東京"),
        kept("札幌"),
        {std::nullopt, "六本木", "35.66", "139.73", "", "250"}},
       "東京",
       "; 観測地点\n\n[大阪]\nIDO=34.6937\nKEIDO=135.5023\nHYOUKOU=12.5\n; 都庁\n[東京]\n"
       "IDO=35.6895 ; 都庁前\nKEIDO=139.6917\n[札幌]\nIDO=43.0621\nKEIDO=141.3544\n"
       "TZ=Asia/Tokyo\n\n[六本木]\nIDO=35.66\nKEIDO=139.73\nHYOUKOU=250\n[SYSTEM]\nINDEX=1\n"},
      {"the selected site removed: the window's fallback, the first site",
       {kept("大阪"), kept("札幌")},
       "",
       "; 観測地点\n\n[大阪]\nIDO=34.6937\nKEIDO=135.5023\n; 都庁\n[札幌]\nIDO=43.0621\n"
       "KEIDO=141.3544\nTZ=Asia/Tokyo\n\n[SYSTEM]\nINDEX=0\n"},
  };
  for (const auto& c : cases) {
    put(path(), three_sites);
    update_ini_file(
        path(), [&c](ini_editor& e) { rewrite_site_list(e, three_names, c.sites, c.selected); });
    EXPECT_EQ(get(path()), c.after) << c.name;
  }
}

TEST_F(SiteList, RewriteRefusesAListTheFileCannotHold) {
  // Most of these lists also leave out sites the file has, so a refusal that came after the
  // removals were stored would show in the comparison below.
  const std::vector<std::pair<const char*, std::vector<listed_site>>> cases = {
      {"a name twice", {kept("大阪"), {std::nullopt, "東京", "1", "2", ""}, kept("東京")}},
      {"a name twice, case folded",
       {kept("大阪"), {"東京", "Tokyo", {}, {}, {}}, {"札幌", "TOKYO", {}, {}, {}}}},
      {"SYSTEM", {kept("大阪"), {std::nullopt, "system", "1", "2", ""}}},
      {"a site another program removed", {kept("大阪"), kept("名古屋")}},
      {"a control character", {kept("大阪"), {std::nullopt, "\x1b[31mred", "1", "2", ""}}},
      {"a bidirectional override",
       {kept("大阪"),
        {"東京",
         "\xe2\x80\xae"
         "東京",
         {},
         {},
         {}}}},
      {"full-width SYSTEM",
       {kept("大阪"),
        {std::nullopt, "\xef\xbc\xb3\xef\xbc\xb9\xef\xbc\xb3\xef\xbc\xb4\xef\xbc\xa5\xef\xbc\xad",
         "1", "2", ""}}},
      {"a name a reader takes for another",
       {kept("大阪"), kept("東京"), {std::nullopt, "大阪\xe3\x80\x80", "1", "2", ""}}},
      {"only spaces", {kept("大阪"), {std::nullopt, "\xe3\x80\x80", "1", "2", ""}}},
      {"a zero-width space", {kept("大阪"), {std::nullopt, "\xe2\x80\x8b東京", "1", "2", ""}}},
      {"only a Hangul filler", {kept("大阪"), {std::nullopt, "\xe1\x85\xa0", "1", "2", ""}}},
  };
  for (const auto& [name, sites] : cases) {
    put(path(), three_sites);
    EXPECT_THROW(update_ini_file(
                     path(), [&](ini_editor& e) { rewrite_site_list(e, three_names, sites, ""); }),
                 sites_error)
        << name;
    EXPECT_EQ(get(path()), three_sites) << name;
  }
}

// A name the writer would refuse today stays as it is while the list is
// edited: an old file still saves, and only a new or renamed name is checked.
TEST_F(SiteList, NamesAlreadyInTheFileAreKeptWhateverTheyHold) {
  const std::string old_file =
      "[\x1b[31mred]\nIDO=1\nKEIDO=2\n[東京]\nIDO=1\nKEIDO=2\n"
      "[東京\xe3\x80\x80]\nIDO=1\nKEIDO=2\n";
  put(path(), old_file);
  const names read = {"\x1b[31mred", "東京", "東京\xe3\x80\x80"};
  update_ini_file(path(), [&](ini_editor& e) {
    // The first two names would be refused for a new site, one for its control character and one
    // for looking like 東京. Here both keep their names and only move, while 東京 gets a new latitude.
    rewrite_site_list(e, read,
                      {kept("東京\xe3\x80\x80"),
                       kept("\x1b[31mred"),
                       {"東京", "東京", "5", std::nullopt, std::nullopt}},
                      "");
  });
  // No [SYSTEM] section is added: the file had none, and no site was selected.
  EXPECT_EQ(get(path()),
            "[東京\xe3\x80\x80]\nIDO=1\nKEIDO=2\n[\x1b[31mred]\nIDO=1\nKEIDO=2\n[東京]\nIDO=5\n"
            "KEIDO=2\n");
}

// Any edit of any list comes out as that list, with the values given, the
// untouched values as they were, and the window opening on the site chosen.
TEST_F(SiteList, RandomEditsReadBackAsTheEditedList) {
  // A fixed seed repeats the run with the same library; std::shuffle may draw differently in
  // another one.
  std::mt19937 random(12);
  for (int round = 0; round < 200; ++round) {
    const int count = static_cast<int>(random() % 6);
    std::string file;
    std::vector<listed_site> sites;
    // Runs from -1 to 5, so a value of count or more also leaves SYSTEM out, and smaller ones can
    // put it between two sites.
    const int system_after = static_cast<int>(random() % 7) - 1;  // -1: none
    for (int i = 0; i < count; ++i) {
      const std::string name = "S" + std::to_string(i);
      if (random() % 2 == 0) file += "; about " + name + "\n";
      // The values repeat the number in the name: S3 gets IDO=3 and KEIDO=-3, so the checks can
      // tell which section a line came from.
      file += "[" + name + "]\nIDO=" + std::to_string(i) + "\nKEIDO=-" + std::to_string(i) + "\n";
      if (i == system_after) file += "[SYSTEM]\nINDEX=" + std::to_string(random() % 4) + "\n";
      if (random() % 4 != 0) sites.push_back(kept(name));  // else removed
    }
    std::shuffle(sites.begin(), sites.end(), random);
    for (listed_site& s : sites) {
      if (random() % 3 == 0) s.name = "R" + s.name;                       // renamed
      if (random() % 3 == 0) s.latitude = std::to_string(random() % 90);  // set
    }
    for (int added = static_cast<int>(random() % 3); added > 0; --added) {
      // The + 1 allows the place behind the last site and keeps the remainder defined when the
      // list is empty.
      const auto at = sites.begin() + static_cast<long>(random() % (sites.size() + 1));
      sites.insert(at, {std::nullopt, "N" + std::to_string(added), "1.5", "2.5", ""});
    }
    // Swapped names: the second site takes the first one's, and back.
    if (sites.size() >= 2 && random() % 2 == 0) std::swap(sites[0].name, sites[1].name);
    // Chosen after the renames and the swap, so that it is a name the written file will hold.
    const std::string selected = sites.empty() ? "" : sites[random() % sites.size()].name;

    put(path(), file);
    update_ini_file(path(), [&](ini_editor& e) {
      rewrite_site_list(e, site_names(e.file()), sites, selected);
    });
    const ini_file written(path());
    names wanted;
    for (const listed_site& s : sites) wanted.push_back(s.name);
    // Fatal, since the values below are looked up by these names.
    ASSERT_EQ(site_names(written), wanted) << file;
    for (const listed_site& s : sites) {
      // The first name from the file, without its S, gives the original values even after a rename
      // or a swap. An added site has none, and its latitude is the given 1.5.
      const std::string from = s.origin ? s.origin->substr(1) : "";  // "S3": "3"
      const std::string latitude = s.latitude ? *s.latitude : from;
      EXPECT_EQ(written.read_string(s.name, "IDO"), latitude) << file;
      // No step above edits a longitude, so it must still be the original one, or the 2.5 given to
      // an added site.
      EXPECT_EQ(written.read_string(s.name, "KEIDO"), s.origin ? "-" + from : "2.5") << file;
    }
    if (!sites.empty()) {
      EXPECT_EQ(opening_site(written), selected) << file;
    }
  }
}

}  // namespace
}  // namespace tovalin
