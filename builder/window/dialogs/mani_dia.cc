// ManiDia: single-word changes to the current dictionary.
#include "builder/window/dialogs/mani_dia.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "builder/dictionary/dictionary_maintenance.h"
#include "builder/window/dialogs/dictionary_commands.h"
#include "builder/window/dialogs/input_dialog.h"

namespace kq {

ManiDia::ManiDia(DialogEnv& env, std::unique_ptr<BogPoint>& store, const Alphabet& alphabet)
    : QDialog(env.parent), env_(env), store_(store), alphabet_(alphabet) {
  setObjectName("ManiDia");
  setWindowTitle(QStringLiteral("Wörterbuch manipulieren"));
  auto* group = new QGroupBox(QStringLiteral("&Wort:"), this);
  word_ = new QLineEdit(group);
  SetControlId(word_, kWordField);
  word_->setMaxLength(kManiWordLimit);
  word_->setMinimumWidth(fontMetrics().averageCharWidth() * 32);
  auto* group_layout = new QVBoxLayout(group);
  group_layout->addWidget(word_);

  auto make_button = [this](const QString& text, int id) {
    auto* b = new QPushButton(text, this);
    SetControlId(b, id);
    b->setAutoDefault(false);
    return b;
  };
  QPushButton* insert = make_button(QStringLiteral("&Einschreiben"), kInsert);
  QPushButton* remove = make_button(QStringLiteral("&Löschen"), kDelete);
  QPushButton* test = make_button(QStringLiteral("&Testen"), kTest);
  QPushButton* empty = make_button(QStringLiteral("&Nullstellen"), kMakeEmpty);
  QPushButton* close = make_button(QStringLiteral("&Schließen"), 1);
  close->setDefault(true);

  connect(insert, &QPushButton::clicked, this,
          [this] { ManiInsert(*store_, Word(), alphabet_, *env_.prompter); });
  connect(remove, &QPushButton::clicked, this,
          [this] { ManiDelete(*store_, Word(), alphabet_, *env_.prompter); });
  connect(test, &QPushButton::clicked, this,
          [this] { ManiTest(*store_, Word(), alphabet_, *env_.prompter); });
  connect(empty, &QPushButton::clicked, this, &ManiDia::MakeEmpty);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {insert, remove, test, empty}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(group, 1, Qt::AlignTop);
  layout->addLayout(buttons);
  setTabOrder(word_, insert);
  setTabOrder(insert, remove);
  setTabOrder(remove, test);
  setTabOrder(test, empty);
  setTabOrder(empty, close);
}

std::string ManiDia::Word() const {
  return Cp1252Of(word_->text());
}

void ManiDia::MakeEmpty() {
  QString text = QStringLiteral("110000");
  for (;;) {
    InputDialog ask(this, QStringLiteral("Neues Wörterbuch"),
                    QStringLiteral("Für wieviele Wörter soll es etwa Platz geben im neuen "
                                   "Wörterbuch?"),
                    text, 7);
    if (env_.exec(ask) != QDialog::Accepted) return;
    text = ask.text();
    if (ManiMakeEmpty(store_, Cp1252Of(text), *env_.prompter)) return;
  }
}

void RunManiDia(DialogEnv& env, AppState& app) {
  const Alphabet alphabet = app.work().alphabet();
  WithDictionarySlot(app, [&](std::unique_ptr<BogPoint>& slot) {
    ManiDia dialog(env, slot, alphabet);
    env.exec(dialog);
  });
}

}  // namespace kq
