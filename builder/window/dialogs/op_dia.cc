// OpDia and the parameter commands.
#include "builder/window/dialogs/op_dia.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "builder/window/dialogs/dialog_support.h"

namespace kq {

namespace {

// Labels in the order of the record.
constexpr std::array<const char*, 7> kLabels = {
    "&Akzeptieren %",    "Suchen &Max.",          "Suchen &Insgesamt:", "Anzahl &rückwärts",
    "&Zeit dazwischen:", "Anzahl &Kleine vorher", "Anzahl rück&wärts"};

}  // namespace

OpDia::OpDia(QWidget* parent, const OpTransport& record) : QDialog(parent) {
  setObjectName("OpDia");
  setWindowTitle(QStringLiteral("Fuzzy-Varianten aufsetzen"));
  // Every field gets the same fixed width: five zeros plus 12 pixels, wider than the three
  // characters a field normally takes.
  const int width = fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12;
  // The fields are made before any label, so add_row can make them buddies; index i pairs
  // kFieldIds[i], kLabels[i] and record.fields[i].
  for (size_t i = 0; i < fields_.size(); ++i) {
    auto* f = new QLineEdit(this);
    SetControlId(f, kFieldIds[i]);
    f->setMaxLength(kFieldChars);
    f->setFixedWidth(width);
    fields_[i] = f;
  }
  // As the buddy, the label's & accelerator moves focus to its field.
  auto add_row = [this](QFormLayout* form, size_t i) {
    auto* label = new QLabel(QString::fromUtf8(kLabels[i]), this);
    label->setBuddy(fields_[i]);
    form->addRow(label, fields_[i]);
  };

  auto* words = new QGroupBox(QStringLiteral("Auswählen der Wörter"), this);
  words->setObjectName("groupWords");
  auto* words_form = new QFormLayout(words);
  // Entries 0 to 2 go in the word group; 3 and 4 go in the small-step box and 5 and 6 in the
  // big-step box below.
  for (size_t i = 0; i < 3; ++i) add_row(words_form, i);

  auto* times = new QGroupBox(QStringLiteral("Abbruch-zeiten:"), this);
  times->setObjectName("groupTimes");
  auto* small = new QGroupBox(QStringLiteral("Kleinen Schritte rückwarts"), times);
  auto* small_form = new QFormLayout(small);
  add_row(small_form, 3);
  add_row(small_form, 4);
  auto* big = new QGroupBox(QStringLiteral("Großen Schritt rückwärts"), times);
  auto* big_form = new QFormLayout(big);
  add_row(big_form, 5);
  add_row(big_form, 6);
  auto* times_layout = new QVBoxLayout(times);
  times_layout->addWidget(small);
  times_layout->addWidget(big);

  auto* box = new QDialogButtonBox(Qt::Vertical, this);
  QPushButton* ok = box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  SetControlId(ok, 1);
  ok->setDefault(true);
  QPushButton* cancel = box->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
  SetControlId(cancel, 2);
  QPushButton* save = box->addButton(QStringLiteral("&Speichern"), QDialogButtonBox::ActionRole);
  SetControlId(save, kSave);
  QPushButton* open = box->addButton(QStringLiteral("Ö&ffnen"), QDialogButtonBox::ActionRole);
  SetControlId(open, kOpen);
  // Save and open are not auto-default, so Enter in a field reaches OK.
  for (QPushButton* b : {save, open}) b->setAutoDefault(false);
  // accepted goes to the overriding accept, so the typed values become the record before the
  // dialog closes.
  connect(box, &QDialogButtonBox::accepted, this, &OpDia::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(save, &QPushButton::clicked, this, &OpDia::saveClicked);
  connect(open, &QPushButton::clicked, this, &OpDia::openClicked);

  auto* groups = new QVBoxLayout;
  groups->addWidget(words);
  groups->addWidget(times);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(groups);
  layout->addWidget(box);
  // Refill runs last, once all seven fields exist.
  Refill(record);
}

OpTransport OpDia::typed() const {
  OpTransport t;
  // The fields are copied as raw strings; nothing here checks that they are numbers.
  for (size_t i = 0; i < fields_.size(); ++i) t.fields[i] = fields_[i]->text().toStdString();
  return t;
}

void OpDia::Refill(const OpTransport& record) {
  // The whole record is kept; the fields then mirror its seven entries.
  record_ = record;
  for (size_t i = 0; i < fields_.size(); ++i) {
    const QString text = QString::fromStdString(record.fields[i]);
    // A value of more digits than the field takes (from a file) is shown whole, so that an
    // unchanged field gives back the same value.
    fields_[i]->setMaxLength(std::max<int>(kFieldChars, static_cast<int>(text.size())));
    // For example, "12345" from a file raises the limit to 5, while "42" keeps it at 3.
    fields_[i]->setText(text);
  }
}

void OpDia::accept() {
  // record_ changes only on OK or Refill; after Abbrechen it still holds the last filled record.
  record_ = typed();
  QDialog::accept();
}

void RunParameterDialog(DialogPort& port, AppState& app) {
  // The callback answers nullopt on cancel and the accepted record on OK.
  ChangeParametersCommand(
      port, app,
      [&port](const OpTransport& record,
              const ParameterDialogButtons& buttons) -> std::optional<OpTransport> {
        OpDia dialog(port.parent(), record);
        // Speichern saves record(), not typed(): values typed since the last fill are not part of
        // what it saves.
        QObject::connect(&dialog, &OpDia::saveClicked, [&] { buttons.save(dialog.record()); });
        // Öffnen replaces both the record and the field texts with what the command's open
        // returns.
        QObject::connect(&dialog, &OpDia::openClicked, [&] { dialog.Refill(buttons.open()); });
        if (port.Exec(dialog) != QDialog::Accepted) return std::nullopt;
        return dialog.record();
      });
}

}  // namespace kq
