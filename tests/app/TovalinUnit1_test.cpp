// The window model: start-up, the sites file, the refresh and the daily panel.

#include <gtest/gtest.h>

#include <map>

#include "app/TovalinUnit1.h"
#include "app/icon_file.h"
#include "ephemeris/sun.h"
#include "sky/coordinates.h"
#include "support/temp_dir.h"
#include "text/bearing.h"

namespace tovalin {
namespace {

using testing::temp_working_dir;

const char* const two_sites =
    "[大阪]\nIDO=34.6937\nKEIDO=135.5023\n"
    "[東京]\nIDO=35.6895\nKEIDO=139.6917\n"
    "[SYSTEM]\nINDEX=1\n";

class WindowModel : public ::testing::Test {
 protected:
  void SetUp() override {
    temp_working_dir::copy_asset("Tovalin_sun.ico");
    temp_working_dir::copy_asset("Tovalin_moon.ico");
  }

  // Starts the window as the platform would, recording errors and icon loads.
  std::unique_ptr<TForm1> start() {
    platform_services services;
    services.clock = [this] { return now; };
    services.load_icon = [this](const std::string& name) {
      ++icon_loads[name];
      return read_icon_file(name);
    };
    return create_main_form(std::move(services), show_error);
  }
  // Runs a handler through the platform's guard.
  void dispatch(const std::function<void()>& handler) { dispatch_guarded(handler, show_error); }

  temp_working_dir dir;
  TDateTime now = encode_date_time(2010, 3, 10, 21, 0, 5);
  std::vector<std::string> errors;
  std::map<std::string, int> icon_loads;
  std::function<void(const std::string&)> show_error = [this](const std::string& message) {
    errors.push_back(message);
  };
};

TEST_F(WindowModel, StartUpListsSitesInFileOrderAndSelectsTheRememberedOne) {
  for (const char* file :
       {"[SYSTEM]\nINDEX=1\n[大阪]\nIDO=34.6937\n[東京]\nIDO=35.6895\n",
        "[大阪]\nIDO=34.6937\n[system]\nINDEX=1\n[東京]\nIDO=35.6895\n", two_sites}) {
    temp_working_dir::write("Tovalin.ini", file);
    const auto form = start();
    EXPECT_EQ(form->BashoSelect.items(), (std::vector<std::string>{"大阪", "東京"})) << file;
    EXPECT_EQ(form->BashoSelect.item_index(), 1);
    EXPECT_EQ(form->BashoSelect.text(), "東京");
    EXPECT_EQ(form->FLatitude, 35.6895);
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(WindowModel, BadRememberedIndexSelectsTheFirstSite) {
  for (const char* index : {"INDEX=5\n", "INDEX=-1\n", "INDEX=abc\n", ""}) {
    temp_working_dir::write("Tovalin.ini", std::string("[A]\nIDO=1.5\n[B]\n[SYSTEM]\n") + index);
    const auto form = start();
    EXPECT_EQ(form->BashoSelect.item_index(), 0) << index;
    EXPECT_EQ(form->BashoSelect.text(), "A");
    EXPECT_EQ(form->FLatitude, 1.5);
    EXPECT_EQ(form->FLongitude, 133.8598);  // each key falls back on its own
  }
}

TEST_F(WindowModel, FirstRefreshFillsEveryLabelBeforeTheWindowIsShown) {
  temp_working_dir::write("Tovalin.ini", two_sites);
  const auto form = start();
  EXPECT_EQ(form->caption(), "Tovalin :2010-03-10 21:00:05");
  EXPECT_EQ(form->KEIDO.caption(), "139.692");
  EXPECT_EQ(form->IDO.caption(), "35.690");  // 35.6895 is 35.689499... in binary
  for (TControl* control : form->controls()) {
    if (const auto* label = dynamic_cast<TLabel*>(control)) {
      EXPECT_NE(label->caption(), "22.123") << label->name();
    }
  }
  EXPECT_EQ(form->C_NewMoon_Last.caption().rfind("Last: 2010-02-14 ", 0), 0u);
  EXPECT_EQ(form->C_NewMoon_Next.caption().rfind("Next: 2010-03-16 ", 0), 0u);
  EXPECT_EQ(icon_loads, (std::map<std::string, int>{{"Tovalin_sun.ico", 1}}));
  EXPECT_FALSE(form->icon().empty());
}

// An empty file gets INDEX -1 at exit; a missing one is not made, since it
// would hide the launcher's sites file from every later start.
TEST_F(WindowModel, MissingOrEmptySitesFileGivesDefaultsAndOnlyAnEmptyOneGetsMinusOne) {
  for (const bool exists : {false, true}) {
    std::filesystem::remove("Tovalin.ini");
    if (exists) temp_working_dir::write("Tovalin.ini", "");
    auto form = start();
    EXPECT_TRUE(form->BashoSelect.items().empty());
    EXPECT_EQ(form->BashoSelect.text(), "");
    EXPECT_EQ(form->FLatitude, 35.4878);
    EXPECT_EQ(form->FLongitude, 133.8598);
    EXPECT_EQ(form->JIKOKU_DE.caption().size(), 8u);  // the panel is computed all the same
    destroy_main_form(std::move(form), show_error);
    if (!exists) {
      EXPECT_FALSE(std::filesystem::exists("Tovalin.ini"));
      EXPECT_FALSE(std::filesystem::exists(".Tovalin.ini.lock"));
      continue;
    }
    const std::string written = temp_working_dir::read("Tovalin.ini");
    EXPECT_NE(written.find("[SYSTEM]"), std::string::npos);
    EXPECT_NE(written.find("INDEX=-1"), std::string::npos);
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(WindowModel, ChoosingASiteRecomputesAtOnceAndIsRememberedAtExit) {
  const std::string file = std::string("; my sites\r\n") + two_sites;
  temp_working_dir::write("Tovalin.ini", file);
  auto form = start();
  const std::string tokyo_sunrise = form->JIKOKU_DE.caption();
  TForm1& f = *form;
  dispatch([&f] { f.BashoSelect.user_select(0); });
  EXPECT_EQ(f.FLongitude, 135.5023);
  EXPECT_EQ(f.KEIDO.caption(), "135.502");
  EXPECT_NE(f.JIKOKU_DE.caption(), tokyo_sunrise);  // Osaka's sun rises later
  destroy_main_form(std::move(form), show_error);
  std::string expected = file;
  expected.replace(expected.find("INDEX=1"), 7, "INDEX=0");
  EXPECT_EQ(temp_working_dir::read("Tovalin.ini"), expected);
}

TEST_F(WindowModel, TypingIntoTheSelectorRestoresTheNameAndRereadsTheFile) {
  temp_working_dir::write("Tovalin.ini", two_sites);
  const auto form = start();
  TForm1& f = *form;
  const std::string panel = f.JIKOKU_DE.caption();
  std::string edited = two_sites;
  edited.replace(edited.find("IDO=35.6895"), 11, "IDO=43.0642");
  temp_working_dir::write("Tovalin.ini", edited);
  dispatch([&f] { f.BashoSelect.user_edit("東京x"); });
  EXPECT_EQ(f.BashoSelect.text(), "東京");
  EXPECT_EQ(f.BashoSelect.item_index(), 1);
  EXPECT_EQ(f.FLatitude, 43.0642);
  EXPECT_EQ(f.IDO.caption(), "43.064");
  // Same site, same day: the daily panel keeps the old coordinates' times.
  EXPECT_EQ(f.JIKOKU_DE.caption(), panel);
}

// Every label's text, the selector's state and the coordinates.
std::vector<std::string> shown(TForm1& form) {
  std::vector<std::string> texts = {
      form.caption(), form.BashoSelect.text(), std::to_string(form.BashoSelect.item_index()),
      std::to_string(form.FLatitude), std::to_string(form.FLongitude)};
  for (const std::string& item : form.BashoSelect.items()) texts.push_back(item);
  for (TControl* control : form.controls()) {
    if (const auto* label = dynamic_cast<TLabel*>(control)) texts.push_back(label->caption());
  }
  return texts;
}

TEST_F(WindowModel, ReloadedSitesShowWhatARestartWouldShow) {
  temp_working_dir::write("Tovalin.ini", two_sites);
  const auto form = start();
  TForm1& f = *form;
  // The file after an edit: a site before Tokyo, whose latitude changed.
  const std::string edited =
      "[那覇]\nIDO=26.2124\nKEIDO=127.6809\n[大阪]\nIDO=34.6937\nKEIDO=135.5023\n"
      "[東京]\nIDO=43.0642\nKEIDO=139.6917\n[SYSTEM]\nINDEX=2\n";
  temp_working_dir::write("Tovalin.ini", edited);
  f.sites_saved.notify("東京");  // as the sites editor gives it after its save
  EXPECT_EQ(f.BashoSelect.item_index(), 2);
  EXPECT_EQ(f.FLatitude, 43.0642);
  const auto restarted = start();
  EXPECT_EQ(shown(f), shown(*restarted));

  // Without the site, the window falls back on the first, as at start.
  dispatch([&f] { f.reload_sites("名古屋"); });
  EXPECT_EQ(f.BashoSelect.text(), "那覇");
  EXPECT_EQ(f.FLongitude, 127.6809);
  temp_working_dir::write("Tovalin.ini", "");
  dispatch([&f] { f.reload_sites("那覇"); });
  EXPECT_TRUE(f.BashoSelect.items().empty());
  EXPECT_EQ(f.BashoSelect.item_index(), -1);
  EXPECT_EQ(f.FLatitude, 35.4878);
  EXPECT_TRUE(errors.empty());
}

// The window shows 東京, then another program edits the file; at exit the
// window writes the position 東京 has in the file as it is now, or, with
// 東京 gone, leaves INDEX as the file has it.
TEST_F(WindowModel, ExitRemembersTheShownSiteByNameAfterOutsideEdits) {
  const char* const started = "[札幌]\n[東京]\nIDO=35.6895\n[名古屋]\n[SYSTEM]\nINDEX=1\n";
  struct outside_edit {
    const char* what;
    const char* file;   // as the other program left it
    const char* index;  // INDEX the exit leaves
  };
  const outside_edit edits[] = {
      // As `sites remove 札幌` leaves it: INDEX moved to keep 東京.
      {"remove before", "[東京]\nIDO=35.6895\n[名古屋]\n[SYSTEM]\nINDEX=0\n", "INDEX=0"},
      {"add before", "[札幌]\n[X]\n[東京]\nIDO=35.6895\n[名古屋]\n[SYSTEM]\nINDEX=2\n", "INDEX=2"},
      // A hand edit that left INDEX on the old position.
      {"stale INDEX", "[X]\n[札幌]\n[東京]\nIDO=35.6895\n[名古屋]\n[SYSTEM]\nINDEX=1\n", "INDEX=2"},
      {"site gone", "[札幌]\n[名古屋]\n[SYSTEM]\nINDEX=1\n", "INDEX=1"},
      {"INDEX missing", "[X]\n[東京]\nIDO=35.6895\n", ""},
  };
  for (const outside_edit& edit : edits) {
    temp_working_dir::write("Tovalin.ini", started);
    auto form = start();
    ASSERT_EQ(form->BashoSelect.text(), "東京");
    temp_working_dir::write("Tovalin.ini", edit.file);
    destroy_main_form(std::move(form), show_error);
    std::string expected = edit.file;
    if (const auto at = expected.find("INDEX="); at != std::string::npos) {
      expected.replace(at, expected.find('\n', at) - at, edit.index);
    } else {
      expected += "[SYSTEM]\nINDEX=1\n";
    }
    EXPECT_EQ(temp_working_dir::read("Tovalin.ini"), expected) << edit.what;
  }
  EXPECT_TRUE(errors.empty());
}

// Another program's edit reaches the window and its followers (the notice)
// only when the listed sites changed; the window keeps its site by name, or,
// with it gone, takes the site the file's INDEX names.
TEST_F(WindowModel, FollowingTheFileKeepsTheSiteByNameOrTakesTheFilesIndex) {
  temp_working_dir::write("Tovalin.ini", two_sites);
  const auto form = start();
  TForm1& f = *form;
  std::vector<std::string> notices;
  f.sites_saved.subscribe([&notices](const std::string& kept) { notices.push_back(kept); });

  temp_working_dir::write("Tovalin.ini", "; note\n" + std::string(two_sites) + "; INDEX=0\n");
  EXPECT_FALSE(f.follow_sites_file());  // comments only

  temp_working_dir::write("Tovalin.ini",
                          "[那覇]\nIDO=26.2124\n[大阪]\nIDO=34.6937\nKEIDO=135.5023\n"
                          "[東京]\nIDO=43.0642\nKEIDO=139.6917\n[SYSTEM]\nINDEX=0\n");
  EXPECT_TRUE(f.follow_sites_file());
  EXPECT_EQ(f.BashoSelect.items(), (std::vector<std::string>{"那覇", "大阪", "東京"}));
  EXPECT_EQ(f.BashoSelect.text(), "東京");
  EXPECT_EQ(f.FLatitude, 43.0642);      // the new coordinates of the same site
  EXPECT_FALSE(f.follow_sites_file());  // read already

  temp_working_dir::write("Tovalin.ini",
                          "[那覇]\nIDO=26.2124\n[大阪]\nIDO=34.6937\n[SYSTEM]\nINDEX=1\n");
  EXPECT_TRUE(f.follow_sites_file());
  EXPECT_EQ(f.BashoSelect.text(), "大阪");
  EXPECT_EQ(f.FLatitude, 34.6937);
  EXPECT_EQ(notices, (std::vector<std::string>{"東京", "大阪"}));
  EXPECT_TRUE(errors.empty());
}

// Each window keeps its own pair of new moons: one started later in the same
// lunation searches from an empty pair, as in a process of its own, and the
// first keeps the pair it found.
TEST_F(WindowModel, EachWindowSearchesItsOwnNewMoons) {
  temp_working_dir::write("Tovalin.ini", two_sites);
  const auto first = start();
  const new_moon_cache kept = first->new_moons();
  now += 2.345;
  const auto second = start();
  new_moon_cache fresh;
  search_new_moons(fresh, now);
  EXPECT_EQ(second->new_moons().cached_last_new_moon, fresh.cached_last_new_moon);
  EXPECT_EQ(second->new_moons().cached_next_new_moon, fresh.cached_next_new_moon);
  dispatch([&first] { first->Timer1.tick(); });
  EXPECT_EQ(first->new_moons().cached_last_new_moon, kept.cached_last_new_moon);
  EXPECT_EQ(first->new_moons().cached_next_new_moon, kept.cached_next_new_moon);
}

TEST_F(WindowModel, DailyPanelFollowsTheDayAndSiteOnly) {
  temp_working_dir::write("Tovalin.ini", two_sites);
  const auto form = start();
  TForm1& f = *form;
  const auto panel = [&f] {
    return f.JIKOKU_AKE.caption() + f.JIKOKU_DE.caption() + f.HOUI_STR_DE.caption() +
           f.JIKOKU_DE_MOON.caption() + f.JIKOKU_IRI_MOON.caption();
  };
  const std::string first = panel();
  f.FLatitude = 60;  // would change every time if the panel were recomputed
  now = encode_date_time(2010, 3, 10, 23, 59, 59);
  dispatch([&f] { f.Timer1.tick(); });
  dispatch([&f] { f.MainTab.user_select(1); });
  dispatch([&f] { f.MainTab.user_select(0); });
  EXPECT_EQ(panel(), first);
  now = encode_date_time(2010, 3, 11, 0, 0, 0);
  dispatch([&f] { f.Timer1.tick(); });
  EXPECT_NE(panel(), first);
  const std::string next_day = panel();
  now = encode_date_time(2010, 3, 10, 12);  // clock set back a day
  dispatch([&f] { f.Timer1.tick(); });
  EXPECT_NE(panel(), next_day);
  EXPECT_TRUE(errors.empty());
}

TEST_F(WindowModel, ADayWithoutTheEventShowsMidnightAndTheBearingOfABodyAtDateTimeZero) {
  temp_working_dir::write("Tovalin.ini",
                          "[Tromso]\nIDO=69.6492\nKEIDO=18.9553\n[SYSTEM]\nINDEX=0\n");
  now = encode_date_time(2026, 12, 15, 12);  // the polar night: no sunrise, no sunset
  const auto form = start();
  EXPECT_EQ(form->JIKOKU_DE.caption(), "00:00:00");
  EXPECT_EQ(form->JIKOKU_IRI.caption(), "00:00:00");
  EXPECT_EQ(form->HOUI_STR_DE.caption(), bearing_text(azimuth(sun(0), 69.6492, 18.9553)));
  EXPECT_TRUE(errors.empty());
}

TEST_F(WindowModel, TabChangeRefreshesAtOnceAndLoadsTheIconOnce) {
  temp_working_dir::write("Tovalin.ini", two_sites);
  const auto form = start();
  TForm1& f = *form;
  const std::string sun_longitude = f.Koukei.caption();
  dispatch([&f] { f.MainTab.user_select(1); });
  EXPECT_NE(f.Koukei.caption(), sun_longitude);
  for (int i = 0; i < 3; ++i) dispatch([&f] { f.Timer1.tick(); });
  EXPECT_EQ(icon_loads["Tovalin_moon.ico"], 1);
  EXPECT_EQ(icon_loads["Tovalin_sun.ico"], 1);
  EXPECT_EQ(f.icon(), read_icon_file("Tovalin_moon.ico"));
}

TEST_F(WindowModel, MissingIconStopsThatRefreshOnceAndTheNextTickCompletesIt) {
  temp_working_dir::write("Tovalin.ini", two_sites);
  std::filesystem::remove("Tovalin_moon.ico");
  const auto form = start();
  TForm1& f = *form;
  const std::string sun_longitude = f.Koukei.caption();
  now += 1.0 / 86400;
  dispatch([&f] { f.MainTab.user_select(1); });
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Tovalin_moon.ico"), std::string::npos) << errors[0];
  EXPECT_EQ(f.caption(), "Tovalin :2010-03-10 21:00:06");  // done before the icon
  EXPECT_EQ(f.Koukei.caption(), sun_longitude);            // not reached
  dispatch([&f] { f.Timer1.tick(); });
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_NE(f.Koukei.caption(), sun_longitude);
  dispatch([&f] { f.MainTab.user_select(0); });
  dispatch([&f] { f.MainTab.user_select(1); });
  EXPECT_EQ(errors.size(), 2u);  // once per change to that tab
}

TEST_F(WindowModel, MissingSunIconAtStartLeavesPlaceholdersForTheNextTick) {
  temp_working_dir::write("Tovalin.ini", two_sites);
  std::filesystem::remove("Tovalin_sun.ico");
  const auto form = start();
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_TRUE(form->icon().empty());  // the form's own icon stays
  EXPECT_EQ(form->IDO.caption(), "35.690");
  EXPECT_EQ(form->Koukei.caption(), "22.123");
  TForm1& f = *form;
  dispatch([&f] { f.Timer1.tick(); });
  EXPECT_NE(form->Koukei.caption(), "22.123");
  EXPECT_NE(form->JIKOKU_DE.caption(), "22.123");
}

TEST_F(WindowModel, ShiftJisSitesFileKeepsEveryByteButIndex) {
  // [表示] (0x95 0x5C: a backslash as second byte), [ソ―ト] and [ゼ] with
  // 0x5C / 0x5D / letter-like second bytes, Windows line endings.
  const std::string sjis =
      "[\x95\x5C\x8E\xA6]\r\nIDO=43.0642\r\nKEIDO=141.3469\r\n"
      "[\x83\x5C\x81\x5B\x83\x67]\r\nIDO=26.2124\r\n"
      "[\x83\x5D]\r\n; \x83\x52\x83\x81\x83\x93\x83\x67\r\n"
      "[SYSTEM]\r\nINDEX=2\r\n";
  temp_working_dir::write("Tovalin.ini", sjis);
  auto form = start();
  EXPECT_EQ(form->BashoSelect.items(), (std::vector<std::string>{"表示", "ソート", "ゾ"}));
  EXPECT_EQ(form->BashoSelect.text(), "ゾ");
  TForm1& f = *form;
  dispatch([&f] { f.BashoSelect.user_select(0); });
  EXPECT_EQ(f.FLatitude, 43.0642);
  destroy_main_form(std::move(form), show_error);
  std::string expected = sjis;
  expected.replace(expected.find("INDEX=2"), 7, "INDEX=0");
  EXPECT_EQ(temp_working_dir::read("Tovalin.ini"), expected);
  EXPECT_TRUE(errors.empty());
}

TEST_F(WindowModel, UnwritableSitesFileIsReportedAfterTheWindowCloses) {
  std::filesystem::create_directory("Tovalin.ini");
  auto form = start();
  destroy_main_form(std::move(form), show_error);
  EXPECT_EQ(errors, (std::vector<std::string>{"./Tovalin.ini に書き込めません"}));
  EXPECT_EQ(Form1, nullptr);
}

// A file the user marked read-only keeps its content, the remembered site
// included; the message is the same.
TEST_F(WindowModel, ReadOnlySitesFileIsLeftAsItWas) {
  temp_working_dir::write("Tovalin.ini", two_sites);
  std::filesystem::permissions("Tovalin.ini", std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::group_read |
                                                  std::filesystem::perms::others_read);
  auto form = start();
  TForm1& f = *form;
  dispatch([&f] { f.BashoSelect.user_select(0); });
  destroy_main_form(std::move(form), show_error);
  EXPECT_EQ(errors, (std::vector<std::string>{"./Tovalin.ini に書き込めません"}));
  EXPECT_EQ(temp_working_dir::read("Tovalin.ini"), two_sites);
}

}  // namespace
}  // namespace tovalin
