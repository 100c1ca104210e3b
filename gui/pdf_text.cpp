/*
 * Rewrites a finished PDF so that searching and copying its text give the characters meant, not
 * lookalikes that share their glyphs. searchable_pdf finds the objects through the cross-reference
 * table and passes them one by one, in file order, to rewritten_object. That corrects ToUnicode
 * maps through drawn_cmap and drawn_character, tags font names and adds the subject. As objects
 * change length, their new offsets are noted on the way and a new table is written at the end. A
 * file whose layout is not the expected one comes back unchanged.
 */
#include "gui/pdf_text.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace tovalin::gui {

namespace {

// The ideograph of each Kangxi radical, U+2F00 ... U+2FD5 (its NFKC form).
constexpr std::array<std::uint16_t, 214> kangxi_ideographs = {
    0x4E00, 0x4E28, 0x4E36, 0x4E3F, 0x4E59, 0x4E85, 0x4E8C, 0x4EA0, 0x4EBA, 0x513F, 0x5165, 0x516B,
    0x5182, 0x5196, 0x51AB, 0x51E0, 0x51F5, 0x5200, 0x529B, 0x52F9, 0x5315, 0x531A, 0x5338, 0x5341,
    0x535C, 0x5369, 0x5382, 0x53B6, 0x53C8, 0x53E3, 0x56D7, 0x571F, 0x58EB, 0x5902, 0x590A, 0x5915,
    0x5927, 0x5973, 0x5B50, 0x5B80, 0x5BF8, 0x5C0F, 0x5C22, 0x5C38, 0x5C6E, 0x5C71, 0x5DDB, 0x5DE5,
    0x5DF1, 0x5DFE, 0x5E72, 0x5E7A, 0x5E7F, 0x5EF4, 0x5EFE, 0x5F0B, 0x5F13, 0x5F50, 0x5F61, 0x5F73,
    0x5FC3, 0x6208, 0x6236, 0x624B, 0x652F, 0x6534, 0x6587, 0x6597, 0x65A4, 0x65B9, 0x65E0, 0x65E5,
    0x66F0, 0x6708, 0x6728, 0x6B20, 0x6B62, 0x6B79, 0x6BB3, 0x6BCB, 0x6BD4, 0x6BDB, 0x6C0F, 0x6C14,
    0x6C34, 0x706B, 0x722A, 0x7236, 0x723B, 0x723F, 0x7247, 0x7259, 0x725B, 0x72AC, 0x7384, 0x7389,
    0x74DC, 0x74E6, 0x7518, 0x751F, 0x7528, 0x7530, 0x758B, 0x7592, 0x7676, 0x767D, 0x76AE, 0x76BF,
    0x76EE, 0x77DB, 0x77E2, 0x77F3, 0x793A, 0x79B8, 0x79BE, 0x7A74, 0x7ACB, 0x7AF9, 0x7C73, 0x7CF8,
    0x7F36, 0x7F51, 0x7F8A, 0x7FBD, 0x8001, 0x800C, 0x8012, 0x8033, 0x807F, 0x8089, 0x81E3, 0x81EA,
    0x81F3, 0x81FC, 0x820C, 0x821B, 0x821F, 0x826E, 0x8272, 0x8278, 0x864D, 0x866B, 0x8840, 0x884C,
    0x8863, 0x897E, 0x898B, 0x89D2, 0x8A00, 0x8C37, 0x8C46, 0x8C55, 0x8C78, 0x8C9D, 0x8D64, 0x8D70,
    0x8DB3, 0x8EAB, 0x8ECA, 0x8F9B, 0x8FB0, 0x8FB5, 0x9091, 0x9149, 0x91C6, 0x91CC, 0x91D1, 0x9577,
    0x9580, 0x961C, 0x96B6, 0x96B9, 0x96E8, 0x9751, 0x975E, 0x9762, 0x9769, 0x97CB, 0x97ED, 0x97F3,
    0x9801, 0x98A8, 0x98DB, 0x98DF, 0x9996, 0x9999, 0x99AC, 0x9AA8, 0x9AD8, 0x9ADF, 0x9B25, 0x9B2F,
    0x9B32, 0x9B3C, 0x9B5A, 0x9CE5, 0x9E75, 0x9E7F, 0x9EA5, 0x9EBB, 0x9EC3, 0x9ECD, 0x9ED1, 0x9EF9,
    0x9EFD, 0x9F0E, 0x9F13, 0x9F20, 0x9F3B, 0x9F4A, 0x9F52, 0x9F8D, 0x9F9C, 0x9FA0,
};

// Code points that IPAex Gothic draws with the glyph of a character above
// them, so the writer's reverse map picks them; each with that character.
constexpr std::pair<std::uint16_t, std::uint16_t> shared_glyphs[] = {
    {0x00AD, 0x2212}, {0x02BB, 0x2018}, {0x02BC, 0x2019}, {0x0305, 0x203E}, {0x0336, 0x2014},
    {0x2003, 0x3000}, {0x2E83, 0x4E5A}, {0x2E85, 0x4EBB}, {0x2E89, 0x5202}, {0x2E8E, 0x5140},
    {0x2E8F, 0x5C23}, {0x2E90, 0x5C22}, {0x2E92, 0x5DF3}, {0x2E93, 0x5E7A}, {0x2E94, 0x5F51},
    {0x2E96, 0x5FC4}, {0x2E97, 0x38FA}, {0x2E98, 0x624C}, {0x2E99, 0x6535}, {0x2E9B, 0x65E1},
    {0x2E9E, 0x6B7A}, {0x2E9F, 0x6BCD}, {0x2EA0, 0x6C11}, {0x2EA1, 0x6C35}, {0x2EA3, 0x706C},
    {0x2EA4, 0xFA49}, {0x2EA6, 0x4E2C}, {0x2EA8, 0x72AD}, {0x2EAB, 0x7F52}, {0x2EAD, 0x793B},
    {0x2EB9, 0x8002}, {0x2EBE, 0x8279}, {0x2EBF, 0xFA5E}, {0x2EC0, 0xFA5D}, {0x2EC1, 0x864E},
    {0x2EC2, 0x8864}, {0x2EC3, 0x8980}, {0x2EC4, 0x897F}, {0x2ECC, 0xFA66}, {0x2ECD, 0x8FB6},
    {0x2ECF, 0x961D}, {0x2ED1, 0x9577}, {0x2ED2, 0x9578}, {0x2ED8, 0x9752}, {0x2EDF, 0x98E0},
    {0x2EE4, 0x9B3C}, {0x2EE8, 0x9EA6}, {0x2EE9, 0x9EC4}, {0x2EEB, 0x6589}, {0x2EED, 0x6B6F},
    {0x2EEF, 0x7ADC}, {0x2EF2, 0x4E80},
};

// Pads to four digits but does not cut longer values: 0x41 gives 0041.
QByteArray hex4(std::uint32_t value) {
  return QByteArray::number(value, 16).toUpper().rightJustified(4, '0');
}

// A destination of a ToUnicode map as hex: UTF-16BE.
QByteArray utf16_hex(std::uint32_t code_point) {
  // Above U+FFFF the code point becomes a surrogate pair: U+1F600 leaves v = 0xF600, whose upper
  // bits give D83D and lower ten bits DE00.
  if (code_point < 0x10000) return hex4(code_point);
  const std::uint32_t v = code_point - 0x10000;
  return hex4(0xD800 + (v >> 10)) + hex4(0xDC00 + (v & 0x3FF));
}

// Maps one destination, so 2F00 becomes 4E00; text that is not a hex number is returned as it
// came.
QByteArray drawn_hex(const QByteArray& hex) {
  if (hex.size() != 4) return hex;  // a pair or several characters: as written
  bool ok = false;
  const std::uint32_t code_point = hex.toUInt(&ok, 16);
  return ok ? utf16_hex(drawn_character(code_point)) : hex;
}

// A ToUnicode CMap with every destination a drawn character, written back
// as one array per run of consecutive codes. Null when it cannot be read.
QByteArray drawn_cmap(const QByteArray& cmap) {
  const qsizetype first = cmap.indexOf("beginbfrange");
  const qsizetype last = cmap.lastIndexOf("endbfrange");
  // Only bfrange blocks are parsed, and what lies between the first and the last is replaced, so a
  // map that also has bfchar blocks is refused rather than losing them.
  if (first < 0 || last < first || cmap.contains("beginbfchar")) return {};
  // The start of the line that holds the first block's count: the old count goes with the old
  // blocks, as new ones are written below.
  const qsizetype head_end = cmap.lastIndexOf('\n', first) + 1;
  std::map<std::uint32_t, QByteArray> codes;
  static const QRegularExpression entry(QStringLiteral(
      "<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(?:<([0-9A-Fa-f]+)>|\\[([^\\]]*)\\])"));
  static const QRegularExpression element(QStringLiteral("<([0-9A-Fa-f]+)>"));
  const QString body = QString::fromLatin1(cmap.mid(first, last - first));
  for (auto it = entry.globalMatch(body); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const std::uint32_t low = m.captured(1).toUInt(nullptr, 16);
    const std::uint32_t high = m.captured(2).toUInt(nullptr, 16);
    // Refuses reversed ranges and bounds the loops below to 65536 codes for one entry.
    if (high < low || high - low > 0xFFFF) return {};
    if (m.capturedLength(3) > 0) {
      const QByteArray start = m.captured(3).toLatin1();
      // A destination of several UTF-16 units is not counted upwards here, so it is accepted for a
      // single code only.
      if (start.size() != 4 && high != low) return {};
      const std::uint32_t base = start.toUInt(nullptr, 16);
      for (std::uint32_t c = low; c <= high; ++c) {
        // Consecutive codes take consecutive characters: <0003> <0005> <0041> maps 3, 4 and 5 to
        // 0041, 0042 and 0043. A code listed twice keeps its last destination.
        codes[c] = start.size() == 4 ? hex4(base + (c - low)) : start;
      }
    } else {
      std::uint32_t c = low;
      // An array shorter than its range leaves the remaining codes unmapped; surplus elements are
      // ignored.
      for (auto e = element.globalMatch(m.captured(4)); e.hasNext() && c <= high; ++c) {
        codes[c] = e.next().captured(1).toLatin1();
      }
    }
  }
  // Runs within one high byte, at most 100 to a block (the CMap format's).
  std::vector<QByteArray> lines;
  for (auto it = codes.begin(); it != codes.end();) {
    const std::uint32_t low = it->first;
    QByteArray values;
    std::uint32_t c = low;
    // A run ends at a gap or before a code whose low byte is 0, unless it starts there: 00FE,
    // 00FF, 0100 gives the runs 00FE to 00FF and 0100 to 0100. The array form is needed because
    // mapped characters may no longer be consecutive.
    for (; it != codes.end() && it->first == c && (c == low || (c & 0xFF) != 0); ++it, ++c) {
      values += '<' + drawn_hex(it->second) + "> ";
    }
    lines.push_back('<' + hex4(low) + "> <" + hex4(c - 1) + "> [" + values + "]\n");
  }
  QByteArray out = cmap.left(head_end);
  for (std::size_t i = 0; i < lines.size(); i += 100) {
    const std::size_t n = std::min<std::size_t>(100, lines.size() - i);
    out += QByteArray::number(static_cast<qulonglong>(n)) + " beginbfrange\n";
    for (std::size_t j = i; j < i + n; ++j) out += lines[j];
    out += "endbfrange\n";
  }
  // sizeof counts the terminating zero, hence the - 1. The newline after the old endbfrange is
  // dropped, as the new blocks end with their own.
  QByteArray tail = cmap.mid(last + qsizetype(sizeof("endbfrange")) - 1);
  if (tail.startsWith('\n')) tail.remove(0, 1);
  out += tail;
  return out;
}

// Six capitals that stand for a font's subset, the same for the same name.
QByteArray subset_tag(const QByteArray& name) {
  // A 32-bit FNV-1a hash; unsigned overflow wraps, so the result is the same on each run. Its base
  // 26 digits, lowest first, become the letters, 0 being A and 25 being Z.
  std::uint32_t h = 2166136261u;
  for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  QByteArray tag;
  for (int i = 0; i < 6; ++i, h /= 26) tag += static_cast<char>('A' + h % 26);
  return tag;
}

// Puts the tag and a plus sign before the names after BaseFont and FontName. The tag depends on
// the name alone, so both keys of one font still agree. A name that already has a plus sign does
// not match the pattern and stays as it is.
QByteArray tagged_fonts(QByteArray dictionary) {
  static const QRegularExpression font_name(
      QStringLiteral("/(BaseFont|FontName)\\s*/([^\\s/\\[\\]<>()+]+)(?=[\\s/\\[\\]<>()])"));
  // Latin-1 maps each byte to one character and back, so bytes outside the matches survive the
  // round trip.
  QString text = QString::fromLatin1(dictionary);
  QString out;
  qsizetype from = 0;
  for (auto it = font_name.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out += text.mid(from, m.capturedStart() - from);
    out += QLatin1Char('/') + m.captured(1) + QStringLiteral(" /") +
           QString::fromLatin1(subset_tag(m.captured(2).toLatin1())) + QLatin1Char('+') +
           m.captured(2);
    from = m.capturedEnd();
  }
  out += text.mid(from);
  return out.toLatin1();
}

// One object as written between its offset and the next one's.
QByteArray rewritten_object(const QByteArray& object, bool is_info, const QString& subject) {
  // Only what precedes the stream is searched for font names; stream data other than a character
  // map is passed on byte for byte.
  const qsizetype stream = object.indexOf("stream\n");
  QByteArray dictionary = stream < 0 ? object : object.left(stream);
  QByteArray rest = stream < 0 ? QByteArray() : object.mid(stream);
  if (stream >= 0 && rest.startsWith("stream\n/CIDInit")) {
    static const QRegularExpression length_key(QStringLiteral("/Length (\\d+)"));
    const QRegularExpressionMatch m = length_key.match(QString::fromLatin1(dictionary));
    const qsizetype length = m.hasMatch() ? m.captured(1).toLongLong() : -1;
    // The 7 is the length of "stream\n". A missing length, or one that runs past the object,
    // leaves the map as written.
    const QByteArray fixed =
        length > 0 && 7 + length <= rest.size() ? drawn_cmap(rest.mid(7, length)) : QByteArray();
    if (!fixed.isEmpty()) {
      // The stated length must follow the new size, or readers would cut the stream wrongly. This
      // has to come before tagged_fonts, which can shift the position that m holds.
      dictionary.replace(m.capturedStart(), m.capturedLength(),
                         "/Length " + QByteArray::number(fixed.size()));
      rest = "stream\n" + fixed + rest.mid(7 + length);
    }
  }
  dictionary = tagged_fonts(dictionary);
  if (is_info && !subject.isEmpty()) {
    const qsizetype open = dictionary.indexOf("<<");
    if (open >= 0) {
      // A PDF text string in UTF-16BE opens with the byte order mark FEFF: the subject "A" is
      // written <FEFF0041>. Going by QChar keeps surrogate pairs as two units.
      QByteArray hex = "FEFF";
      for (const QChar c : subject) hex += hex4(c.unicode());
      dictionary.insert(open + 2, "\n/Subject <" + hex + ">");
    }
  }
  return dictionary + rest;
}

}  // namespace

// Tries the radicals by index, then the shared glyphs; a character in neither table is returned
// unchanged.
std::uint32_t drawn_character(std::uint32_t code_point) {
  if (code_point >= 0x2F00 && code_point < 0x2F00 + kangxi_ideographs.size()) {
    return kangxi_ideographs[code_point - 0x2F00];
  }
  const auto* end = std::end(shared_glyphs);
  // The binary search needs shared_glyphs sorted by its first member; an entry added out of order
  // could be missed.
  const auto* it =
      std::lower_bound(std::begin(shared_glyphs), end, code_point,
                       [](const auto& pair, std::uint32_t c) { return pair.first < c; });
  return it != end && it->first == code_point ? it->second : code_point;
}

QByteArray searchable_pdf(const QByteArray& pdf, const QString& subject) {
  // The last startxref counts, and the number on the line after it is the byte offset of the
  // table.
  const qsizetype start_key = pdf.lastIndexOf("startxref");
  if (start_key < 0) return pdf;
  const qsizetype xref =
      pdf.mid(start_key + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong();
  // Expects a plain table whose first section starts at object 0; anything else is handed back
  // untouched.
  if (xref <= 0 || xref >= start_key || !pdf.mid(xref).startsWith("xref\n0 ")) return pdf;
  const qsizetype count_end = pdf.indexOf('\n', xref + 5);
  const int count = pdf.mid(xref + 7, count_end - xref - 7).trimmed().toInt();
  const qsizetype entries = count_end + 1;
  // Table entries are 20 bytes each, so the trailer's place follows from the count. If it is not
  // there, for instance because a second section follows, the input is returned.
  const qsizetype trailer = entries + qsizetype(count) * 20;
  if (count <= 0 || !pdf.mid(trailer).startsWith("trailer")) return pdf;
  static const QRegularExpression info_key(QStringLiteral("/Info (\\d+) 0 R"));
  const QRegularExpressionMatch info =
      info_key.match(QString::fromLatin1(pdf.mid(trailer, start_key - trailer)));
  // Object numbers start at 0, so -1 matches none and no subject is added.
  const int info_object = info.hasMatch() ? info.captured(1).toInt() : -1;

  std::vector<std::pair<qsizetype, int>> objects;  // offset, number
  for (int i = 0; i < count; ++i) {
    const QByteArray line = pdf.mid(entries + qsizetype(i) * 20, 20);
    // Byte 17 is n for an object in use; free entries, marked f, have no body to copy.
    if (line.size() != 20 || line[17] != 'n') continue;
    objects.emplace_back(line.left(10).toLongLong(), i);
  }
  // The table is in order of number, not of position. An object's end is taken from the next one's
  // offset, which needs file order; the last ends at the table.
  std::sort(objects.begin(), objects.end());
  if (objects.empty() || objects.front().first <= 0 || objects.back().first >= xref) return pdf;

  QByteArray out = pdf.left(objects.front().first);
  // Entries that stay at -1 have no rewritten object and are copied as they were.
  std::vector<qsizetype> offsets(static_cast<std::size_t>(count), -1);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const qsizetype from = objects[i].first;
    const qsizetype to = i + 1 < objects.size() ? objects[i + 1].first : xref;
    offsets[static_cast<std::size_t>(objects[i].second)] = out.size();
    out += rewritten_object(pdf.mid(from, to - from), objects[i].second == info_object, subject);
  }
  const qsizetype new_xref = out.size();
  // Copies the table's two heading lines; objects keep their numbers, so the count still holds.
  out += pdf.mid(xref, entries - xref);
  for (int i = 0; i < count; ++i) {
    const QByteArray line = pdf.mid(entries + qsizetype(i) * 20, 20);
    const qsizetype offset = offsets[static_cast<std::size_t>(i)];
    // Only the ten offset digits change, 1234 becoming 0000001234; the rest of the line is kept,
    // so the entry stays 20 bytes long.
    out += offset < 0 ? line : QByteArray::number(offset).rightJustified(10, '0') + line.mid(10);
  }
  // The trailer refers to objects by number and can be copied; the table's offset has moved and is
  // written anew.
  out += pdf.mid(trailer, start_key - trailer);
  out += "startxref\n" + QByteArray::number(new_xref) + "\n%%EOF\n";
  return out;
}

}  // namespace tovalin::gui
