// TTzFileDataSet: memo streams over the active record.

#include "engine/component/tz_file_dataset.h"
#include "engine/component/tz_text.h"

std::unique_ptr<TTzBlobStream> TTzFileDataSet::CreateBlobStream(
    TField& field, TBlobStreamMode mode) {
  CheckActive();
  if (field.DataSet() != this || field.DataType() != ftMemo) {
    DatabaseError("Field '" + field.FieldName() + "' is not a memo field");
  }
  if (mode == bmWrite) {
    if (State() != dsEdit && State() != dsInsert) {
      DatabaseError("Dataset not in edit or insert mode");
    }
    if (field.ReadOnly() || !CanModify()) {
      DatabaseError("Field '" + field.FieldName() + "' cannot be modified");
    }
    return std::make_unique<TTzBlobStream>(field, bmWrite);
  }
  // The field's text came from the table, so it converts back exactly.
  const std::string text = field.AsString();
  return std::make_unique<TTzBlobStream>(field, bmRead,
                                         tz::ToEngineText(text, false, nullptr));
}
