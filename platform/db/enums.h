// The enumerations shared by data sets, fields, data sources and data links.
//
// They are plain enumerations with prefixed names (dsBrowse, ftString, ...),
// so that code reads as the rest of the system names these values.

#ifndef VELORIN_PLATFORM_DB_ENUMS_H_
#define VELORIN_PLATFORM_DB_ENUMS_H_

// What a data set is doing. dsCalcFields is held only while OnCalcFields runs
// for one record buffer; nobody outside sees it in an event.
enum TDataSetState : int {
  dsInactive,
  dsBrowse,
  dsEdit,
  dsInsert,
  dsCalcFields,
};

enum TFieldType : int {
  ftUnknown,
  ftString,
  ftInteger,
  ftFloat,
  ftDate,
  ftBoolean,
  ftMemo,
};

// Data fields come from the record buffer; calculated ones are filled by
// OnCalcFields and kept by the data set beside each buffer.
enum TFieldKind : int {
  fkData,
  fkCalculated,
};

enum TAlignment : int {
  taLeftJustify,
  taRightJustify,
  taCenter,
};

// Which record a derived data set's GetRecord is asked for, relative to its
// cursor.
enum TGetMode : int {
  gmCurrent,
  gmNext,
  gmPrior,
};

// The answer of GetRecord: a record was read, or the cursor met the
// beginning or end of the data, or it failed (only when not asked to raise).
enum TGetResult : int {
  grOK,
  grBOF,
  grEOF,
  grError,
};

// What a record buffer holds: a record read from the cursor, or a new record
// of Insert (bfInserted) or Append (bfEOF). bfBOF is kept for derived data
// sets that mark a buffer before the first record.
enum TBookmarkFlag : int {
  bfCurrent,
  bfBOF,
  bfEOF,
  bfInserted,
};

// What a data set tells its data sources, and they their data links.
enum TDataEvent : int {
  deFieldChange,       // a field of the active record was set (field given)
  deRecordChange,      // the active record's contents changed
  deDataSetChange,     // the buffered records were read anew
  deDataSetScroll,     // the current record moved within or with the window
  deLayoutChange,      // field order, visibility or captions changed
  deUpdateRecord,      // controls must write pending edits into the fields
  deUpdateState,       // the state changed (opened, closed, edit, insert)
  deCheckBrowseMode,   // the data set is about to leave edit or insert
};

// Options of Resync, combined with |.
enum TResyncFlag : unsigned {
  rmExact = 1,    // the record under the cursor must exist, else an error
  rmCenter = 2,   // put the current record in the middle of the window
};
using TResyncMode = unsigned;

// Options of Locate and Lookup, combined with |.
enum TLocateFlag : unsigned {
  loCaseInsensitive = 1,
  loPartialKey = 2,
};
using TLocateOptions = unsigned;

#endif  // VELORIN_PLATFORM_DB_ENUMS_H_
