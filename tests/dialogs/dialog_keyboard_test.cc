// Every dialog can be worked with the keyboard alone: its accelerators are unique, each
// label's accelerator leads to a field, every field is in the tab chain, and Esc closes it.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <memory>

#include "builder/window/dialogs/ana_dialog.h"
#include "builder/window/dialogs/input_dialog.h"
#include "builder/window/dialogs/mani_dia.h"
#include "builder/window/dialogs/op_dia.h"
#include "builder/window/dialogs/sprog_dialog.h"
#include "builder/window/dialogs/tvang_dialog.h"
#include "dialog_test_util.h"

namespace kq::test {

namespace {

QChar Mnemonic(const QString& text) {
  const qsizetype i = text.indexOf('&');
  return i >= 0 && i + 1 < text.size() ? text[i + 1].toLower() : QChar();
}

}  // namespace

class DialogKeyboardTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void AcceleratorsTabChainAndEscape() {
    DialogWorld w;
    DialogsState state(w.prompter);
    std::unique_ptr<BogPoint> store = std::make_unique<BogPoint>(1000);
    DictionaryEditor editor(w.port, store, w.app().work().alphabet());
    const std::vector<std::function<std::unique_ptr<QDialog>()>> makers = {
        [&] { return std::make_unique<ManiDia>(nullptr, editor); },
        [&] { return std::make_unique<SprogDialog>(nullptr, [](int) {}); },
        [&] { return std::make_unique<OpDia>(nullptr, FillTransport(SearchParameters{})); },
        [&] {
          return std::make_unique<TTvangDialog>(w.port, w.app().config().forced_word_settings(),
                                                state.word_file_record);
        },
        [&] { return std::make_unique<AnaDialog>(nullptr); },
        [&] { return std::make_unique<AnaGivOrd>(nullptr, "", ""); },
        [&] { return std::make_unique<Ana4>(w.port, state.ana4_record); },
        [&] { return std::make_unique<InputDialog>(nullptr, "T", "P", "", 9); },
    };
    for (const auto& make : makers) {
      std::unique_ptr<QDialog> d = make();
      const QString name = d->objectName();
      QString seen;
      auto note = [&](const QString& text) {
        const QChar m = Mnemonic(text);
        if (m.isNull()) return;
        QVERIFY2(!seen.contains(m), qPrintable(name + ": accelerator " + m + " twice"));
        seen += m;
      };
      for (auto* b : d->findChildren<QAbstractButton*>()) note(b->text());
      for (auto* g : d->findChildren<QGroupBox*>()) note(g->title());
      for (auto* l : d->findChildren<QLabel*>()) {
        note(l->text());
        if (!Mnemonic(l->text()).isNull())
          QVERIFY2(l->buddy() != nullptr, qPrintable(name + ": " + l->text() + " leads nowhere"));
      }
      // Every field is reached by Tab from the first focus widget.
      d->show();
      QVERIFY(QTest::qWaitForWindowExposed(d.get()));
      QList<QWidget*> fields;
      for (auto* e : d->findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(e->parentWidget())) fields << e;
      for (auto* e : d->findChildren<QPlainTextEdit*>()) fields << e;
      for (auto* e : d->findChildren<QComboBox*>()) fields << e;
      QWidget* start = d->focusWidget() ? d->focusWidget() : d->nextInFocusChain();
      QWidget* at = start;
      for (int i = 0; i < 200; ++i) {
        fields.removeAll(at);
        at = at->nextInFocusChain();
        if (at == start) break;
      }
      QVERIFY2(fields.isEmpty(), qPrintable(name + ": a field outside the tab chain"));
      QTest::keyClick(d.get(), Qt::Key_Escape);
      QCOMPARE(d->result(), int(QDialog::Rejected));
      QVERIFY(!d->isVisible());
    }
  }
};

}  // namespace kq::test

QTEST_MAIN(kq::test::DialogKeyboardTest)
#include "dialog_keyboard_test.moc"
