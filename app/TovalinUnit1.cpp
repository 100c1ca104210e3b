// TForm1's controls with their design-time layout, the tab and timer
// handlers, and the window's building and tearing down. The refresh is in
// window_refresh.cpp, the handlers of the sites file in window_sites.cpp.

#include "app/TovalinUnit1.h"

namespace tovalin {

// Non-owning: the window belongs to the unique_ptr that create_main_form returns, and
// destroy_main_form is what clears this again.
TForm1* Form1 = nullptr;

namespace {

// The design-time text of labels without a figure yet. Some labels for times and bearings, such as
// JIKOKU_DE and Houi_Str, start with it too.
constexpr const char* value_placeholder = "22.123";
constexpr const char* time_placeholder = "00:00:00";

constexpr TColorRGB clAqua{0, 255, 255};

TLabel::style caption_style() {
  return {TAlignment::taLeftJustify, true, false, {}};
}
// Right-aligned, so that readings of different lengths end at the same edge of their 52-wide
// column.
TLabel::style value_style() {
  return {TAlignment::taRightJustify, false, false, {}};
}
TLabel::style text_style() {
  return {TAlignment::taLeftJustify, false, false, {}};
}
TLabel::style bearing_style() {
  return {TAlignment::taLeftJustify, false, true, clAqua};
}

}  // namespace

// Rectangles are left, top, width and height, and a child's are relative to its parent: Label4 at
// 12, 18 in GroupBox2 at 8, 88 stands at 20, 106 in the window. Members are built in the header's
// declaration order, whatever the order here, so each group or tab must be declared before the
// controls that take its address.
TForm1::TForm1(platform_services services)
    : Timer1(1000),
      GroupBox4("GroupBox4", {8, 222, 212, 41}, " NewMoon ", 0),
      C_NewMoon_Last("C_NewMoon_Last", &GroupBox4, {48, 14, 160, 12}, "Last: ", text_style()),
      C_NewMoon_Next("C_NewMoon_Next", &GroupBox4, {48, 26, 160, 12}, "Next: 2010-01-01 00:00:00",
                     text_style()),
      GroupBox7("GroupBox7", {8, 262, 212, 33}, "春分点", 1),
      Label19("Label19", &GroupBox7, {12, 18, 60, 12}, "地方恒星時", caption_style()),
      C_Kouseiji("C_Kouseiji", &GroupBox7, {90, 18, 52, 12}, value_placeholder, value_style()),
      C_Kouseiji_Time("C_Kouseiji_Time", &GroupBox7, {148, 18, 52, 12}, time_placeholder,
                      value_style()),
      MainTab("MainTab", {8, 2, 323, 87}, {"Sun", "Moon"}, 2),
      Label15("Label15", &MainTab, {12, 26, 24, 12}, "黄経", caption_style()),
      Koukei("Koukei", &MainTab, {42, 26, 52, 12}, value_placeholder, value_style()),
      Label7("Label7", &MainTab, {12, 41, 24, 12}, "赤経", caption_style()),
      Sekkei("Sekkei", &MainTab, {42, 41, 52, 12}, value_placeholder, value_style()),
      Label14("Label14", &MainTab, {12, 56, 24, 12}, "方位", caption_style()),
      Houi("Houi", &MainTab, {42, 56, 52, 12}, value_placeholder, value_style()),
      Label20("Label20", &MainTab, {12, 71, 24, 12}, "高度", caption_style()),
      Koudo("Koudo", &MainTab, {42, 71, 52, 12}, value_placeholder, value_style()),
      Label17("Label17", &MainTab, {120, 26, 24, 12}, "黄緯", caption_style()),
      Koui("Koui", &MainTab, {150, 26, 52, 12}, value_placeholder, value_style()),
      Label10("Label10", &MainTab, {120, 41, 24, 12}, "赤緯", caption_style()),
      Sekii("Sekii", &MainTab, {150, 41, 52, 12}, value_placeholder, value_style()),
      Houi_Str("Houi_Str", &MainTab, {120, 56, 185, 12}, value_placeholder, bearing_style()),
      Label1("Label1", &MainTab, {225, 41, 24, 12}, "時角", caption_style()),
      Jikaku("Jikaku", &MainTab, {253, 41, 52, 12}, value_placeholder, value_style()),
      Label3("Label3", &MainTab, {120, 6, 24, 12}, "月相", caption_style()),
      C_Gessou("C_Gessou", &MainTab, {150, 6, 52, 12}, value_placeholder, value_style()),
      Label5("Label5", &MainTab, {225, 6, 24, 12}, "月齢", caption_style()),
      C_Getsurei("C_Getsurei", &MainTab, {253, 6, 52, 12}, value_placeholder, value_style()),
      GroupBox1("GroupBox1", {222, 222, 109, 73}, "", 3),
      Label2("Label2", &GroupBox1, {12, 40, 24, 12}, "経度", caption_style()),
      KEIDO("KEIDO", &GroupBox1, {42, 40, 52, 12}, value_placeholder, value_style()),
      Label6("Label6", &GroupBox1, {12, 54, 24, 12}, "緯度", caption_style()),
      IDO("IDO", &GroupBox1, {42, 54, 52, 12}, value_placeholder, value_style()),
      BashoSelect("BashoSelect", &GroupBox1, {4, 13, 102, 21}, "観測地点", 0, 13),
      GroupBox2("GroupBox2", {8, 88, 323, 134}, "出没", 4),
      Label4("Label4", &GroupBox2, {12, 18, 36, 12}, "夜明け", caption_style()),
      Label8("Label8", &GroupBox2, {12, 33, 36, 12}, "日の出", caption_style()),
      Label9("Label9", &GroupBox2, {12, 48, 36, 12}, "日の入", caption_style()),
      Label11("Label11", &GroupBox2, {12, 63, 36, 12}, "日暮れ", caption_style()),
      JIKOKU_AKE("JIKOKU_AKE", &GroupBox2, {54, 18, 52, 12}, time_placeholder, value_style()),
      JIKOKU_DE("JIKOKU_DE", &GroupBox2, {54, 33, 52, 12}, value_placeholder, value_style()),
      JIKOKU_IRI("JIKOKU_IRI", &GroupBox2, {54, 48, 52, 12}, value_placeholder, value_style()),
      JIKOKU_KURE("JIKOKU_KURE", &GroupBox2, {54, 63, 52, 12}, value_placeholder, value_style()),
      HOUI_STR_IRI("HOUI_STR_IRI", &GroupBox2, {120, 48, 185, 12}, value_placeholder,
                   bearing_style()),
      HOUI_STR_DE("HOUI_STR_DE", &GroupBox2, {120, 33, 185, 12}, value_placeholder,
                  bearing_style()),
      Label29("Label29", &GroupBox2, {12, 96, 36, 12}, "月の出", caption_style()),
      Label30("Label30", &GroupBox2, {12, 111, 36, 12}, "月の入", caption_style()),
      JIKOKU_DE_MOON("JIKOKU_DE_MOON", &GroupBox2, {54, 96, 52, 12}, value_placeholder,
                     value_style()),
      JIKOKU_IRI_MOON("JIKOKU_IRI_MOON", &GroupBox2, {54, 111, 52, 12}, value_placeholder,
                      value_style()),
      HOUI_STR_DE_MOON("HOUI_STR_DE_MOON", &GroupBox2, {120, 96, 185, 12}, value_placeholder,
                       bearing_style()),
      HOUI_STR_IRI_MOON("HOUI_STR_IRI_MOON", &GroupBox2, {120, 111, 185, 12}, value_placeholder,
                        bearing_style()),
      services_(std::move(services)),
      caption_("Tovalin : ") {
  // The handlers capture this, so the window must stay at one address; the deleted copy operations
  // also rule out moving it. They are attached after all members are built, and nothing is read or
  // computed until FormCreate runs.
  Timer1.OnTimer = [this](TObject* sender) { Timer1Timer(sender); };
  MainTab.OnChange = [this](TObject* sender) { MainTabChange(sender); };
  BashoSelect.OnChange = [this](TObject* sender) { BashoSelectChange(sender); };
}

// Kept by hand beside the declarations: a control added to the class must be added here too, after
// its parent, or whoever walks this list will not see it. Timer1 is left out. The pointers are
// valid only while the window lives.
std::vector<TControl*> TForm1::controls() {
  return {&GroupBox4,        &C_NewMoon_Last,
          &C_NewMoon_Next,   &GroupBox7,
          &Label19,          &C_Kouseiji,
          &C_Kouseiji_Time,  &MainTab,
          &Label15,          &Koukei,
          &Label7,           &Sekkei,
          &Label14,          &Houi,
          &Label20,          &Koudo,
          &Label17,          &Koui,
          &Label10,          &Sekii,
          &Houi_Str,         &Label1,
          &Jikaku,           &Label3,
          &C_Gessou,         &Label5,
          &C_Getsurei,       &GroupBox1,
          &Label2,           &KEIDO,
          &Label6,           &IDO,
          &BashoSelect,      &GroupBox2,
          &Label4,           &Label8,
          &Label9,           &Label11,
          &JIKOKU_AKE,       &JIKOKU_DE,
          &JIKOKU_IRI,       &JIKOKU_KURE,
          &HOUI_STR_IRI,     &HOUI_STR_DE,
          &Label29,          &Label30,
          &JIKOKU_DE_MOON,   &JIKOKU_IRI_MOON,
          &HOUI_STR_DE_MOON, &HOUI_STR_IRI_MOON};
}

// The new text is stored before the notice, so a listener that reads caption() gets it. The notice
// goes out even when the text is the same as before.
void TForm1::set_caption(std::string caption) {
  caption_ = std::move(caption);
  // An empty std::function throws when called, and the window may have no listener.
  if (changed) changed();
}

// When the service throws, the assignment and the notice are both skipped: icon() keeps the
// previous bytes and the exception goes on to whoever dispatched the event.
void TForm1::load_icon(const std::string& file) {
  icon_ = services_.load_icon(file);
  if (changed) changed();
}

void TForm1::Timer1Timer(TObject* /*Sender*/) {
  UpdateDisplay();
}

// Refreshes at once instead of leaving the previous tab's figures on show until the next timer
// tick.
void TForm1::MainTabChange(TObject* /*Sender*/) {
  UpdateDisplay();
}

// A failure to construct the window reaches the caller as an exception. A failure inside
// FormCreate goes to show_error instead, and the window is still returned, possibly with
// design-time texts in place.
std::unique_ptr<TForm1> create_main_form(platform_services services,
                                         const std::function<void(const std::string&)>& show_error,
                                         const std::function<void(TForm1&)>& before_create) {
  std::unique_ptr<TForm1> form;
  try {
    form = std::make_unique<TForm1>(std::move(services));
  } catch (...) {
    // Form1 has not been given the new window yet; this drops any value left from an earlier one
    // before the exception goes on.
    Form1 = nullptr;
    throw;
  }
  // Set before before_create and FormCreate, so code they run can already reach the window through
  // Form1.
  Form1 = form.get();
  // A reference to the window itself, not to the local pointer: returning form hands over
  // ownership without moving the object, so the subscription below can keep using it.
  TForm1& built = *form;
  if (before_create) before_create(built);
  dispatch_guarded([&built] { built.FormCreate(&built); }, show_error);
  // show_error is copied because this handler outlives the call that passed it by reference. The
  // kept name is captured by reference, as it is needed only while the notice is being given. The
  // subscription is held by the window's own member, so built cannot be gone while the notice
  // exists. It is made after FormCreate, so the first reading of the sites does not come through
  // here.
  built.sites_saved.subscribe([&built, show_error](const std::string& kept) {
    dispatch_guarded([&built, &kept] { built.reload_sites(kept); }, show_error);
  });
  return form;
}

// Takes ownership, so the caller's pointer is empty afterwards. A null form does nothing and
// leaves Form1 as it is.
void destroy_main_form(std::unique_ptr<TForm1> form,
                       const std::function<void(const std::string&)>& show_error) {
  if (!form) return;
  TForm1& closing = *form;
  // Runs while the controls and Form1 are still there for the handler to use. Being guarded, a
  // failure is shown and the teardown below goes on.
  dispatch_guarded([&closing] { closing.FormDestroy(&closing); }, show_error);
  // Destroyed here rather than at the end of the function, so that Form1 is cleared after the
  // destructor has finished.
  form.reset();
  Form1 = nullptr;
}

}  // namespace tovalin
