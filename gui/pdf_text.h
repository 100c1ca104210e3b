#pragma once
// Qt's PDF writer maps each glyph back to the lowest code point the font
// gives it, so with a Japanese font 日, 月 and 木 extract as Kangxi radicals
// (U+2F47 ...) and the minus sign as a soft hyphen. searchable_pdf rewrites
// the PDF's ToUnicode maps to the characters a page draws, names its fonts
// as subsets (the ABCDEF+ tag that says so) and records a subject.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace tovalin::gui {

// The character a page means by a code point Qt may have written for it:
// a Kangxi radical or a CJK radical's ideograph, the minus for a soft hyphen
// and so on; any other code point unchanged.
std::uint32_t drawn_character(std::uint32_t code_point);

// The PDF with its text mapped to drawn characters, fonts tagged as subsets,
// and `subject` (when not empty) in its document information. A PDF not
// laid out as Qt writes it comes back unchanged.
QByteArray searchable_pdf(const QByteArray& pdf, const QString& subject);

}  // namespace tovalin::gui
