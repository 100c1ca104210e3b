#pragma once
// The words the alignment writers share (align_writers.cpp defines them).

#include <string>

#include "almanac/summit_alignments.h"
#include "documents/eclipse_document.h"
#include "documents/quantities.h"

namespace tovalin::documents {

// "太陽" / "Sun", "月" / "Moon".
const char* body_words(geodesy::body b, language lang);
// "昇る" / "rise", "沈む" / "set", "かすめる" / "pass".
const char* event_words(geodesy::crossing_kind k, language lang);
// "ダイヤモンド", "パール" (a near-full moon), "月がかかる", or for a near
// miss "（かからない）".
std::string mark_words(const geodesy::alignment& a, language lang);
// "14.1′ 左" / "14.1′ left": the offset's size and side.
std::string offset_words(const geodesy::alignment& a, language lang);
// "富士山<剣ヶ峯> 3776 m", or the coordinates of a point given by them.
std::string target_title(const almanac::alignment_span& span);
// "池袋 35.7291°, 139.7195° 標高 251 m".
std::string observer_title(const almanac::alignment_span& span, language lang);

}  // namespace tovalin::documents
