// The almanac window's printouts and files, and its opener.

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QTabWidget>

#include "almanac/calendar.h"
#include "documents/figure_text.h"
#include "files/output_file.h"
#include "gui/alignment_pages.h"
#include "gui/alignment_view.h"
#include "gui/almanac_pages.h"
#include "gui/almanac_window.h"
#include "gui/calendar_pages.h"
#include "gui/eclipse_pages.h"
#include "gui/eclipse_view.h"
#include "gui/koyomi_pages.h"
#include "gui/page_painting.h"
#include "sites/sites_file_guard.h"

namespace tovalin::gui {

namespace {

// Turns what the almanac window currently shows into PDFs, text-format files and printed pages,
// and keeps a single window open for the main form. The visible tab and the chosen span decide the
// suggested name, the exporter and the painter, so those branches have to agree when a tab is
// added. Export through the dialog runs from the table row to a suggested path, then to the
// writing step, which reports in the status line or through the error display. The opener reads
// the site list afresh for each opening and passes later saves on to an open window.
struct export_row {
  export_kind kind;
  // Held without the dot, which suggested_file puts in front of it.
  const char* extension;
  const char* title;   // of the file dialog
  const char* filter;  // of the file dialog
};

// Rows must stand in the order of the export_kind enumerators, because export_info uses the
// enumerator's value as the index.
constexpr export_row export_table[] = {
    {export_kind::pdf, "pdf", "PDF に書き出す", "PDF (*.pdf)"},
    {export_kind::html, "html", "HTML に書き出す", "HTML (*.html *.htm)"},
    {export_kind::csv, "csv", "CSV に書き出す", "CSV (*.csv)"},
    {export_kind::ics, "ics", "カレンダー（ICS）に書き出す", "iCalendar (*.ics)"},
    {export_kind::calendar, "pdf", "カレンダーを PDF に書き出す", "PDF (*.pdf)"},
};

// There is no bounds check, so a new export_kind needs its row in export_table before it is passed
// here.
const export_row& export_info(export_kind kind) {
  return export_table[static_cast<std::size_t>(kind)];
}

// The almanac's writer for a kind; PDF has none.
documents::file_format format_of(export_kind kind) {
  // Only kinds that export_to does not build as PDF should get here; pdf and calendar would fall
  // into the default and come back as ics.
  switch (kind) {
    case export_kind::html:
      return documents::file_format::html;
    case export_kind::csv:
      return documents::file_format::csv;
    default:
      return documents::file_format::ics;
  }
}

// The starting folder until a file has been chosen in the dialog. Qt may name a documents folder
// that is empty or absent on disk, hence both tests before falling back to home.
QString first_folder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

}  // namespace

// What a file holds and when, then where: "暦 2027年1月 — 鎌倉市.pdf",
// "暦要項 2027年.pdf", "日食・月食 2027年 — 鎌倉市.pdf".
QString almanac_window::suggested_file(export_kind kind) const {
  const calendar_month m = view_.month();
  const std::string year = std::to_string(m.year) + "年";
  const std::string site = " — " + documents::site_title(view_.site(), documents::language::ja);
  std::string name;
  if (kind == export_kind::calendar) {
    // With the month span in January 2027 this gives "カレンダー 2027年1月" plus the site; with another
    // span the month is left out.
    name = "カレンダー " + year +
           (span() == almanac_span::month ? std::to_string(m.month) + "月" : "") + site;
  } else if (summary_shown()) {
    name = "暦要項 " + year;
  } else if (alignments_shown()) {
    // Tested before the span, so the name carries the whole year even when a month is selected.
    name =
        "山にかかる日・月 " + documents::summit_short_name(view_.summit().name) + " " + year + site;
  } else if (tabs_->currentWidget() == eclipses_ && kind == export_kind::pdf) {
    // Eclipses have a document of their own only as PDF. Other kinds on that tab go through
    // view_.export_file, so they take the plain almanac name below.
    name = "日食・月食 " + year + site;
  } else if (span() == almanac_span::month) {
    name = "暦 " + year + std::to_string(m.month) + "月" + site;
  } else {
    name = "暦 " + year + site;
  }
  QString file =
      QString::fromStdString(name + ".") + QString::fromUtf8(export_info(kind).extension);
  // A slash in a site or summit name would be read as a folder separator, so "A/B" becomes "A_B".
  // This must happen before the folder is joined on.
  file.replace(QLatin1Char('/'), QLatin1Char('_'));
  return QDir(folder_.isEmpty() ? first_folder() : folder_).filePath(file);
}

// Returns true once the file is written. On failure it clears the status line, so an earlier
// success message does not linger, shows the error and returns false.
bool almanac_window::export_to(export_kind kind, const QString& path) {
  std::optional<std::string> message;
  if (kind == export_kind::pdf || kind == export_kind::calendar) {
    // The calendar is tested first because it can be exported from whichever tab is showing. The
    // bytes are complete before the output file is written.
    const QByteArray pdf =
        kind == export_kind::calendar ? calendar_pdf(calendar_pages())
        : alignments_shown()
            ? alignments_pdf(view_.alignments(), alignments_->picture(),
                             documents::site_title(view_.site(), documents::language::ja))
        : tabs_->currentWidget() == eclipses_
            ? eclipses_pdf(view_.eclipses(),
                           documents::site_title(view_.site(), documents::language::ja))
        : summary_shown() ? koyomi_pdf(view_.koyomi())
                          : almanac_pdf(printed_almanac_of(view_, span()));
    try {
      // The string_view only borrows the bytes, so pdf has to outlive this call. A thrown failure
      // becomes a message, matching the optional error that the view's own exporters return.
      write_output_file(path.toStdString(), std::string_view(pdf.constData(), pdf.size()),
                        window_sites_guard());
    } catch (const std::exception& e) {
      message = std::string("書き出せませんでした: ") + e.what();
    }
  } else {
    message = summary_shown()      ? view_.export_koyomi(format_of(kind), path.toStdString())
              : alignments_shown() ? view_.export_alignments(format_of(kind), path.toStdString())
                                   : view_.export_file(format_of(kind), span(), path.toStdString());
  }
  if (message) {
    status_->clear();
    show_error_(*message);
    return false;
  }
  status_->setText(QStringLiteral("書き出しました: ") + QDir::toNativeSeparators(path));
  return true;
}

void almanac_window::export_with_dialog(export_kind kind) {
  const export_row& info = export_info(kind);
  const QString path = QFileDialog::getSaveFileName(
      this, QString::fromUtf8(info.title), suggested_file(kind), QString::fromUtf8(info.filter));
  if (path.isEmpty()) return;
  // Remembered before the export runs, so the next dialog starts in this folder even if writing
  // fails.
  folder_ = QFileInfo(path).absolutePath();
  export_to(kind, path);
}

void almanac_window::print_with_dialog() {
  QPrinter printer(QPrinter::HighResolution);
  // Built before the dialog because the page orientation depends on it. The summary and alignment
  // tabs paint from other data, so an empty almanac serves them for the layout.
  const printed_almanac almanac =
      summary_shown() || alignments_shown() ? printed_almanac{} : printed_almanac_of(view_, span());
  printer.setPageLayout(a4_page_layout(orientation_of(almanac)));
  printer.setDocName(QString::fromStdString(view_.window_title()));
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle(QStringLiteral("印刷"));
  if (dialog.exec() != QDialog::Accepted) return;
  if (alignments_shown()) {
    paint_alignments(printer, view_.alignments(), alignments_->picture());
  } else if (tabs_->currentWidget() == eclipses_) {
    // The eclipse tab also takes its orientation from the almanac made above, though its pages
    // come from view_.eclipses().
    paint_eclipses(printer, view_.eclipses());
  } else if (summary_shown()) {
    paint_koyomi(printer, view_.koyomi());
  } else {
    paint_almanac(printer, almanac);
  }
}

// Gives one page per month in calendar order: at most one for the month span, otherwise up to
// twelve. Months outside the model's range for the zone are skipped, so the result can be shorter
// or even empty.
std::vector<almanac::calendar_page> almanac_window::calendar_pages() {
  const calendar_month m = view_.month();
  const almanac::week_start start =
      monday_first_ ? almanac::week_start::monday : almanac::week_start::sunday;
  std::vector<almanac::calendar_page> pages;
  for (int month = 1; month <= 12; ++month) {
    // With May selected in the month span, only month 5 gets past this line.
    if (span() == almanac_span::month && month != m.month) continue;
    if (!almanac::month_in_model_range(view_.zone(), m.year, month)) continue;
    pages.push_back(almanac::make_calendar_page(view_.site(), view_.zone(), m.year, month, start));
  }
  return pages;
}

void almanac_window::print_calendar_with_dialog() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(a4_page_layout(QPageLayout::Portrait));
  // Collected before the dialog opens, since the print job's name is derived from the pages.
  const std::vector<almanac::calendar_page> pages = calendar_pages();
  printer.setDocName(text_of(calendar_document_title(pages)));
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle(QStringLiteral("カレンダーを印刷"));
  if (dialog.exec() != QDialog::Accepted) return;
  paint_calendar(printer, pages);
}

// Keeps the flag and the menu action in step, whether the change comes from the menu or from
// restored settings. The flag is set first, so a slot run by setChecked already sees the new
// value; the comparison avoids setting the action needlessly.
void almanac_window::set_calendar_monday_first(bool monday) {
  monday_first_ = monday;
  if (monday_first_action_ != nullptr && monday_first_action_->isChecked() != monday) {
    monday_first_action_->setChecked(monday);
  }
}

// The subscription's callback captures this, so the opener must stay at one address while
// subscribed, and form must outlive it because the destructor uses it again.
almanac_opener::almanac_opener(TForm1& form, platform_services services, error_display show_error,
                               QWidget* parent)
    : form_(form),
      services_(std::move(services)),
      show_error_(std::move(show_error)),
      parent_(parent),
      subscription_(form.sites_saved.subscribe([this](const std::string&) { sites_reloaded(); })) {}

almanac_opener::~almanac_opener() {
  // Without this, a later save of the sites would call into a destroyed opener.
  form_.sites_saved.unsubscribe(subscription_);
}

void almanac_opener::open() {
  dispatch_guarded([this] { open_or_raise(); }, show_error_);
}

// Combines the form's current list entries with a newly opened sites file on every call, so
// nothing is cached between openings.
std::vector<almanac_site> almanac_opener::read_sites() const {
  return almanac_sites(form_.BashoSelect.items(), open_sites_file(services_));
}

void almanac_opener::sites_reloaded() {
  // With no window there is nothing to refresh; the next opening reads the sites anyway.
  if (window_ == nullptr) return;
  dispatch_guarded([this] { window_->reload_sites(read_sites(), form_.BashoSelect.item_index()); },
                   show_error_);
}

void almanac_opener::open_or_raise() {
  // Read before the branch because both a new and an already open window need the current list;
  // each branch then moves it away, so sites must not be used afterwards.
  std::vector<almanac_site> sites = read_sites();
  const int index = form_.BashoSelect.item_index();
  if (window_ == nullptr) {
    almanac_browser view(std::move(sites), index, {"", form_.FLatitude, form_.FLongitude},
                         services_.clock);
    // Computes nothing yet: the message about a site's TZ= key, if any.
    const std::optional<std::string> message = view.select_site(index);
    window_ = new almanac_window(std::move(view), show_error_, parent_);
    // Closing destroys the window, so window_ has to read as null afterwards for the next opening
    // to build a new one.
    window_->setAttribute(Qt::WA_DeleteOnClose);
    // Held back until the window has been constructed, since view is moved into it and the message
    // was obtained beforehand.
    if (message) show_error_(*message);
  } else {
    window_->show_sites(std::move(sites), index);
  }
  // Done for new and existing windows alike: show alone would not bring a window hidden behind
  // others to the front.
  window_->show();
  window_->raise();
  window_->activateWindow();
}

}  // namespace tovalin::gui
