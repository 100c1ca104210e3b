// The sites editor's window over the main window: typing into cells with the
// problem shown as typed, the keys, zone completion, finding a place by
// name, saving into the file and the main window's list following with the
// same site selected.

#include "gui/sites_editor_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "sites/ini_file.h"
#include "tests/gui/window_fixture.h"

namespace tovalin::gui::testing {
namespace {

class sites_editor_test : public window_test {
 protected:
  void TearDown() override {
    editor.reset();  // before the window, its parent
    window_test::TearDown();
  }

  // The window (unless open already), then the editor over it, shown and
  // active.
  void open_editor() {
    if (!form) open();
    window->show();
    editor = make_sites_editor(*form, places(), window.get());
    editor->show();
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    table = editor->findChild<QTableView*>("SitesTable");
    ASSERT_NE(table, nullptr);
  }

  // One gazetteer for every test, as the program has one: read once.
  static places::gazetteer& places() {
    static places::gazetteer gazetteer("ja");
    return gazetteer;
  }
  // The editor starts reading it in the background; no reading may still
  // run while the process's statics are torn down at exit.
  static void TearDownTestSuite() { places().load(); }

  template <class W>
  W* editor_child(const char* name) const {
    W* widget = editor->findChild<W*>(QString::fromUtf8(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  // Starts typing into a cell: F2, as a person would, and the line edit.
  QLineEdit* type_into(int row, int column) {
    table->setCurrentIndex(table->model()->index(row, column));
    QTest::keyClick(table, Qt::Key_F2);
    auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    EXPECT_NE(line, nullptr) << "no line edit after F2";
    if (line != nullptr) line->selectAll();
    return line;
  }

  // Key presses carrying the text, as an input method delivers Japanese.
  static void type_text(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }

  QString cell(int row, int column, int role = Qt::DisplayRole) const {
    return table->model()->index(row, column).data(role).toString();
  }

  QString problem_shown() const { return editor_child<QLabel>("ProblemText")->text(); }

  static std::string file() {
    QFile ini(QStringLiteral("Tovalin.ini"));
    EXPECT_TRUE(ini.open(QIODevice::ReadOnly));
    return ini.readAll().toStdString();
  }

  std::unique_ptr<sites_editor_dialog> editor;
  QTableView* table = nullptr;
};

TEST_F(sites_editor_test, ShowsTheSitesInFileOrderOnTheWindowsSite) {
  open_editor();
  EXPECT_EQ(editor->windowTitle(), QString::fromUtf8("観測地点の編集"));
  ASSERT_EQ(table->model()->rowCount(), 2);
  EXPECT_EQ(cell(0, 0), QString::fromUtf8("大阪"));
  EXPECT_EQ(cell(1, 2), QStringLiteral("139.6917"));
  EXPECT_EQ(table->currentIndex().row(), 0);  // Osaka is the window's site
  EXPECT_TRUE(table->hasFocus());
  EXPECT_FALSE(editor_child<QPushButton>("SaveSites")->isEnabled());  // nothing to save yet
}

TEST_F(sites_editor_test, AProblemShowsWhileTheValueIsTyped) {
  open_editor();
  QLineEdit* line = type_into(1, 1);
  ASSERT_NE(line, nullptr);
  QTest::keyClicks(line, QStringLiteral("95"));  // not committed: no Enter
  EXPECT_EQ(cell(1, 1), QStringLiteral("95"));
  EXPECT_TRUE(problem_shown().contains(QStringLiteral("-90 から 90")))
      << problem_shown().toStdString();
  EXPECT_EQ(cell(1, 1, Qt::ToolTipRole), problem_shown());
  EXPECT_TRUE(table->model()->index(1, 1).data(Qt::BackgroundRole).isValid());
  QTest::keyClick(line, Qt::Key_Backspace);
  type_text(line, QString::fromUtf8("，５"));  // "9，５": a full-width comma
  EXPECT_EQ(problem_shown(), QString());
  EXPECT_EQ(line->cursorPosition(), 3);  // the model's echo leaves the cursor where it was
  EXPECT_TRUE(editor_child<QPushButton>("SaveSites")->isEnabled());
  QTest::keyClick(line, Qt::Key_Escape);  // gives back the text from before the typing
  EXPECT_EQ(cell(1, 1), QStringLiteral("35.6895"));
  EXPECT_FALSE(editor_child<QPushButton>("SaveSites")->isEnabled());
  EXPECT_TRUE(editor->isVisible());  // Esc ended the typing, not the editor
}

// The height column: checked as typed, saved as HYOUKOU=, and the main
// window's site (which the reminders follow) takes it at once.
TEST_F(sites_editor_test, TheHeightIsCheckedAsTypedAndReachesTheWindowsSite) {
  open_editor();
  EXPECT_EQ(table->model()->headerData(4, Qt::Horizontal).toString(),
            QString::fromUtf8("標高 (m)"));
  QLineEdit* line = type_into(0, 4);
  ASSERT_NE(line, nullptr);
  QTest::keyClicks(line, QStringLiteral("9500"));
  EXPECT_TRUE(problem_shown().contains(QString::fromUtf8("-500 から 9000 m")))
      << problem_shown().toStdString();
  line->selectAll();
  type_text(line, QString::fromUtf8("２５１"));
  EXPECT_EQ(problem_shown(), QString());
  QTest::keyClick(line, Qt::Key_Return);
  QTest::keyClick(table, Qt::Key_S, Qt::ControlModifier);
  EXPECT_NE(file().find("KEIDO=135.5023\nHYOUKOU=251\n"), std::string::npos) << file();
  EXPECT_EQ(form->FElevation, 251);
}

TEST_F(sites_editor_test, TheZoneCellOffersTheDatabasesNamesContainingWhatIsTyped) {
  open_editor();
  QLineEdit* line = type_into(0, 3);
  ASSERT_NE(line, nullptr);
  ASSERT_NE(line->completer(), nullptr);
  QTest::keyClicks(line, QStringLiteral("tokyo"));
  QCompleter* completer = line->completer();
  QStringList offered;
  for (int i = 0; completer->setCurrentRow(i); ++i) offered << completer->currentCompletion();
  EXPECT_TRUE(offered.contains(QStringLiteral("Asia/Tokyo"))) << offered.join(' ').toStdString();
  EXPECT_TRUE(
      problem_shown().contains(QStringLiteral("Asia/Tokyo")));  // "tokyo" itself is not a zone
}

// Added with the keyboard, saved with Ctrl+S: the file gets the new lines
// and the main window, which shows Tokyo, lists the new site and keeps Tokyo.
TEST_F(sites_editor_test, SavingReachesTheFileAndTheMainWindowKeepsItsSite) {
  open();
  form->BashoSelect.user_select(1);
  open_editor();
  QTest::keyClick(table, Qt::Key_Insert);
  auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(line, nullptr);
  for (const QString& text : {QString::fromUtf8("那覇"), QStringLiteral("26,2124"),
                              QString::fromUtf8("１２７．６８０９")}) {
    type_text(QApplication::focusWidget(), text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // on to the next field
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QTest::keyClick(table, Qt::Key_Up, Qt::ControlModifier);
  QTest::keyClick(table, Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(cell(0, 0), QString::fromUtf8("那覇"));
  QTest::keyClick(table, Qt::Key_S, Qt::ControlModifier);

  EXPECT_EQ(file(),
            "[那覇]\nIDO=26.2124\nKEIDO=127.6809\n[大阪]\nIDO=34.6937\nKEIDO=135.5023\n"
            "[東京]\nIDO=35.6895\nKEIDO=139.6917\n[SYSTEM]\nINDEX=2\n");
  EXPECT_EQ(editor_child<QLabel>("SaveStatus")->text(), QString::fromUtf8("保存しました"));
  EXPECT_EQ(cell(0, 2), QStringLiteral("127.6809"));  // the file's text now
  EXPECT_EQ(form->BashoSelect.items(), (std::vector<std::string>{"那覇", "大阪", "東京"}));
  EXPECT_EQ(form->BashoSelect.item_index(), 2);
  EXPECT_EQ(form->BashoSelect.text(), "東京");
  auto* selector = child<QComboBox>("BashoSelect");
  EXPECT_EQ(selector->count(), 3);
  EXPECT_EQ(selector->currentIndex(), 2);
  EXPECT_TRUE(errors.empty());
}

TEST_F(sites_editor_test, DeleteRemovesASiteAndARefusedSaveSaysWhyAndKeepsIt) {
  ASSERT_EQ(::chmod("Tovalin.ini", 0444), 0);
  open_editor();
  table->setCurrentIndex(table->model()->index(1, 0));
  QTest::keyClick(table, Qt::Key_Delete);
  ASSERT_EQ(table->model()->rowCount(), 1);
  QTest::mouseClick(editor_child<QPushButton>("SaveSites"), Qt::LeftButton);
  const QString status = editor_child<QLabel>("SaveStatus")->text();
  EXPECT_TRUE(status.contains(QString::fromUtf8("読み取り専用"))) << status.toStdString();
  EXPECT_EQ(file(), two_sites_ini);
  EXPECT_EQ(table->model()->rowCount(), 1);  // the edit is still there to save later
  EXPECT_EQ(form->BashoSelect.items().size(), 2u);
  ASSERT_EQ(::chmod("Tovalin.ini", 0644), 0);
  QTest::mouseClick(editor_child<QPushButton>("SaveSites"), Qt::LeftButton);
  EXPECT_EQ(form->BashoSelect.items(), (std::vector<std::string>{"大阪"}));
}

// Esc with unsaved edits asks; Cancel keeps the editor open, Discard closes
// it and leaves the file as it was.
TEST_F(sites_editor_test, ClosingWithUnsavedEditsAsksFirst) {
  open_editor();
  table->setCurrentIndex(table->model()->index(0, 0));
  QTest::keyClick(table, Qt::Key_Delete);
  for (const auto button : {QMessageBox::Cancel, QMessageBox::Discard}) {
    QString asked;
    QTimer::singleShot(0, [&asked, button] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      asked = box->text();
      box->button(button)->click();
    });
    QTest::keyClick(table, Qt::Key_Escape);
    EXPECT_EQ(asked, QString::fromUtf8("変更を保存しますか？"));
    EXPECT_EQ(editor->isVisible(), button == QMessageBox::Cancel);
  }
  EXPECT_EQ(file(), two_sites_ini);
}

// A refused save's "line N must be fixed first" goes once the field is fixed.
TEST_F(sites_editor_test, TheCannotSaveLineGoesOnceTheFieldIsFixed) {
  open_editor();
  QLabel* status = editor_child<QLabel>("SaveStatus");
  const auto type_latitude = [this](const char* latitude) {
    QLineEdit* line = type_into(0, 1);
    ASSERT_NE(line, nullptr);
    QTest::keyClicks(line, QString::fromUtf8(latitude));
    QTest::keyClick(line, Qt::Key_Return);
  };
  type_latitude("abc");
  QTest::keyClick(table, Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(status->text().contains(QString::fromUtf8("1 行目の緯度を直すまで保存できません")))
      << status->text().toStdString();
  type_latitude("34.5");
  EXPECT_EQ(status->text(), QString());
  EXPECT_EQ(file(), two_sites_ini);  // fixing saves nothing by itself
}

// Another program adds sites while the editor is open. With nothing edited
// here the table follows; with an edit here, it says so, and the save asks
// first: キャンセル keeps both, 再読み込み drops the edit here, 上書き saves it
// and keeps the other program's site.
TEST_F(sites_editor_test, EditsMadeElsewhereAreFollowedOrAskedAboutBeforeASave) {
  open_editor();
  QLabel* status = editor_child<QLabel>("SaveStatus");
  int added = 0;
  const auto add_elsewhere = [&added] {
    const std::string name = "site" + std::to_string(++added);
    update_ini_file("Tovalin.ini", [&name](ini_editor& e) { e.add_section(name, {}); });
  };
  add_elsewhere();
  ASSERT_TRUE(QTest::qWaitFor([this] { return table->model()->rowCount() == 3; }, 5000));
  EXPECT_EQ(cell(2, 0), QStringLiteral("site1"));

  for (const char* answer : {"Cancel", "Reload", "Overwrite"}) {
    editor->activateWindow();  // back from the last question
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    QLineEdit* line = type_into(0, 1);
    ASSERT_NE(line, nullptr);
    QTest::keyClicks(line, QStringLiteral("34.5"));
    QTest::keyClick(line, Qt::Key_Return);
    add_elsewhere();
    EXPECT_TRUE(QTest::qWaitFor(
        [status] { return status->text().contains(QString::fromUtf8("ほかのプログラム")); }, 5000))
        << answer;
    const std::string before = file();
    QString asked;
    QTimer::singleShot(0, [&asked, answer] {
      QWidget* box = QApplication::activeModalWidget();
      if (box == nullptr) return;
      asked = box->objectName();
      box->findChild<QPushButton*>(QString::fromUtf8(answer))->click();
    });
    QTest::keyClick(table, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(asked, QStringLiteral("ChangedElsewhere")) << answer;
    const std::string answered = answer;
    EXPECT_EQ(file() == before, answered != "Overwrite") << answer;
    EXPECT_EQ(cell(0, 1), answered == "Reload" ? QStringLiteral("34.6937") : QStringLiteral("34.5"))
        << answer;
    EXPECT_EQ(table->model()->rowCount(), answered == "Cancel" ? added + 1 : added + 2) << answer;
  }
  const std::string saved = file();
  EXPECT_NE(saved.find("IDO=34.5\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("[site3]"), std::string::npos) << saved;
  EXPECT_EQ(form->BashoSelect.items().size(), 6u);  // the window follows the save
  EXPECT_TRUE(errors.empty());
}

// The search by keyboard alone: Ctrl+F, a name in kana, Down to the second
// of two places, Enter; the place becomes a new last site the person can
// still edit, and Ctrl+S writes it with its zone.
TEST_F(sites_editor_test, CtrlFFindsAPlaceByNameAndAddsItAsANewSite) {
  open_editor();
  QTest::keyClick(table, Qt::Key_F, Qt::ControlModifier);
  auto* search = editor_child<QLineEdit>("PlaceSearch");
  ASSERT_EQ(QApplication::focusWidget(), search);
  type_text(search, QString::fromUtf8("せんだい"));
  auto* matches = editor_child<QListWidget>("PlaceMatches");
  // 仙台市 in Miyagi and 川内 (Sendai) in Kagoshima, then 仙台市's wards.
  ASSERT_EQ(matches->count(), 7);
  EXPECT_EQ(matches->item(0)->text(),
            QString::fromUtf8("仙台市（宮城県）　38.26805556, 140.8697222　Asia/Tokyo"));
  EXPECT_TRUE(matches->item(1)->text().startsWith(QString::fromUtf8("川内市（鹿児島県）　")))
      << matches->item(1)->text().toStdString();
  QTest::keyClick(search, Qt::Key_Down);
  QTest::keyClick(search, Qt::Key_Return);
  ASSERT_EQ(table->model()->rowCount(), 3);
  EXPECT_EQ(cell(2, 0), QString::fromUtf8("川内市"));
  EXPECT_EQ(cell(2, 3), QStringLiteral("Asia/Tokyo"));
  EXPECT_EQ(search->text(), QString());
  EXPECT_TRUE(table->hasFocus());
  EXPECT_EQ(table->currentIndex().row(), 2);

  QLineEdit* name = type_into(2, 0);  // still the person's to edit
  ASSERT_NE(name, nullptr);
  type_text(name, QString::fromUtf8("薩摩川内"));
  QTest::keyClick(name, Qt::Key_Return);
  QTest::keyClick(table, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(file(), std::string(two_sites_ini)
                        .insert(std::string(two_sites_ini).find("[SYSTEM]"),
                                "[薩摩川内]\nIDO=31.81667\nKEIDO=130.3\nTZ=Asia/Tokyo\n"));
}

// An ambiguous name lists every candidate with its prefecture; the one
// marked by Down is added under its kanji name.
TEST_F(sites_editor_test, AnAmbiguousNameListsEveryPlaceWithItsPrefecture) {
  open_editor();
  QTest::keyClick(table, Qt::Key_F, Qt::ControlModifier);
  auto* search = editor_child<QLineEdit>("PlaceSearch");
  type_text(search, QString::fromUtf8("府中"));
  auto* matches = editor_child<QListWidget>("PlaceMatches");
  ASSERT_EQ(matches->count(), 3);
  EXPECT_EQ(matches->item(0)->text(),
            QString::fromUtf8("府中市（東京都）　35.66888889, 139.4777778　Asia/Tokyo"));
  EXPECT_TRUE(matches->item(1)->text().startsWith(QString::fromUtf8("府中市（広島県）　")));
  EXPECT_TRUE(matches->item(2)->text().startsWith(QString::fromUtf8("府中町（広島県）　")));
  QTest::keyClick(search, Qt::Key_Down);
  QTest::keyClick(search, Qt::Key_Return);
  ASSERT_EQ(table->model()->rowCount(), 3);
  EXPECT_EQ(cell(2, 0), QString::fromUtf8("府中市"));
  EXPECT_EQ(cell(2, 1), QStringLiteral("34.56833333"));
}

TEST_F(sites_editor_test, EscEmptiesTheSearchBeforeItClosesAndANameNotHeldSaysSo) {
  open_editor();
  QTest::keyClick(table, Qt::Key_F, Qt::ControlModifier);
  auto* search = editor_child<QLineEdit>("PlaceSearch");
  type_text(search, QString::fromUtf8("府中, 大阪"));  // no 府中 in Osaka
  auto* matches = editor_child<QListWidget>("PlaceMatches");
  ASSERT_EQ(matches->count(), 1);
  EXPECT_TRUE(matches->item(0)->text().startsWith(QString::fromUtf8("見つかりません")));
  QTest::keyClick(search, Qt::Key_Return);  // nothing to choose
  EXPECT_EQ(table->model()->rowCount(), 2);
  QTest::keyClick(search, Qt::Key_Escape);
  EXPECT_EQ(search->text(), QString());
  EXPECT_TRUE(editor->isVisible());
  EXPECT_FALSE(matches->isVisible());
}

// The first start's offer: the search has the focus at once; the place goes
// before the sample cities and the main window opens on it after the save.
TEST_F(sites_editor_test, TheFirstStartsOfferPutsTheOwnPlaceFirstAndOnTheWindow) {
  open_editor();
  editor->offer_own_place();
  EXPECT_TRUE(editor_child<QLabel>("OwnPlaceOffer")->isVisible());
  auto* search = editor_child<QLineEdit>("PlaceSearch");
  ASSERT_EQ(QApplication::focusWidget(), search);
  QTest::keyClicks(search, QStringLiteral("Kamakura"));
  QTest::keyClick(search, Qt::Key_Return);
  EXPECT_EQ(cell(0, 0), QString::fromUtf8("鎌倉市"));
  EXPECT_FALSE(editor_child<QLabel>("OwnPlaceOffer")->isVisible());
  QTest::keyClick(table, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(file(),
            "[鎌倉市]\nIDO=35.31916667\nKEIDO=139.5469444\nTZ=Asia/Tokyo\n[大阪]\nIDO=34.6937\n"
            "KEIDO=135.5023\n[東京]\nIDO=35.6895\nKEIDO=139.6917\n[SYSTEM]\nINDEX=0\n");
  EXPECT_EQ(form->BashoSelect.text(), "鎌倉市");
  EXPECT_EQ(form->FLatitude, 35.31916667);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace tovalin::gui::testing
