#pragma once
// The plain C interface of the page module (tovalin-pages.so): the wall
// calendar as a PDF, made with Qt in a library that tovalin-cli loads only
// when a PDF is asked for, so that the command line itself links no Qt.
// The entry's name carries its version; a changed layout of the request
// is a new entry (..._v2), never a change to this one.

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// The months of one year at one site, as tovalin-cli computed them.
struct tovalin_calendar_request_v1 {
  const char* site_name;  // UTF-8, the site's name as shown on the page
  double latitude;        // degrees, north positive
  double longitude;       // degrees, east positive
  const char* zone_name;  // IANA name of the zone the days are read on
  int year;
  const int* months;  // 1 to 12, each within the model's range, ascending
  int month_count;    // at least 1
  int monday_first;   // nonzero: weeks begin on Monday, else on Sunday
};

// Receives the whole PDF, once, before the entry returns.
typedef void (*tovalin_bytes_sink)(void* context, const char* bytes, size_t size);

// Makes the PDF and gives it to `sink`; returns 0. On failure returns
// nonzero, gives nothing to `sink` and writes why into `error` (UTF-8,
// NUL-terminated, cut to error_size bytes).
typedef int (*tovalin_calendar_pdf_v1_entry)(const struct tovalin_calendar_request_v1* request,
                                             tovalin_bytes_sink sink, void* context, char* error,
                                             size_t error_size);
#define TOVALIN_CALENDAR_PDF_V1 "tovalin_calendar_pdf_v1"

// The module's file name.
#define TOVALIN_PAGES_MODULE "tovalin-pages.so"

#ifdef __cplusplus
}
#endif
