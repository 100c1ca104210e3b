// What the window's figures are: for a screen reader, as tooltips and in
// the guide F1 opens. Nothing of this changes what the window shows.

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QTextBrowser>
#include <QToolTip>
#include <QVBoxLayout>

#include "app/window_help.h"
#include "gui/main_window.h"

namespace tovalin::gui {

void main_window::describe_values() {
  for (const label_help& help : window_label_help()) {
    auto* label = findChild<QLabel*>(QString::fromUtf8(help.label));
    if (label == nullptr) continue;
    label->setAccessibleName(QString::fromUtf8(help.name));
    label->setAccessibleDescription(QString::fromUtf8(help.description));
    label->setToolTip(QString::fromUtf8(help.description));
  }
}

bool main_window::show_value_tooltip(QWidget* watched, QEvent* event) {
  // The labels let the mouse through to the frame or pane under them, which
  // then receives the tooltip event: the label under the pointer answers it.
  if (watched == nullptr) return false;
  const auto* help = static_cast<QHelpEvent*>(event);
  for (QLabel* label : findChildren<QLabel*>()) {
    if (label->toolTip().isEmpty() || !label->isVisible()) continue;
    if (label->rect().contains(label->mapFromGlobal(help->globalPos()))) {
      QToolTip::showText(help->globalPos(), label->toolTip(), label);
      return true;
    }
  }
  QToolTip::hideText();
  return false;
}

namespace {

// The users' guide, docs/tsukaikata.md compiled into the resources
// (gui/tovalin.qrc): the help and the shipped text are one file.
QString users_guide() {
  ensure_resources();
  QFile file(QStringLiteral(":/tovalin/tsukaikata.md"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// The guide's first line, "# Title", without its mark.
QString title_of(const QString& markdown) {
  return markdown.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('#')).trimmed();
}

}  // namespace

void main_window::show_help() {
  const QString guide = users_guide();
  QDialog box(this);
  box.setObjectName(QStringLiteral("HelpBox"));
  box.setWindowTitle(title_of(guide));
  auto* text = new QTextBrowser(&box);
  text->setObjectName(QStringLiteral("HelpText"));
  text->setOpenExternalLinks(true);
  text->setMarkdown(guide);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
  connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
  auto* layout = new QVBoxLayout(&box);
  layout->addWidget(text);
  layout->addWidget(buttons);
  // Two screens of text: wide enough for its table, tall enough for a screen.
  box.resize(text->fontMetrics().averageCharWidth() * 80, text->fontMetrics().height() * 36);
  box.exec();
}

}  // namespace tovalin::gui
