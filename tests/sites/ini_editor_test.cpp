// The editor's operations on whole sections and single keys: moving,
// renaming, removing a key, adding before a commented section. Each changes
// only its own lines, in one write.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "sites/sites_error.h"
#include "support/sites_fixture.h"

namespace tovalin {
namespace {

using testing::names;
using testing::sjis_file;

// Rewrites small sites files through ini_editor and compares the resulting bytes, so a misplaced
// blank, comment or line break fails as surely as a wrong value. A table row holds the text
// before, an edit callback and the text expected after; the loop stores the first with put(),
// passes the callback to update_ini_file() and reads the result with get(). A second table holds
// edits that must throw sites_error and leave the bytes as they were. Since the file is stored
// anew for a row, rows do not depend on one another.
class IniEditor : public testing::SitesFileTest {};

struct edit_case {
  const char* name;
  std::string before;
  std::function<void(ini_editor&)> edit;
  std::string after;
};

TEST_F(IniEditor, SectionEditsMoveAndRenameLinesAsTheyAre) {
  // The comment directly above [B] belongs to that site, while the one above the first section
  // belongs to the file and stays on top. The blank line before [SYSTEM] keeps its place too: once
  // B has moved before A, it follows A's IDO=1.
  const std::string commented =
      "; sites\r\n[A]\r\nIDO=1\r\n; home\r\n[B]\r\nIDO=2 ; here\r\n\r\n[SYSTEM]\r\nINDEX=1\r\n";
  const std::vector<edit_case> cases = {
      {"a site's own comment moves with it, the file's comment stays", commented,
       [](ini_editor& e) { e.move_section("b", "A"); },
       "; sites\r\n; home\r\n[B]\r\nIDO=2 ; here\r\n[A]\r\nIDO=1\r\n\r\n[SYSTEM]\r\nINDEX=1\r\n"},
      {"moving before a commented site goes above its comment", commented,
       [](ini_editor& e) { e.move_section("SYSTEM", "B"); },
       "; sites\r\n[A]\r\nIDO=1\r\n[SYSTEM]\r\nINDEX=1\r\n; home\r\n[B]\r\nIDO=2 ; here\r\n\r\n"},
      {"to the end of a file whose last line has no break", "[A]\nX=1\n[B]\nY=2",
       [](ini_editor& e) { e.move_section("A", ""); }, "[B]\nY=2\n[A]\nX=1\n"},
      {"the unterminated last site to the front", "[A]\nX=1\n[B]\nY=2",
       [](ini_editor& e) { e.move_section("B", "A"); }, "[B]\nY=2\n[A]\nX=1\n"},
      {"a hidden duplicate follows, so the first stays the one read",
       "[A]\nX=1\n[B]\n[a]\nX=2\n[C]\n", [](ini_editor& e) { e.move_section("A", "C"); },
       "[B]\n[A]\nX=1\n[a]\nX=2\n[C]\n"},
      {"before itself writes nothing", commented, [](ini_editor& e) { e.move_section("A", "a"); },
       commented},
      {"Shift_JIS names with ']' and '\\' as second bytes", sjis_file,
       [](ini_editor& e) {
         // In Shift_JIS ゾ is 83 5D and ソ is 83 5C, so a search for the bare byte 5D would end the
         // name ゾ in its middle. The edits run in order on one text: the move has to come first,
         // because it looks both sites up by names that the renames take away.
         e.move_section("ゾ", "表ソー");
         e.rename_section("ゾ", "ゾゾ");
         e.rename_section("表ソー", "点");
       },
       "[SYSTEM]\r\nINDEX=1\r\n[\x83\x5D\x83\x5D]\r\n  IDO = -33.75 \r\n; \x95\x5C\x83\x5C\r\n"
       "[\x93\x5F]\r\nIDO=35.5\r\nKEIDO=139.25\r\n[\x83\x41]\r\nIDO=1\r\n[\x83\x61]\r\nIDO=2\r\n"
       "[\x92\x6E\x93\x5F]\r\nIDO=3\r\n"},
      {"a rename keeps what follows the ']' and renames hidden duplicates",
       "[ 東京 ] ; capital\n[B]\n[東京]\nIDO=1\n",
       [](ini_editor& e) { e.rename_section("東京", "江戸"); },
       "[江戸] ; capital\n[B]\n[江戸]\nIDO=1\n"},
      {"a rename may change only the case", "[osaka]\nIDO=34\n",
       [](ini_editor& e) { e.rename_section("OSAKA", "Osaka"); }, "[Osaka]\nIDO=34\n"},
      {"removing a key takes each of its lines, comment and all",
       "[A]\nIDO=1\nTZ=Asia/Tokyo ; home\nKEIDO=2\ntz=UTC\n[B]\nTZ=UTC\n",
       [](ini_editor& e) { EXPECT_TRUE(e.remove_key("a", "TZ")); },
       "[A]\nIDO=1\nKEIDO=2\n[B]\nTZ=UTC\n"},
      {"removing a key that is not there writes nothing", "[A]\nIDO=1\n",
       [](ini_editor& e) {
         // A missing key and a missing section both answer false here, where move_section and
         // rename_section throw for a missing section.
         EXPECT_FALSE(e.remove_key("A", "TZ"));
         EXPECT_FALSE(e.remove_key("B", "IDO"));
       },
       "[A]\nIDO=1\n"},
      {"a new site goes above the comment of the site after it", "[A]\nX=1\n; B is home\n[B]\n",
       [](ini_editor& e) {
         e.add_section("N", {{"IDO", "1"}}, "B");
       },
       "[A]\nX=1\n[N]\nIDO=1\n; B is home\n[B]\n"},
  };
  for (const auto& c : cases) {
    put(path(), c.before);
    update_ini_file(path(), c.edit);
    EXPECT_EQ(get(path()), c.after) << c.name;
  }
}

struct refused_case {
  const char* name;
  std::function<void(ini_editor&)> edit;
  file_reason reason;
};

TEST_F(IniEditor, SectionEditsOfWhatIsNotThereAreRefused) {
  // Osaka cannot become TOKYO because names compare without ASCII case and [Tokyo] is another
  // section. Changing osaka to Osaka passes in the test above, since there the new name meets only
  // its own section.
  const std::string sites = "[Tokyo]\nIDO=35\n[Osaka]\nIDO=34\n[SYSTEM]\nINDEX=0\n";
  const std::vector<refused_case> cases = {
      {"moving a site that is not there", [](ini_editor& e) { e.move_section("Nagoya", "Tokyo"); },
       file_reason::invalid_edit},
      {"moving before a site that is not there",
       [](ini_editor& e) { e.move_section("Osaka", "Nagoya"); }, file_reason::invalid_edit},
      {"renaming a site that is not there",
       [](ini_editor& e) { e.rename_section("Nagoya", "Kyoto"); }, file_reason::invalid_edit},
      {"renaming onto another site", [](ini_editor& e) { e.rename_section("Osaka", "TOKYO"); },
       file_reason::invalid_edit},
      {"renaming to a name with ']'", [](ini_editor& e) { e.rename_section("Osaka", "a]b"); },
       file_reason::bad_name},
  };
  for (const auto& c : cases) {
    put(path(), sites);
    try {
      update_ini_file(path(), c.edit);
      // Reached only when the edit was accepted; the failure is recorded and the remaining rows
      // still run.
      ADD_FAILURE() << c.name << ": not refused";
    } catch (const sites_error& e) {
      EXPECT_EQ(e.reason(), c.reason) << c.name << ": " << e.detail();
    }
    // Stands after the try block so that it is checked whether or not the edit threw.
    EXPECT_EQ(get(path()), sites) << c.name;
  }
}

}  // namespace
}  // namespace tovalin
