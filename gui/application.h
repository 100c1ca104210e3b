#pragma once
// Process-wide pieces of the Qt front end: the design's fonts and their Linux
// substitutes, the embedded icons, the error box and the text-size scale.

#include <QFont>
#include <QIcon>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/controls.h"

class QApplication;
class QMessageBox;
class QScreen;
class QWidget;

namespace tovalin::gui {

// Shows one error message to the user. Injectable so tests can collect the
// messages instead of opening a modal box.
using error_display = std::function<void(const std::string&)>;

// The caption of the error boxes and the application's name.
inline constexpr const char* application_name = "Tovalin";

// Family names exactly as the design names them; substitutes are registered
// by register_font_substitutes.
inline constexpr const char* label_font_family = "ＭＳ 明朝";
inline constexpr const char* form_font_family = "Tahoma";
inline constexpr int label_font_pixels = 12;  // at 96 dpi
inline constexpr int form_font_pixels = 11;   // at 96 dpi

// Height of one line of the form font at 96 dpi: the reference for scaling.
inline constexpr int design_text_height = 13;

// Registers the embedded icons with Qt's resource system; idempotent.
void ensure_resources();

// Maps the design's Windows fonts onto fonts a Debian system has (IPAMincho
// from fonts-ipafont-mincho, DejaVu Sans from fonts-dejavu-core); idempotent.
void register_font_substitutes();

// The font a control of that role uses, its pixel size multiplied by scale.
QFont design_font(TFontRole role, double scale);

// Ratio of this system's text height to the design's 13 px: the form font is
// 13 px tall at 96 logical dpi and proportionally taller at a larger logical
// dpi. With Qt 6 on X11 a raised Xft.dpi or QT_FONT_DPI mostly turns into a
// device pixel ratio, which Qt applies itself, and the logical dpi stays 96
// (a ratio of 1); the ratio matters where a platform reports the dpi as such.
// Implausible dpi values give 1.
double text_scale_for_dpi(double logical_dpi);
double text_scale(const QScreen* screen);

// The design-time window icon, the application's icon set, and the icon held
// in the bytes of an .ico file (null when Qt cannot read any image from them).
QIcon form_icon();
QIcon application_icon();
QIcon icon_from_ico_bytes(const std::vector<unsigned char>& bytes);
QIcon icon_from_ico_file(const QString& path);

// The error box: Critical icon, one OK button, titled "Tovalin".
std::unique_ptr<QMessageBox> make_error_box(const std::string& message, QWidget* parent = nullptr);
// Shows the error box modally and returns when the user dismissed it.
void show_error_box(const std::string& message);

// Name, icon and fonts of the application; call once after QApplication.
void configure_application(QApplication& app);

}  // namespace tovalin::gui
