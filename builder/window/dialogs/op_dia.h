// OpDia, "Fuzzy-Varianten aufsetzen": the seven search parameters, and the commands of the
// "&Fuzzy" menu.
#pragma once

#include <QDialog>
#include <array>

#include "builder/generator/search_parameters.h"
#include "builder/window/dialogs/dialog_env.h"

class QLineEdit;

namespace kq {

// The dialog shows a transfer record and gives it back on OK: record() is the record as last
// filled (at opening, after "Öffnen", or by OK), typed() what the fields hold now. Fields take
// three characters; a longer value already in the record is shown whole.
class OpDia : public QDialog {
  Q_OBJECT

 public:
  // Field ids in the order of the record.
  static constexpr std::array<int, 7> kFieldIds = {114, 115, 120, 116, 117, 118, 119};
  static constexpr int kFieldChars = 3;
  static constexpr int kSave = 112;
  static constexpr int kOpen = 113;

  OpDia(QWidget* parent, const OpTransport& record);

  const OpTransport& record() const { return record_; }
  OpTransport typed() const;
  // Fills the record and the fields.
  void Refill(const OpTransport& record);
  QLineEdit* field(int i) const { return fields_[static_cast<size_t>(i)]; }

 Q_SIGNALS:
  void saveClicked();
  void openClicked();

 public Q_SLOTS:
  void accept() override;

 private:
  OpTransport record_;
  std::array<QLineEdit*, 7> fields_{};
};

// "&Parameter ändern": the dialog on the current values until OK with valid values; Cancel
// puts the values the command started with back in order, stopping at the first one out of
// range with its range message.
void ChangeParametersCommand(DialogEnv& env, AppState& app);
// "Parameter &laden": the parameter file-open dialog, then the file is read.
void LoadParametersCommand(DialogEnv& env, AppState& app);
// "Parameter &speichern": the current values saved as "Speichern" saves them.
void SaveParametersCommand(DialogEnv& env, AppState& app);
// "Speichern": validates the record (the result does not stop the saving), then the
// parameter file-save dialog and the file. A file that cannot be written is reported.
void SaveParameterRecord(DialogEnv& env, AppState& app, const OpTransport& record);

}  // namespace kq
