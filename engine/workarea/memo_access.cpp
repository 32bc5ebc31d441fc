// Memo texts of the current record and the memo streams.

#include "engine/errors/engine_error.h"
#include "engine/workarea/work_area.h"

namespace engine {

void WorkArea::RequireMemo(int n, const char* operation) const {
  // Field checks n for the named operation; a non-memo field, or a table without an open memo
  // file, gives InvalidMemoOperation.
  const FieldDef& f = Field(n, operation);
  if (f.type != 'M' || !memo_.IsOpen()) {
    ThrowEngineError(ErrorNumber::InvalidMemoOperation,
                     path() + " field " + f.name + " [" + operation + "]");
  }
}

std::string WorkArea::ReadMemo(uint32_t block) {
  if (!memo_.IsOpen()) ThrowEngineError(ErrorNumber::InvalidMemoOperation, path() + " [ReadMemo]");
  return FromDisk(memo_.Read(block));
}

std::string WorkArea::MemoText(int n) {
  RequireMemo(n, "GetMemo");
  // The field's integer is the memo block number: 0 means no memo and gives empty text, and
  // anything outside 1 to UINT32_MAX is rejected before the narrowing cast.
  int64_t block = value(n).integer;
  if (block == 0) return {};
  if (block < 0 || block > UINT32_MAX) {
    ThrowEngineError(ErrorNumber::InvalidMemoAddress,
                     "Memo block " + std::to_string(block) + " of record " +
                         std::to_string(recno_) + " in " + path() + " [GetMemo]");
  }
  return ReadMemo(static_cast<uint32_t>(block));
}

uint32_t WorkArea::AddMemo(std::string_view text) {
  CheckWritable("AddMemo");
  if (!memo_.IsOpen()) ThrowEngineError(ErrorNumber::InvalidMemoOperation, path() + " [AddMemo]");
  PrepareMemoAppend();
  return memo_.Add(ToDisk(text));
}

uint32_t WorkArea::RewriteMemoLines(uint32_t block,
                                    const std::vector<std::string>& lines) {
  CheckWritable("RewriteMemo");
  if (!memo_.IsOpen()) {
    ThrowEngineError(ErrorNumber::InvalidMemoOperation, path() + " [RewriteMemo]");
  }
  PrepareMemoAppend();
  std::string text;
  // Lines are joined with CR LF between them and none after the last: {"a", "b"} gives "a\r\nb",
  // and an empty list gives an empty text.
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) text += "\r\n";
    text += lines[i];
  }
  return memo_.Rewrite(block, ToDisk(text));
}

MemoStream& WorkArea::Stream(int descriptor) {
  auto it = streams_.find(descriptor);
  if (it == streams_.end()) {
    ThrowEngineError(ErrorNumber::InvalidParameter,
                     "Invalid blob descriptor " + std::to_string(descriptor) + " [BlobStream]");
  }
  return it->second;
}

int WorkArea::CreateBlobDescriptor(int field, BlobMode mode) {
  RequireMemo(field, "CreateBlobDescriptor");
  std::string text;
  // A read stream takes the whole memo text now; a write stream starts empty and only needs the
  // table to be writable.
  if (mode == BlobMode::Read) {
    text = MemoText(field);
  } else {
    CheckWritable("CreateBlobDescriptor");
  }
  // Numbers come from a counter that only grows, so a destroyed descriptor's number is not handed
  // out again.
  int descriptor = next_stream_++;
  streams_.emplace(descriptor, MemoStream(field, mode, std::move(text)));
  return descriptor;
}

size_t WorkArea::ReadBlobStream(int descriptor, void* out, size_t size) {
  return Stream(descriptor).Read(out, size);
}

size_t WorkArea::WriteBlobStream(int descriptor, const void* in, size_t size) {
  MemoStream& stream = Stream(descriptor);
  if (stream.mode() != BlobMode::Write) {
    ThrowEngineError(ErrorNumber::InvalidOperation, "Blob stream is read-only [WriteBlobStream]");
  }
  return stream.Write(in, size);
}

size_t WorkArea::SeekBlobStream(int descriptor, int64_t offset, SeekOrigin origin) {
  return Stream(descriptor).Seek(offset, origin);
}

void WorkArea::DestroyBlobDescriptor(int descriptor) {
  MemoStream& stream = Stream(descriptor);
  // The stream is moved out first because erasing the map entry destroys the object the reference
  // points to.
  MemoStream done = std::move(stream);
  streams_.erase(descriptor);
  // A read stream leaves the record untouched; only a write stream's data is stored and put into
  // its field.
  if (done.mode() != BlobMode::Write) return;
  // The text goes into a new group at the end of the memo file; nothing
  // written means no memo.
  PrepareMemoAppend();
  FieldValue v;
  v.integer = done.data().empty() ? 0 : memo_.AppendForStream(ToDisk(done.data()));
  PutValue(done.field(), v);
}

}  // namespace engine
