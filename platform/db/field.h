// TField: one column of a data set, and its value in the active record.
//
// A data set makes its fields when it opens, from its field definitions, and
// destroys them when it closes: a TField pointer is valid while its data set
// stays open. The list order of the fields (Index) is the column order of
// grids; FieldNo is the field's place in the record and never changes.
//
// Reading a value reads the data set's active record (or, while OnCalcFields
// runs, the record being calculated). Setting a value needs edit or insert
// state, stores the value through the data set at once and sends a
// field-change event.
//
// Each field type is a class of its own (typed_fields.h); a derived data set
// can make its own field classes by overriding TDataSet::CreateField.

#ifndef VELORIN_PLATFORM_DB_FIELD_H_
#define VELORIN_PLATFORM_DB_FIELD_H_

#include <cstdint>
#include <string>

#include "platform/db/enums.h"
#include "platform/db/field_value.h"

class TDataSet;

class TField {
 public:
  TField(std::string fieldName, TFieldType dataType, int size);
  virtual ~TField();

  TField(const TField&) = delete;
  TField& operator=(const TField&) = delete;

  // The data set the field belongs to; nullptr for a field not (yet) added.
  TDataSet* DataSet() const { return dataSet_; }

  const std::string& FieldName() const { return fieldName_; }
  TFieldType DataType() const { return dataType_; }
  TFieldKind FieldKind() const { return fieldKind_; }
  // Width of the stored value (characters of a string field; digits of a
  // numeric field; 0 when the type has no width).
  int Size() const { return size_; }
  // 1-based place of a data field in the record; 0 for a calculated field.
  int FieldNo() const { return fieldNo_; }

  // Place in the data set's field list (the column order); setting it moves
  // the field there, shifting the others, and sends a layout change.
  int Index() const { return index_; }
  void SetIndex(int index);

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // The column title; the field name until one is set.
  std::string DisplayLabel() const;
  void SetDisplayLabel(const std::string& label);
  // Column width in characters; the type's default until one is set.
  int DisplayWidth() const;
  void SetDisplayWidth(int width);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  bool Required() const { return required_; }
  void SetRequired(bool required) { required_ = required; }

  // The value in the active record; null when there is no record.
  TFieldValue Value() const;
  bool IsNull() const;
  // The value as stored, in text (empty for null).
  std::string AsString() const;
  // The value as a grid shows it.
  std::string DisplayText() const;
  // Conversions; null reads as 0, false or day 0. A value that cannot be
  // converted raises EDatabaseError.
  std::int32_t AsInteger() const;
  double AsFloat() const;
  bool AsBoolean() const;
  TDateTime AsDateTime() const;

  // Store a value into the active record (edit or insert state; in
  // OnCalcFields only calculated fields). The value is converted to the
  // field's kind first; what cannot be converted raises EDatabaseError and
  // stores nothing.
  void SetValue(const TFieldValue& value);
  void SetAsString(const std::string& text) { SetValue(TFieldValue(text)); }
  void SetAsInteger(std::int32_t value) { SetValue(TFieldValue(value)); }
  void SetAsFloat(double value) { SetValue(TFieldValue(value)); }
  void SetAsBoolean(bool value) { SetValue(TFieldValue(value)); }
  void SetAsDateTime(TDateTime value) { SetValue(TFieldValue(value)); }
  void Clear() { SetValue(TFieldValue()); }

  // The text of `value`, which is null or of this field's kind: the stored
  // form (display false) or the form a grid shows (display true).
  virtual std::string FormatValue(const TFieldValue& value,
                                  bool display) const;
  // `value` as this field's kind; text is parsed. Raises EDatabaseError when
  // it cannot be converted or does not fit.
  virtual TFieldValue Coerce(const TFieldValue& value) const = 0;

 protected:
  virtual int DefaultDisplayWidth() const;
  // Raises "'<text>' is not a valid <what> value for field '<name>'".
  [[noreturn]] void InvalidValue(const std::string& text,
                                 const char* what) const;

 private:
  friend class TDataSet;

  void LayoutChanged();

  TDataSet* dataSet_ = nullptr;
  std::string fieldName_;
  TFieldType dataType_;
  TFieldKind fieldKind_ = fkData;
  int size_;
  int fieldNo_ = 0;
  int index_ = -1;
  int calcSlot_ = -1;  // place among the calculated values of a buffer
  bool visible_ = true;
  std::string displayLabel_;
  int displayWidth_ = 0;
  TAlignment alignment_ = taLeftJustify;
  bool readOnly_ = false;
  bool required_ = false;
};

#endif  // VELORIN_PLATFORM_DB_FIELD_H_
