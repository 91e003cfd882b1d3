// OpDia, "Fuzzy-Varianten aufsetzen": the seven search parameters, and the commands of the
// "&Fuzzy" menu.
#pragma once

#include <QDialog>
#include <array>

#include "builder/shell/parameter_commands.h"
#include "builder/window/dialogs/dialog_port.h"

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

// "&Parameter ändern": the shell's command with OpDia as its dialog; its "Speichern" and
// "Öffnen" buttons do what the command gives them, "Öffnen" refilling the dialog.
void RunParameterDialog(DialogPort& port, AppState& app);

}  // namespace kq
