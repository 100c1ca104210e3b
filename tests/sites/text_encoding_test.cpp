// UTF-8, Shift_JIS and UTF-16 sites files: detection, decoding into UTF-8
// names, and writing back in the file's own encoding.

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "support/sites_fixture.h"

namespace tovalin {
namespace {

using testing::names;
using testing::sjis_file;

class TextEncoding : public testing::SitesFileTest {};

TEST_F(TextEncoding, ShiftJisNamesWithAsciiLikeSecondBytesReadAsUtf8) {
  const ini_file ini = load(sjis_file);
  EXPECT_EQ(ini.section_names(), (names{"SYSTEM", "表ソー", "ゾ", "ア", "ヂ", "地点"}));
  EXPECT_EQ(ini.read_integer("System", "Index", -1), 1);
  EXPECT_EQ(ini.read_float("表ソー", "ido", 0), 35.5);
  EXPECT_EQ(ini.read_float("表ソー", "KEIDO", 0), 139.25);
  EXPECT_EQ(ini.read_float("ゾ", "IDO", 0), -33.75);
  EXPECT_EQ(ini.read_integer("ア", "IDO", 0), 1);
  EXPECT_EQ(ini.read_integer("ヂ", "IDO", 0), 2);
  EXPECT_EQ(ini.read_integer("地点", "IDO", 0), 3);
}

TEST_F(TextEncoding, UndecodableShiftJisBytesBecomeReplacementCharacters) {
  // 0x80 and 0xFF are no Shift_JIS bytes; 0x81 at the end of a line is a
  // first byte without its second.
  const ini_file ini = load("[A\x80Z]\r\nX=1\r\n[\xFF]\r\nY=\x81\r\n[\x83\x5C]\r\nZ=3\r\n");
  EXPECT_EQ(ini.section_names(), (names{"A\uFFFDZ", "\uFFFD", "ソ"}));
  EXPECT_EQ(ini.read_integer("A\uFFFDz", "x", 0), 1);
  EXPECT_EQ(ini.read_string("\uFFFD", "Y"), "\uFFFD");
  EXPECT_EQ(ini.read_integer("ソ", "Z", 0), 3);
}

TEST_F(TextEncoding, Utf8WithAndWithoutByteOrderMark) {
  const std::string body = "[SYSTEM]\nINDEX=4\n[東京]\nIDO=35.68\n";
  for (const std::string& bom : {std::string(), std::string("\xEF\xBB\xBF")}) {
    const ini_file ini = load(bom + body);
    EXPECT_EQ(ini.section_names(), (names{"SYSTEM", "東京"})) << "BOM: " << !bom.empty();
    EXPECT_EQ(ini.read_integer("SYSTEM", "INDEX", -1), 4);
    EXPECT_EQ(ini.read_float("東京", "IDO", 0), 35.68);
  }
  // After a BOM the file is UTF-8 even with broken bytes in it: 95 5C reads
  // as a bad byte and '\', not as Shift_JIS "表".
  EXPECT_EQ(load("\xEF\xBB\xBF[\x95\x5C]\n").section_names(), (names{"\uFFFD\\"}));
}

// UTF-8 text in another encoding, by the C library's converter: an
// independent spelling of what the file must hold.
std::string iconv_to(const char* encoding, const std::string& utf8) {
  const iconv_t cd = ::iconv_open(encoding, "UTF-8");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << encoding;
  std::string out(utf8.size() * 4 + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t in_left = utf8.size();
  char* o = out.data();
  std::size_t out_left = out.size();
  EXPECT_NE(::iconv(cd, &in, &in_left, &o, &out_left), static_cast<std::size_t>(-1));
  ::iconv_close(cd);
  out.resize(out.size() - out_left);
  return out;
}

TEST_F(TextEncoding, Utf16FilesAreEditedInTheirOwnByteOrder) {
  // 𝄞 (U+1D11E) takes a surrogate pair.
  const std::string before = "[大阪]\r\nIDO=34.6937 ; 𝄞\r\n\r\n[SYSTEM]\r\nINDEX=0\r\n";
  const std::string after =
      "[大阪]\r\nIDO=34.6937 ; 𝄞\r\n\r\n[京都]\r\nIDO=35.0116\r\n[SYSTEM]\r\nINDEX=1\r\n";
  const struct {
    const char* encoding;
    std::string bom;
  } orders[] = {{"UTF-16LE", "\xFF\xFE"}, {"UTF-16BE", "\xFE\xFF"}};
  for (const auto& order : orders) {
    const ini_file ini = load(order.bom + iconv_to(order.encoding, before));
    EXPECT_EQ(ini.section_names(), (names{"大阪", "SYSTEM"})) << order.encoding;
    EXPECT_EQ(ini.read_float("大阪", "IDO", 0), 34.6937);
    update_ini_file(path(), [](ini_editor& e) {
      e.set_value("SYSTEM", "INDEX", "1");
      e.add_section("京都", {{"IDO", "35.0116"}}, "SYSTEM");
    });
    EXPECT_EQ(get(path()), order.bom + iconv_to(order.encoding, after)) << order.encoding;
  }
}

// An unpaired surrogate reads as U+FFFD, and the file, which could not be
// written back as it was, is not written.
TEST_F(TextEncoding, MalformedUtf16IsReadButNotRewritten) {
  const std::string bytes = "\xFF\xFE" + iconv_to("UTF-16LE", "[A") + std::string("\x00\xD8", 2) +
                            iconv_to("UTF-16LE", "]\nIDO=1\n[SYSTEM]\nINDEX=0\n");
  const ini_file ini = load(bytes);
  EXPECT_EQ(ini.section_names(), (names{"A\uFFFD", "SYSTEM"}));
  EXPECT_EQ(ini.read_integer("A\uFFFD", "IDO", 0), 1);
  try {
    ini.write_integer("SYSTEM", "INDEX", 1);
    ADD_FAILURE() << "rewrote malformed UTF-16";
  } catch (const sites_error& e) {
    EXPECT_EQ(e.reason(), file_reason::encoding) << e.detail();
  }
  EXPECT_EQ(get(path()), bytes);
}

}  // namespace
}  // namespace tovalin
