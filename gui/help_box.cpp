#include "gui/help_box.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include "gui/application.h"

namespace tovalin::gui {

namespace {

// The guide's Markdown: the help and the shipped text are one file.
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

// Puts the heading whose text starts with `section` at the top of the view.
void scroll_to(QTextBrowser& text, const QString& section) {
  for (QTextBlock block = text.document()->begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() == 0 || !block.text().startsWith(section)) continue;
    text.setTextCursor(QTextCursor(block));
    const QRectF at = text.document()->documentLayout()->blockBoundingRect(block);
    text.verticalScrollBar()->setValue(static_cast<int>(at.top()));
    return;
  }
}

}  // namespace

void show_users_guide(QWidget* parent, const char* section) {
  const QString guide = users_guide();
  QDialog box(parent);
  box.setObjectName(QStringLiteral("HelpBox"));
  box.setWindowTitle(title_of(guide));
  auto* text = new QTextBrowser(&box);
  text->setObjectName(QStringLiteral("HelpText"));
  text->setOpenExternalLinks(true);
  text->setMarkdown(guide);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
  auto* layout = new QVBoxLayout(&box);
  layout->addWidget(text);
  layout->addWidget(buttons);
  // Two screens of text: wide enough for its table, tall enough for a screen.
  box.resize(text->fontMetrics().averageCharWidth() * 80, text->fontMetrics().height() * 36);
  if (section != nullptr) {
    // Once shown and laid out at its size.
    QTimer::singleShot(0, text, [text, section] { scroll_to(*text, QString::fromUtf8(section)); });
  }
  box.exec();
}

void add_help_key(QWidget& window, const char* section) {
  auto* help = new QAction(&window);
  help->setObjectName(QStringLiteral("HelpAction"));
  help->setShortcut(QKeySequence(Qt::Key_F1));
  help->setShortcutContext(Qt::WindowShortcut);
  QObject::connect(help, &QAction::triggered, &window,
                   [&window, section] { show_users_guide(&window, section); });
  window.addAction(help);
}

}  // namespace tovalin::gui
