// TTzBlobStream: a stream over one memo field of a table component's active
// record (TTzFileDataSet::CreateBlobStream).
//
// The bytes are the engine's text (Windows-1252); the component converts to
// and from the OEM code page. Read mode holds the memo's text as it was when
// the stream was made. Write mode collects what is written; closing the
// stream (Close or the destructor) stores it as a new memo and puts its block
// number into the field, which then holds the new text; a stream into which
// nothing was written stores no memo (block number 0).

#ifndef VELORIN_ENGINE_COMPONENT_TZ_BLOB_STREAM_H_
#define VELORIN_ENGINE_COMPONENT_TZ_BLOB_STREAM_H_

#include <cstddef>
#include <cstdint>
#include <string>

class TField;

enum TBlobStreamMode : int {
  bmRead,
  bmWrite,
};

enum TTzSeekOrigin : int {
  soBeginning,
  soCurrent,
  soEnd,
};

class TTzBlobStream {
 public:
  // Read mode over `text`, or write mode storing into `field` on Close.
  TTzBlobStream(TField& field, TBlobStreamMode mode, std::string text = {});
  // Closes; an error of storing the memo is not reported from here (call
  // Close to see it).
  ~TTzBlobStream();

  TTzBlobStream(const TTzBlobStream&) = delete;
  TTzBlobStream& operator=(const TTzBlobStream&) = delete;

  TBlobStreamMode Mode() const { return mode_; }
  std::size_t Size() const { return data_.size(); }
  std::size_t Position() const { return position_; }

  // Up to `count` bytes from the position; returns how many.
  std::size_t Read(void* buffer, std::size_t count);
  // Writes at the position, growing the text (write mode only; read mode
  // writes nothing and returns 0).
  std::size_t Write(const void* buffer, std::size_t count);
  // The new position, kept between 0 and Size().
  std::size_t Seek(std::int64_t offset, TTzSeekOrigin origin);
  // The whole text.
  const std::string& Text() const { return data_; }

  // Write mode: stores the text into the field (raising what storing
  // raises). Later calls do nothing.
  void Close();

 private:
  TField& field_;
  TBlobStreamMode mode_;
  std::string data_;
  std::size_t position_ = 0;
  bool written_ = false;
  bool closed_ = false;
};

#endif  // VELORIN_ENGINE_COMPONENT_TZ_BLOB_STREAM_H_
