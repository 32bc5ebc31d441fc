/*
 * Turns a KIX code into an SVG barcode and writes it to a file through a temporary in the same
 * folder, renamed over the target when complete. Every check on the code runs before anything
 * touches the disk, and each later failure removes the temporary before throwing data::DataError.
 */
#include "tools/velorin_db/kix_svg_file.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "data/data_error.h"
#include "output/kix_bars.h"
#include "output/kix_svg.h"

namespace velorin_db {

namespace {

namespace fs = std::filesystem;

// write may take fewer bytes than asked, so it loops until all are out; an interrupted call is
// repeated, and any other error or a zero-byte write gives false.
bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

void WriteKixSvgFile(const std::string& kix, const std::string& file) {
  const std::string untouched = " (nothing written to " + file + ")";
  if (kix.empty()) throw data::DataError("the address has no KIX code" + untouched);
  const output::KixBarSequence sequence = output::KixBarsOfText(kix);
  if (sequence.badCharacter) {
    throw data::DataError("the KIX code \"" + kix + "\" holds \"" + *sequence.badCharacter +
           "\", which has no barcode" + untouched);
  }
  const std::string svg = output::KixBarcodeSvg(kix, sequence.bars);

  // A temporary file beside the target, renamed over it once complete, so a
  // full disk never leaves half a drawing in place of an earlier one.
  const fs::path target(file);
  // A bare file name has no parent path; "." keeps the temporary in the current folder, beside the
  // target, so the rename stays in one folder.
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) throw data::DataError("cannot write " + file + ": " + std::strerror(errno));
  const bool written = WriteAll(fd, svg);
  // Saved before close, which may change errno; the message uses close's error when the write
  // itself went through, else the write's.
  const int writeError = errno;
  if (::close(fd) != 0 || !written) {
    ::unlink(temporary.c_str());
    throw data::DataError("cannot write " + file + ": " + std::strerror(written ? errno : writeError));
  }
  // mkstemp makes the file private; a drawing is an ordinary file.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::chmod(temporary.c_str(), 0666 & ~mask);
  std::error_code ec;
  fs::rename(temporary, target, ec);
  if (ec) {
    ::unlink(temporary.c_str());
    throw data::DataError("cannot write " + file + ": " + ec.message());
  }
}

}  // namespace velorin_db
