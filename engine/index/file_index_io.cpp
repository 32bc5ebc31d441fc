/*
 * Forwards each IndexIo call to the platform file and turns a non-zero error code into an engine
 * error that carries it. ReadAt returns the number of bytes read, which can fall short near the
 * end of the file; callers compare it with the size they asked for.
 */
#include "engine/index/file_index_io.h"

#include "engine/errors/engine_error.h"

namespace engine {

std::size_t FileIndexIo::ReadAt(std::uint64_t offset,
                                std::span<std::uint8_t> out) {
  std::size_t done = 0;
  int error = file_.ReadAt(offset, out.data(), out.size(), &done);
  if (error != 0) {
    ThrowEngineError(error, "Error reading index file " + file_.path());
  }
  return done;
}

void FileIndexIo::WriteAt(std::uint64_t offset,
                          std::span<const std::uint8_t> data) {
  int error = file_.WriteAt(offset, data.data(), data.size());
  if (error != 0) {
    ThrowEngineError(error, "Error writing index file " + file_.path());
  }
}

std::uint64_t FileIndexIo::Size() {
  std::uint64_t size = 0;
  int error = file_.Size(&size);
  if (error != 0) {
    ThrowEngineError(error, "Error reading index file " + file_.path());
  }
  return size;
}

void FileIndexIo::Truncate(std::uint64_t size) {
  int error = file_.Truncate(size);
  if (error != 0) {
    ThrowEngineError(error, "Error writing index file " + file_.path());
  }
}

void FileIndexIo::Flush() {
  int error = file_.Flush();
  if (error != 0) ThrowEngineError(error, "Unable to flush file [FlushFile]");
}

}  // namespace engine
