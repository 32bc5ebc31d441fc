// What the fuzz targets of the table engine do with one input each. The
// same functions replay saved inputs in the damage tests, so a crash found
// by the fuzzer stays a test case. Each one must end in values or engine
// errors; anything else (a crash, a sanitizer report, a hang) is a fault.

#ifndef VELORIN_FUZZ_HARNESS_ENGINE_INPUTS_H_
#define VELORIN_FUZZ_HARNESS_ENGINE_INPUTS_H_

#include <cstddef>
#include <cstdint>

namespace fuzz {

// The input is a table file; it is opened with the reference memo file and
// walked: every record, every field decoded, skips both ways.
void RunTableFile(const uint8_t* data, size_t size);

// The first 8 bytes are two memo block numbers put into the reference
// table's first two records (the top two bits of the second one pick the
// memo layout); the rest is the memo file. Every memo is read whole and
// through a blob stream.
void RunMemoFile(const uint8_t* data, size_t size);

// The input is the reference table's production index: opened, checked,
// every tag walked both ways and sought.
void RunIndexFile(const uint8_t* data, size_t size);

// The input is an expression, compiled over the reference table (alias
// PEOPLE, a second one open as OTHER) and evaluated on every record.
void RunExpression(const uint8_t* data, size_t size);

// The first byte picks the order (record number or a tag) and whether
// deleted records are hidden; the rest is a while-condition set on the
// reference table, then counted and moved through.
void RunWhileScope(const uint8_t* data, size_t size);

// The first byte is the length (0 to 15) of the semaphore file's content,
// which follows; each byte after it is one step of a shared opener (the
// semaphore actions, the brackets, reads through the index).
void RunSemaphoreFile(const uint8_t* data, size_t size);

}  // namespace fuzz

#endif  // VELORIN_FUZZ_HARNESS_ENGINE_INPUTS_H_
