#include "documents/eclipse_document.h"

namespace tovalin::documents {

std::string eclipse_title(const eclipse_entry& e, language lang) {
  static const struct {
    bool solar;
    const char* type;
    const char* ja;
    const char* en;
  } titles[] = {
      {true, "total", "皆既日食", "Total solar eclipse"},
      {true, "annular", "金環日食", "Annular solar eclipse"},
      {true, "hybrid", "金環皆既日食", "Hybrid solar eclipse"},
      {true, "partial", "部分日食", "Partial solar eclipse"},
      {false, "total", "皆既月食", "Total lunar eclipse"},
      {false, "partial", "部分月食", "Partial lunar eclipse"},
      {false, "penumbral", "半影月食", "Penumbral lunar eclipse"},
  };
  for (const auto& t : titles)
    if (t.solar == e.solar && e.type == t.type) return lang == language::ja ? t.ja : t.en;
  return e.type;
}

}  // namespace tovalin::documents
