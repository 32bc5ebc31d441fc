// The table engine: 33 work areas, the current one, and the settings that
// apply to all of them.
//
// An Engine is an ordinary object (the program makes one); nothing of it is
// global. Operations carry the names the engine's messages use and act on
// the current work area; each one that fails throws EngineError after
// recording it in errors() (see engine/errors/error_state.h for what the
// automatic error reporting switch means here). An operation on an empty
// area is error 215 "No database in use [op]  WorkArea = n".

#ifndef VELORIN_ENGINE_ENGINE_H_
#define VELORIN_ENGINE_ENGINE_H_

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dbf/date_picture.h"
#include "engine/dbf/field_def.h"
#include "engine/dbf/memo_stream.h"
#include "engine/errors/engine_error.h"
#include "engine/errors/error_state.h"
#include "engine/lock/semaphore_session.h"
#include "engine/lock/sharing_protocol.h"
#include "engine/workarea/area_context.h"
#include "engine/workarea/engine_settings.h"
#include "engine/workarea/work_area.h"
#include "platform/local_date.h"

namespace engine {

// The engine is the context of its work areas (area_context.h): that is all
// the layers below it see of it.
class Engine final : public AreaContext {
 public:
  // The date picture comes from platform::ShortDateFormat().
  Engine();
  // Closes every table.
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  EngineSettings& settings() { return settings_; }
  // Switches FlushOnWrite; switching it on writes what every area has
  // gathered (WorkArea::WriteGatheredAppends) and throws the first failure.
  void SetFlushOnWrite(bool on);
  // Writes what every area has gathered; the first failure is thrown after
  // all areas were tried.
  void WriteGatheredAppends();
  const EngineSettings& settings() const override { return settings_; }
  ErrorState& errors() override { return errors_; }
  DatePicture& date_picture() { return date_picture_; }
  const DatePicture& date_picture() const override { return date_picture_; }
  // Sets the picture from a short date format ("dd-MM-yyyy", "M/d/yy").
  void SetShortDateFormat(std::string_view format);
  // Today's date for header updates.
  platform::LocalDate Today() const override;
  TableSharing& sharing() override { return sharing_; }

  // ---- Work areas.
  // Makes area n (1 to 33) current; 0 takes the lowest free area. Errors 220.
  void Select(int n);
  int CurrentAreaNumber() const { return current_; }
  WorkArea& CurrentArea() { return *areas_[current_ - 1]; }
  WorkArea& Area(int n) override { return *areas_[n - 1]; }
  // The open area with this alias (case ignored), or nullptr.
  WorkArea* FindArea(std::string_view alias) override;
  // The current area, which must be open (else error 215 naming `operation`).
  WorkArea& Used(const char* operation);

  // Opens a table in the current area: "path [EXCLUSIVE] [ALIAS name]";
  // an empty text closes the current area. `read_only` asks for read-only
  // access. Closes a table already open in the area first. The command as
  // a user types it; a program that has a path uses OpenTable, so that no
  // word of the path is taken for an option.
  void USE(std::string_view text, bool read_only = false);
  // Opens the table at `path` (".DBF" added when it has no extension) in
  // the current area with `options`, closing a table already open there;
  // errors are USE's. The alias is taken without surrounding blanks, in
  // capitals and cut to its greatest length, as USE takes it.
  void OpenTable(const std::string& path, const OpenOptions& options);
  // Closes areas 1 to 33 in turn; errors are recorded, not thrown.
  void CloseAll();

  // Creates an empty table (and memo file); returns the table's path.
  std::string CreateDBF(const std::string& path,
                        const std::vector<FieldRequest>& fields);

  // ---- Operations on the current area.
  void GetDbfRecord(uint32_t recno);
  void PutDbfRecord(uint32_t recno);
  void AppendRec();
  void ReplaceRec();
  void ClearRecord();
  void DeleteRec();
  void RecallRec();
  uint32_t RecCount();
  uint32_t RecNo();
  void GoTop();
  void GoBottom();
  void GO(uint32_t recno);
  void SKIP(int64_t count = 1);
  bool dEOF();
  bool dBOF();
  bool Deleted();
  int FieldCount();
  char FieldType(int n);
  int FieldLen(int n);
  int FieldDec(int n);
  std::string Field(int n);
  int FieldNo(std::string_view name);
  void SetIgnoreDel(bool on);

  // Field access by number or name, Windows-1252 text.
  std::string GetField(int n);
  std::string GetField(std::string_view name);
  void PutField(int n, std::string_view text);
  void PutField(std::string_view name, std::string_view text);

  // Memo access.
  std::string GetMemo(int field);
  uint32_t AddMemo(std::string_view text);
  std::string ReadMemo(uint32_t block);
  uint32_t RewriteMemoLines(uint32_t block,
                            const std::vector<std::string>& lines);
  int CreateBlobDescriptor(int field, BlobMode mode);
  size_t ReadBlobStream(int descriptor, void* out, size_t size);
  size_t WriteBlobStream(int descriptor, const void* in, size_t size);
  size_t SeekBlobStream(int descriptor, int64_t offset, SeekOrigin origin);
  void DestroyBlobDescriptor(int descriptor);

 private:
  int FieldNumberByName(WorkArea& area, std::string_view name,
                        const char* operation);
  // OpenTable without the error recording of an operation.
  void OpenInCurrentArea(const std::string& path, OpenOptions options);

  EngineSettings settings_;
  ErrorState errors_;
  DatePicture date_picture_;
  SharingProtocol sharing_;
  std::array<std::unique_ptr<WorkArea>, kAreaCount> areas_;
  int current_ = 1;
};

// The semaphore actions on the engine's current table (error 215 when it
// has none); engine/lock/semaphore.h has them for any work area.
void HandleSemafore(Engine& engine, SemaphoreAction action);
void SetReadSemaphoreProc(Engine& engine, bool on);
void SetLockSemaphoreProc(Engine& engine, bool on);

}  // namespace engine

#endif  // VELORIN_ENGINE_ENGINE_H_
