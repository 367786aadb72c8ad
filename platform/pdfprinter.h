// Print jobs as PDF files, for installations without a line printer:
// RUX_PRINTER=pdf:NAME.PDF makes every job a PDF of its own, in a
// monospaced font, 66 lines a page, each form feed starting a new page.
// The first job is NAME.PDF; while that exists the next are NAME-2.PDF,
// NAME-3.PDF and so on, so no printout replaces an earlier one.
#pragma once

#include <string>
#include <vector>

namespace plat {

constexpr int kPdfLinesPerPage = 66;

// "pdf:" followed by a file name (the prefix in any case).
bool IsPdfDestination(const std::string& destination);

// The pages of a job as the line printer would lay them out: lines end
// with CR LF (or LF); a form feed ends the page, text after it starts the
// next; a page holds 66 lines.  Bytes stay CP437.
using PdfPage = std::vector<std::string>;
std::vector<PdfPage> PdfPages(const std::string& job);

// Writes the job as a new PDF file for the destination and returns its
// host path.  A name that cannot be used or a file that cannot be written
// is the printer's run-time error (25, or 27 for a full disk).
std::string WritePdfJob(const std::string& destination, const std::string& job);

}  // namespace plat
