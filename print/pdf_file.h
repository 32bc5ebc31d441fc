// Labels and envelopes written to a PDF file, for programs that have no
// window (velorin-db): Qt's drawing runs on the offscreen platform, and the
// file is written whole or not at all. No Qt in this header.

#ifndef VELORIN_PRINT_PDF_FILE_H_
#define VELORIN_PRINT_PDF_FILE_H_

#include <string>

#include "print/print_block.h"
#include "print/print_job.h"
#include "print/print_style.h"
#include "settings/print_formats.h"

namespace print {

// Makes the application object Qt's fonts need, once per process, on the
// offscreen platform unless QT_QPA_PLATFORM names another.
void EnsureGuiApplication();

// The run of labels written to `path` (through a temporary file beside it,
// renamed over it at the end). Empty text when written; else why not, and
// nothing changed at `path`. A run without addresses writes nothing and
// says "no addresses". `report` receives what was printed.
std::string WriteLabelsPdf(const std::string& path, const SheetFormat& sheet,
                           const LabelRun& run, const BlockSource& source,
                           const PrintStyle& style, LabelReport* report);

// The envelope written to `path` the same way. An address that does not
// fit is an error: nothing is written.
std::string WriteEnvelopePdf(const std::string& path, const EnvelopeFormat& envelope,
                             const PrintBlock& block, const std::string& senderLine,
                             const PrintStyle& style, EnvelopeResult* result);

}  // namespace print

#endif  // VELORIN_PRINT_PDF_FILE_H_
