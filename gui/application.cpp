#include "gui/application.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <cmath>

namespace tovalin::gui {

void register_font_substitutes() {
  // QFont::insertSubstitution ignores a substitute already listed.
  QFont::insertSubstitution(QString::fromUtf8(label_font_family), QStringLiteral("IPAMincho"));
  QFont::insertSubstitution(QString::fromUtf8(form_font_family), QStringLiteral("DejaVu Sans"));
}

QFont design_font(TFontRole role, double scale) {
  const bool label = role == TFontRole::label;
  QFont font(QString::fromUtf8(label ? label_font_family : form_font_family));
  const int pixels = label ? label_font_pixels : form_font_pixels;
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels * scale))));
  return font;
}

double text_scale_for_dpi(double logical_dpi) {
  // Below 48 or above 480 dpi the screen reports nonsense (or nothing).
  if (!(logical_dpi >= 48.0 && logical_dpi <= 480.0)) return 1.0;
  // Whole pixels, as text is laid out: 120 dpi gives 16 px, a ratio of 16/13.
  const long text_height = std::lround(design_text_height * logical_dpi / 96.0);
  return static_cast<double>(text_height) / design_text_height;
}

double text_scale(const QScreen* screen) {
  if (screen == nullptr) return 1.0;
  return text_scale_for_dpi(screen->logicalDotsPerInchY());
}

QIcon form_icon() {
  ensure_resources();
  return icon_from_ico_file(QStringLiteral(":/tovalin/Tovalin.ico"));
}

QIcon application_icon() {
  ensure_resources();
  QIcon icon;
  for (const int size : {16, 32, 48, 256}) {
    icon.addFile(QStringLiteral(":/tovalin/tovalin-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

namespace {

// Every image of an icon file: Qt picks the best size for each use.
QIcon read_icon(QImageReader& reader) {
  QIcon icon;
  const int count = std::max(1, reader.imageCount());
  for (int i = 0; i < count; ++i) {
    if (i > 0 && !reader.jumpToImage(i)) break;
    const QImage image = reader.read();
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

}  // namespace

QIcon icon_from_ico_file(const QString& path) {
  QImageReader reader(path, "ico");
  return read_icon(reader);
}

QIcon icon_from_ico_bytes(const std::vector<unsigned char>& bytes) {
  if (bytes.empty()) return {};
  QByteArray data(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "ico");
  return read_icon(reader);
}

std::unique_ptr<QMessageBox> make_error_box(const std::string& message, QWidget* parent) {
  auto box =
      std::make_unique<QMessageBox>(QMessageBox::Critical, QString::fromUtf8(application_name),
                                    QString::fromStdString(message), QMessageBox::Ok, parent);
  box->setTextFormat(Qt::PlainText);  // file names may hold '<' and '&'
  return box;
}

void show_error_box(const std::string& message) {
  // Over the window while there is one; on its own before and after.
  make_error_box(message, QApplication::activeWindow())->exec();
}

void configure_application(QApplication& app) {
  ensure_resources();
  app.setApplicationName(QString::fromUtf8(application_name));
  // No display name: on X11 Qt would append it to every window title.
  app.setWindowIcon(application_icon());
  register_font_substitutes();
}

}  // namespace tovalin::gui
