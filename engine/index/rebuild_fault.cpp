/*
 * In fault builds, wraps index I/O so the process kills itself at the Nth write; the environment
 * variable is read at each call. Without the macro, every hook passes io through unchanged and
 * RebuildFaultBeforeRename does nothing.
 */
#include "engine/index/rebuild_fault.h"

#ifdef VELORIN_FAULT_HOOKS
#include <csignal>
#include <cstdlib>
#include <string>
#endif

namespace engine {

#ifdef VELORIN_FAULT_HOOKS
namespace {

std::string Chosen() {
  const char* value = std::getenv("VELORIN_FAULT_REBUILD");
  return value != nullptr ? value : "";
}

[[noreturn]] void Die() {
  // SIGKILL cannot be caught, so no destructor or flush runs; abort covers a raise that returns.
  std::raise(SIGKILL);
  std::abort();
}

class KillingIndexIo : public IndexIo {
 public:
  KillingIndexIo(std::unique_ptr<IndexIo> io, long fatal_write)
      : io_(std::move(io)), fatal_write_(fatal_write) {}
  std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) override {
    return io_->ReadAt(offset, out);
  }
  void WriteAt(std::uint64_t offset, std::span<const std::uint8_t> data) override {
    // The count rises before the write, so the Nth write never reaches the file. Each wrapper
    // counts its own writes.
    if (++writes_ == fatal_write_) Die();
    io_->WriteAt(offset, data);
  }
  std::uint64_t Size() override { return io_->Size(); }
  void Truncate(std::uint64_t size) override { io_->Truncate(size); }
  void Flush() override { io_->Flush(); }

 private:
  std::unique_ptr<IndexIo> io_;
  long fatal_write_;
  long writes_ = 0;
};

// `io`, wrapped when the chosen moment is `prefix` followed by a number.
std::unique_ptr<IndexIo> KillAtWrite(std::unique_ptr<IndexIo> io, const std::string& prefix) {
  const std::string chosen = Chosen();
  // rfind at position 0 is a prefix test.
  if (chosen.rfind(prefix, 0) != 0) return io;
  // "write:3" gives 3. A suffix that is not a number gives 0, which the count, starting at 1,
  // never equals.
  return std::make_unique<KillingIndexIo>(std::move(io), std::atol(chosen.c_str() + prefix.size()));
}

}  // namespace

std::unique_ptr<IndexIo> WithRebuildFault(std::unique_ptr<IndexIo> io) {
  return KillAtWrite(std::move(io), "write:");
}

std::unique_ptr<IndexIo> WithOpenIndexFault(std::unique_ptr<IndexIo> io) {
  return KillAtWrite(std::move(io), "open:");
}

void RebuildFaultBeforeRename() {
  if (Chosen() == "rename") Die();
}

#else

std::unique_ptr<IndexIo> WithRebuildFault(std::unique_ptr<IndexIo> io) { return io; }
std::unique_ptr<IndexIo> WithOpenIndexFault(std::unique_ptr<IndexIo> io) { return io; }
void RebuildFaultBeforeRename() {}

#endif

}  // namespace engine
