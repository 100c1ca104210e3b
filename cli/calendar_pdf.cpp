/*
 * Turns a calendar request into PDF bytes through a module opened at run time. calendar_pdf gets
 * the module's entry from load_entry, passes it the request as a plain struct, and collects the
 * bytes through the append_bytes callback. Each failure, from a missing file to an error in the
 * module, becomes a std::runtime_error.
 */
#include "cli/calendar_pdf.h"

#include <dlfcn.h>
#include <unistd.h>

#include <stdexcept>

#include "app/pages_module.h"
#include "cli/sites_source.h"

#ifndef TOVALIN_BIN_TO_MODULES
#error "TOVALIN_BIN_TO_MODULES must give the modules' folder relative to the program's folder"
#endif

namespace tovalin::cli {

namespace {

const std::string html_instead = "; --format html writes the calendar as HTML";

// The entry of the first module found, loaded once for the process (never
// unloaded: Qt does not expect to be).
tovalin_calendar_pdf_v1_entry load_entry() {
  // Set for good only on success: after a failure it is still null, and the next call searches
  // again.
  static tovalin_calendar_pdf_v1_entry entry = nullptr;
  if (entry != nullptr) return entry;
  const std::vector<std::string> paths = pages_module_paths();
  for (const std::string& path : paths) {
    // Only a missing file moves the search on. One that exists but does not load, or lacks the
    // entry, ends it with an error naming that file.
    if (::access(path.c_str(), F_OK) != 0) continue;
    // RTLD_NOW resolves the module's functions at once, so a missing one shows up here and not
    // halfway through a drawing. RTLD_LOCAL keeps its symbols from serving libraries loaded later.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      const char* why = ::dlerror();
      throw std::runtime_error("cannot write a PDF: the page module " + path + " does not load (" +
                               (why != nullptr ? why : "no reason given") + ")" + html_instead);
    }
    entry =
        reinterpret_cast<tovalin_calendar_pdf_v1_entry>(::dlsym(module, TOVALIN_CALENDAR_PDF_V1));
    if (entry == nullptr) {
      throw std::runtime_error("cannot write a PDF: the page module " + path + " has no " +
                               TOVALIN_CALENDAR_PDF_V1 + " (another version?)" + html_instead);
    }
    return entry;
  }
  std::string looked;
  for (const std::string& path : paths) looked += (looked.empty() ? "" : " or ") + path;
  // Worded to follow "looked for" in the message below, for when pages_module_paths had no folder
  // to start from.
  if (looked.empty()) looked = "it, but the program's own folder is unknown";
  throw std::runtime_error(std::string("cannot write a PDF: the page module ") +
                           TOVALIN_PAGES_MODULE + " is not installed (looked for " + looked + ")" +
                           html_instead);
}

// context is the std::string that calendar_pdf passes as &pdf; the bytes may come in several calls
// and are joined in order.
void append_bytes(void* context, const char* bytes, size_t size) {
  static_cast<std::string*>(context)->append(bytes, size);
}

}  // namespace

std::vector<std::string> pages_module_paths() {
  const std::filesystem::path bin = program_folder();
  if (bin.empty()) return {};
  return {(bin / TOVALIN_PAGES_MODULE).string(),
          (bin / TOVALIN_BIN_TO_MODULES / TOVALIN_PAGES_MODULE).lexically_normal().string()};
}

std::string calendar_pdf(const calendar_pdf_request& request) {
  const tovalin_calendar_pdf_v1_entry entry = load_entry();
  // The struct borrows its pointers from request, which must stay unchanged until entry returns.
  const tovalin_calendar_request_v1 plain{request.where.name.c_str(),
                                          request.where.latitude,
                                          request.where.longitude,
                                          request.zone_name.c_str(),
                                          request.year,
                                          request.months.data(),
                                          static_cast<int>(request.months.size()),
                                          request.start == almanac::week_start::monday ? 1 : 0};
  std::string pdf;
  // Starts as an empty string, so the message below is still terminated if the module fails
  // without writing one.
  char error[512] = "";
  if (entry(&plain, append_bytes, &pdf, error, sizeof error) != 0) {
    throw std::runtime_error(std::string("cannot write the PDF: ") + error);
  }
  return pdf;
}

}  // namespace tovalin::cli
