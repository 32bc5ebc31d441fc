// Engine error texts, the full message and the error state.

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/errors/engine_error.h"
#include "engine/errors/error_state.h"

namespace {

// Checks the engine's error texts and error bookkeeping. ErrorText maps a number to a fixed
// message; several numbers share one entry, and any unlisted number, including 0 and negatives,
// gives "Undefined error". EngineError and FullErrorMessage build "Error # n (text)", a CRLF, then
// the detail. ErrorState keeps the last recorded error until it is taken or cleared, and
// ScopedErrorReporting turns reporting off only for its scope. The engine test shows a failing
// call records its error before throwing, even with reporting off.
TEST(ErrorText, TableEntries) {
  struct Case { int number; const char* text; };
  const Case cases[] = {
      {1, "Invalid DOS function code"},
      {2, "File not found"},
      {14, "Unknown unit"},
      {20, "Unknown unit"},
      {19, "Disk write-protected"},
      {150, "Disk write-protected"},
      {32, "File sharing violation"},
      {162, "File sharing violation"},
      {33, "File lock violation"},
      {60, "Remote adapter incompatible"},
      {101, "Disk write error (probable cause: Disk Full)."},
      {161, "Device read fault"},
      {209, "Overlay file read error"},
      {210, "Not a dBASE data file"},
      {215, "No database in use"},
      {227, "Insufficient disk space "},
      {228, "Unbalanced Push/Pop operation "},
      {254, "Quillon internal error"},
      {266, "Invalid size"},
      {1003, "Invalid memo address"},
      {1019, "Invalid memo operation: database not open or no memo field in database"},
      {1103, "Invalid Operation "},
      {1200, "Record not locked"},
      {1202, "Semaphore file error. Possible solutions: log into network or load SHARE.EXE "
             "before running Windows"},
      {1203, "Network Error"},
      {1250, "Network Error"},
      {1299, "Network Error"},
      {1300, "File format not supported"},
      // Numbers without an entry.
      {0, "Undefined error"},
      {7, "Undefined error"},
      {37, "Undefined error"},
      {112, "Undefined error"},
      {232, "Undefined error"},
      {1201 + 100, "Undefined error"},
      {-5, "Undefined error"},
  };
  // STREQ compares the text, not the pointer.
  for (const auto& c : cases) EXPECT_STREQ(engine::ErrorText(c.number), c.text) << c.number;
}

TEST(EngineError, FullMessage) {
  engine::EngineError e(32, "Failure to open x.dbf [USE/OpenDbf]");
  EXPECT_EQ(e.number(), 32);
  EXPECT_EQ(e.detail(), "Failure to open x.dbf [USE/OpenDbf]");
  EXPECT_EQ(e.message(),
            "Error # 32 (File sharing violation)\r\nFailure to open x.dbf [USE/OpenDbf]");
  EXPECT_STREQ(e.what(), e.message().c_str());
  // An empty detail still leaves the CRLF at the end.
  EXPECT_EQ(engine::FullErrorMessage(9999, ""), "Error # 9999 (Undefined error)\r\n");
}

TEST(ErrorState, KeptUntilReadAndReportingSwitch) {
  engine::ErrorState state;
  EXPECT_TRUE(state.reporting());
  EXPECT_FALSE(state.TakeLastError().has_value());
  state.Record(engine::EngineError(212, "first"));
  // Only the last error is kept: 1018 replaces 212.
  state.Record(1018, "second");
  EXPECT_EQ(state.LastErrorNumber(), 1018);
  EXPECT_EQ(state.LastErrorDetail(), "second");
  EXPECT_EQ(state.LastErrorNumber(), 1018);  // reading the number keeps it
  auto taken = state.TakeLastError();
  ASSERT_TRUE(taken.has_value());
  // TakeLastError hands the error over and clears it, so HasError is false afterwards.
  EXPECT_EQ(taken->message(), "Error # 1018 (Cannot unlock memo file)\r\nsecond");
  EXPECT_FALSE(state.HasError());
  {
    engine::ScopedErrorReporting off(state, false);
    EXPECT_FALSE(state.reporting());
  }
  // Leaving the scope restores the earlier setting.
  EXPECT_TRUE(state.reporting());
}

TEST(ErrorState, EngineRecordsEveryFailureBeforeThrowing) {
  engine::Engine eng;
  eng.errors().set_reporting(false);  // the error is thrown all the same
  try {
    eng.RecCount();
    FAIL();
  } catch (const engine::EngineError& e) {
    // The detail names the failing call and the current work area.
    EXPECT_EQ(e.detail(), "No database in use [RecCount]  WorkArea = 1");
  }
  EXPECT_EQ(eng.errors().LastErrorNumber(), 215);
  // A later success leaves the record alone until it is read.
  eng.Select(2);
  // Select(2) succeeds, yet 215 stays until it is cleared or taken.
  EXPECT_EQ(eng.errors().LastErrorNumber(), 215);
  eng.errors().Clear();
  EXPECT_FALSE(eng.errors().HasError());
}

}  // namespace
