// Mapping the columns of a CSV file that are not known onto our fields,
// one choice per column, with the mapping saved to a file on request.

#ifndef VELORIN_BROWSER_EXCHANGE_COLUMN_MAPPING_DIALOG_H_
#define VELORIN_BROWSER_EXCHANGE_COLUMN_MAPPING_DIALOG_H_

#include <QDialog>
#include <map>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;

namespace browser {

class TfrmColumnMapping : public QDialog {
  Q_OBJECT

 public:
  TfrmColumnMapping(const std::vector<std::string>& columns, int language,
                    QWidget* parent = nullptr);

  // Column name to field, for the columns given a field.
  std::map<std::string, std::string> Mapping() const;
  // True when the user asked for the mapping to be saved.
  bool SaveRequested() const;

  std::vector<QComboBox*> Choices;
  QCheckBox* SaveMapping;

 private:
  std::vector<std::string> columns_;
};

}  // namespace browser

#endif  // VELORIN_BROWSER_EXCHANGE_COLUMN_MAPPING_DIALOG_H_
