#pragma once
// The main window as a toolkit-free model: its controls with their design-time
// layout and texts, the coordinates of the selected site, the five event
// handlers and the refresh. Handlers catch nothing: whoever dispatches an
// event catches what it throws and shows the message (see dispatch_guarded).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/controls.h"
#include "app/platform.h"
#include "app/sites_notice.h"
#include "ephemeris/datetime.h"
#include "sky/day_events.h"
#include "sky/lunation.h"

namespace tovalin {

class TForm1 : public TObject {
 public:
  explicit TForm1(platform_services services);
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Window properties.
  const std::string& caption() const { return caption_; }
  // Bytes of the icon file last loaded; empty while the design-time form icon shows.
  const std::vector<unsigned char>& icon() const { return icon_; }
  std::function<void()> changed;  // caption or icon changed
  static constexpr int client_width = 334;
  static constexpr int client_height = 296;

  // Every control, parents before children, in declaration order.
  std::vector<TControl*> controls();

  // Controls, in declaration order.
  TTimer Timer1;
  TGroupBox GroupBox4;
  TLabel C_NewMoon_Last;
  TLabel C_NewMoon_Next;
  TGroupBox GroupBox7;
  TLabel Label19;
  TLabel C_Kouseiji;
  TLabel C_Kouseiji_Time;
  TTabControl MainTab;
  TLabel Label15;
  TLabel Koukei;
  TLabel Label7;
  TLabel Sekkei;
  TLabel Label14;
  TLabel Houi;
  TLabel Label20;
  TLabel Koudo;
  TLabel Label17;
  TLabel Koui;
  TLabel Label10;
  TLabel Sekii;
  TLabel Houi_Str;
  TLabel Label1;
  TLabel Jikaku;
  TLabel Label3;
  TLabel C_Gessou;
  TLabel Label5;
  TLabel C_Getsurei;
  TGroupBox GroupBox1;
  TLabel Label2;
  TLabel KEIDO;
  TLabel Label6;
  TLabel IDO;
  TComboBox BashoSelect;
  TGroupBox GroupBox2;
  TLabel Label4;
  TLabel Label8;
  TLabel Label9;
  TLabel Label11;
  TLabel JIKOKU_AKE;
  TLabel JIKOKU_DE;
  TLabel JIKOKU_IRI;
  TLabel JIKOKU_KURE;
  TLabel HOUI_STR_IRI;
  TLabel HOUI_STR_DE;
  TLabel Label29;
  TLabel Label30;
  TLabel JIKOKU_DE_MOON;
  TLabel JIKOKU_IRI_MOON;
  TLabel HOUI_STR_DE_MOON;
  TLabel HOUI_STR_IRI_MOON;

  // Coordinates of the selected site, degrees (north, east); 0 until read.
  double FLatitude = 0;
  double FLongitude = 0;
  // Its height, metres (HYOUKOU=; 0 when absent): only the reminders of a
  // summit's alignments use it.
  double FElevation = 0;

  // Event handlers; Sender is ignored.
  void Timer1Timer(TObject* Sender);
  void MainTabChange(TObject* Sender);
  void FormCreate(TObject* Sender);
  void BashoSelectChange(TObject* Sender);
  void FormDestroy(TObject* Sender);

  // Brings every label up to date for the clock's current reading.
  void UpdateDisplay();

  // The sites file the handlers read.
  const std::string& sites_file_name() const { return services_.sites_file_name; }

  // After the sites file was edited from the window: reads the list of sites
  // afresh, selects the site named site (ASCII case folded; else the first,
  // as at start with an INDEX outside the list) and refreshes as a change of
  // site does (BashoSelectChange). The daily panel is recomputed even when
  // the position stayed, since the site's coordinates may have changed: every
  // figure is then what a restart would show.
  void reload_sites(std::string_view site);

  // After another program changed the sites file (the Qt window watches
  // it): when the sites differ from those the window last read (see
  // listed_sites_text), gives the sites_saved notice with the site to keep:
  // the one shown, by name, or, when the file no longer holds it, the one
  // the file's INDEX names, which a restart would open. A change of INDEX,
  // comments or blank lines alone changes nothing. True when it notified.
  bool follow_sites_file();

  // The name of the site shown; empty when none is.
  std::string shown_site() const;

  // The sites editor's notice that it saved the sites file (see
  // sites_notice); create_main_form makes the window follow it first.
  sites_notice sites_saved;

  // The pair of new moons the refresh last searched for or reused.
  const new_moon_cache& new_moons() const { return new_moons_; }

 private:
  void set_caption(std::string caption);
  void load_icon(const std::string& file);
  void update_position_panel(TDateTime now);
  void update_daily_events(TDateTime now);
  // The time label and, for a rise or a set, the bearing label of each row
  // of the daily events table.
  std::pair<TLabel*, TLabel*> event_labels(day_event event);

  // State that outlives one handler, at its start-up values; a window built
  // again starts afresh.
  new_moon_cache new_moons_;               // searched again only outside the pair
  int last_tab_index = -1;                 // tab whose icon was last loaded
  std::int32_t events_site_index = -1;     // site of the last daily-events computation
  TDateTime events_day = 0;                // local midnight of that computation's day
  std::int32_t last_valid_site_index = 0;  // selection at the end of the last site change
  std::string sites_read_;  // listed_sites_text of the file the list was last read from

  platform_services services_;
  std::string caption_;
  std::vector<unsigned char> icon_;
};

// The one main window, set by start-up before the window is built.
extern TForm1* Form1;

// Builds the main window: sets Form1, builds the controls, runs FormCreate
// (guarded), and makes it read the sites afresh on its sites_saved notice
// (reload_sites, guarded). The returned window is the application's main window.
// before_create, when given, sees the built window before FormCreate runs:
// the place to follow its controls from their first change on.
std::unique_ptr<TForm1> create_main_form(platform_services services,
                                         const std::function<void(const std::string&)>& show_error,
                                         const std::function<void(TForm1&)>& before_create = {});

// Tears the main window down: runs FormDestroy (guarded), then destroys it and
// clears Form1.
void destroy_main_form(std::unique_ptr<TForm1> form,
                       const std::function<void(const std::string&)>& show_error);

}  // namespace tovalin
