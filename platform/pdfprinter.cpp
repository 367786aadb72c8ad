// PDF pages through libharu: Courier, one text line per printer line,
// the font made smaller for a job whose longest line would not fit the
// page width.
#include "platform/pdfprinter.h"

#include <hpdf.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/dosname.h"
#include "platform/errors.h"
#include "platform/keydecoder.h"
#include "platform/replacefile.h"

namespace plat {

namespace {

constexpr const char* kPrefix = "pdf:";
// Must stay the length of kPrefix: both the prefix test and the cutting off of the file name rely
// on it.
constexpr size_t kPrefixLength = 4;
constexpr float kPageWidth = 612, kPageHeight = 792;  // US letter, points
constexpr float kMargin = 36;
// The 720 points between the margins, shared equally among the lines of a full page.
constexpr float kLeading = (kPageHeight - 2 * kMargin) / kPdfLinesPerPage;
constexpr float kMaxFontSize = 10;
constexpr float kCourierWidth = 0.6f;  // advance of one character per point of size

// CP437 as the font's WinAnsi encoding can show it: Latin-1 letters as
// they are, line and block graphics as the nearest ASCII, anything else "?".
char WinAnsiOf(unsigned char code) {
  if (code >= 32 && code < 127) return static_cast<char>(code);
  if (code < 32 || code == 127) return ' ';
  const char32_t u = Cp437ToUnicode(code);
  if (u == 0xA0) return ' ';  // the blank of phone-number templates
  // WinAnsi has these letters at their Unicode values, so the code point is the byte.
  if (u > 0xA0 && u <= 0xFF) return static_cast<char>(u);
  if (u >= 0x2500 && u <= 0x257F) {
    if (u == 0x2500 || u == 0x2501 || u == 0x2550) return '-';
    if (u == 0x2502 || u == 0x2503 || u == 0x2551) return '|';
    return '+';
  }
  if (u >= 0x2580 && u <= 0x259F) return '#';
  return '?';
}

// Gives one byte for each byte, so the line lengths Render measures on the CP437 text still hold.
std::string WinAnsiText(const std::string& cp437) {
  std::string out;
  for (unsigned char c : cp437) out += WinAnsiOf(c);
  return out;
}

struct DocDeleter {
  void operator()(HPDF_Doc d) const { HPDF_Free(d); }
};

// libharu calls this on an error; a later error overwrites an earlier one. The pointer leads to a
// local of Render, declared before the document so that it outlives it.
void NoteError(HPDF_STATUS error, HPDF_STATUS detail, void* failed) {
  (void)detail;
  *static_cast<HPDF_STATUS*>(failed) = error;
}

std::string Render(const std::vector<PdfPage>& pages) {
  HPDF_STATUS failed = 0;
  std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, DocDeleter> doc(HPDF_New(NoteError, &failed));
  if (!doc) throw RuntimeError(kDeviceFault, "PDF library");
  HPDF_SetCompressionMode(doc.get(), HPDF_COMP_ALL);
  HPDF_Font font = HPDF_GetFont(doc.get(), "Courier", "WinAnsiEncoding");
  // Starting at 1 keeps the division below from dividing by zero when the job has no text.
  size_t widest = 1;
  for (const PdfPage& p : pages)
    for (const std::string& line : p) widest = std::max(widest, line.size());
  // One size serves the whole job: 90 columns give 540 / (0.6 * 90) = 10 points, the maximum, and
  // 132 columns give about 6.8.
  const float size = std::min(
      kMaxFontSize, (kPageWidth - 2 * kMargin) / (kCourierWidth * static_cast<float>(widest)));
  for (const PdfPage& p : pages) {
    HPDF_Page page = HPDF_AddPage(doc.get());
    HPDF_Page_SetWidth(page, kPageWidth);
    HPDF_Page_SetHeight(page, kPageHeight);
    HPDF_Page_BeginText(page);
    HPDF_Page_SetFontAndSize(page, font, size);
    // The first baseline lies one line below the top margin, so the last line of a full page lands
    // on the bottom margin, at 36.
    float y = kPageHeight - kMargin - kLeading;
    for (const std::string& line : p) {
      HPDF_Page_TextOut(page, kMargin, y, WinAnsiText(line).c_str());
      y -= kLeading;
    }
    HPDF_Page_EndText(page);
  }
  // The results of the drawing calls are not looked at one by one; their errors arrive through
  // NoteError, so `failed` is tested along with the save.
  if (HPDF_SaveToStream(doc.get()) != HPDF_OK || failed)
    throw RuntimeError(kDeviceFault, "PDF library error " + std::to_string(failed));
  std::string bytes(HPDF_GetStreamSize(doc.get()), '\0');
  HPDF_UINT32 n = static_cast<HPDF_UINT32>(bytes.size());
  HPDF_ResetStream(doc.get());
  // n goes in as the room in the buffer and comes back as the bytes read; a status other than OK
  // is accepted when the full count arrived.
  if (HPDF_ReadFromStream(doc.get(), reinterpret_cast<HPDF_BYTE*>(bytes.data()), &n) != HPDF_OK &&
      n != bytes.size())
    throw RuntimeError(kDeviceFault, "PDF library stream");
  bytes.resize(n);
  return bytes;
}

// NAME.PDF, else NAME-2.PDF, NAME-3.PDF, ...: the first that is free.
std::string FreeFileFor(const std::string& hostPath) {
  namespace fs = std::filesystem;
  const fs::path p(hostPath);
  if (!fs::exists(p)) return hostPath;
  for (int n = 2;; ++n) {
    fs::path next =
        p.parent_path() / (p.stem().string() + "-" + std::to_string(n) + p.extension().string());
    if (!fs::exists(next)) return next.string();
  }
}

}  // namespace

// Case does not matter, so "PDF:x" matches as well; the bare prefix with no name after it also
// passes.
bool IsPdfDestination(const std::string& destination) {
  if (destination.size() < kPrefixLength) return false;
  for (size_t i = 0; i < kPrefixLength; ++i)
    if (std::tolower(static_cast<unsigned char>(destination[i])) != kPrefix[i]) return false;
  return true;
}

std::vector<PdfPage> PdfPages(const std::string& job) {
  // Begins with one page so that pages.back() is valid throughout; an empty job therefore yields a
  // single empty page.
  std::vector<PdfPage> pages(1);
  std::string line;
  auto endLine = [&] {
    // A new page is opened only when a further line arrives, so a job that exactly fills a page
    // gets no blank one after it.
    if (pages.back().size() == kPdfLinesPerPage) pages.emplace_back();
    pages.back().push_back(line);
    line.clear();
  };
  for (size_t i = 0; i < job.size(); ++i) {
    const char c = job[i];
    // Only a CR directly before a LF is dropped; any other stays in the line as a character.
    if (c == '\r' && i + 1 < job.size() && job[i + 1] == '\n') continue;
    if (c == '\n') {
      endLine();
    } else if (c == '\f') {
      // A form feed on a line of its own ends only the page, not a line.
      if (!line.empty()) endLine();
      pages.emplace_back();
      // The line end after a form feed is swallowed, or the new page would start with a blank
      // line: "A\f\r\nB" gives the pages A and B.
      if (job.compare(i + 1, 2, "\r\n") == 0) {
        i += 2;
      } else if (i + 1 < job.size() && job[i + 1] == '\n') {
        i += 1;
      }
    } else {
      line += c;
    }
  }
  if (!line.empty()) endLine();
  // A form feed at the end of the job leaves an empty page, which is dropped; just one goes, so
  // "A\f\f" still keeps a blank second page.
  if (pages.size() > 1 && pages.back().empty()) pages.pop_back();
  return pages;
}

std::string WritePdfJob(const std::string& destination, const std::string& job) {
  // substr throws when its start is past the end, so the start is held to the length of the
  // string.
  const std::string name = destination.substr(std::min(destination.size(), kPrefixLength));
  std::string host;
  try {
    host = HostPath(name);
  } catch (const RuntimeError&) {
    throw RuntimeError(kDeviceFault, "bad printer file " + destination);
  }
  const std::string target = FreeFileFor(host);
  // The whole document is built in memory before the target is written, so an error in rendering
  // leaves no file behind.
  const std::string bytes = Render(PdfPages(job));
  if (int err = ReplaceFile(target, [&](int fd) { return WriteAll(fd, bytes); }); err != 0)
    throw RuntimeError(IsDiskFull(err) ? kOutOfPaper : kDeviceFault, "writing " + target);
  return target;
}

}  // namespace plat
