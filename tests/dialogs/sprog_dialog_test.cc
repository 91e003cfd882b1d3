// SprogDialog: the ten language buttons in their order with their numbers; OK and Abbrechen
// change nothing.
#include "builder/window/dialogs/sprog_dialog.h"

#include <QLayout>
#include <QPushButton>
#include <QTest>

#include "dialog_test_util.h"

namespace kq::test {

class SprogDialogTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The ids and numbers are not in sorted order, so only the order of this array fixes the
  // expected top-to-bottom order, which strictly rising y positions confirm.
  void ButtonsTopToBottomWithTheirNumbers() {
    struct Expect {
      int id;
      const char* label;
      int number;
    };
    const Expect expected[] = {{106, "Italienisch", 8}, {102, "Deutsch", 2},
                               {103, "Spanisch", 9},    {104, "Französisch", 6},
                               {105, "Holländisch", 7}, {101, "Norwegisch", 4},
                               {14, "Swedisch", 3},     {11, "Dänisch", 0},
                               {12, "Isländisch", 5},   {13, "Englisch", 10}};
    // The probe has an empty callback and is used only for the title and the layout; it is shown
    // so that its layout places the buttons before their y positions are read.
    SprogDialog probe(nullptr, {});
    QCOMPARE(probe.windowTitle(), QString("Sprache wechseln "));
    probe.show();
    int last_y = -1;
    for (const Expect& e : expected) {
      auto* b = Control<QPushButton>(probe, e.id);
      QVERIFY(b != nullptr);
      // Ampersands mark keyboard mnemonics in Qt button texts, so they are removed before
      // comparing.
      QCOMPARE(b->text().remove('&'), QString::fromUtf8(e.label));
      QVERIFY(b->y() > last_y);  // top to bottom in this order
      last_y = b->y();

      int passed = -1;
      // A fresh dialog is made for every click, because a click accepts the dialog; the lambda
      // records the number handed to the callback.
      SprogDialog d(nullptr, [&](int n) { passed = n; });
      Click(d, e.id);
      QCOMPARE(passed, e.number);
      QCOMPARE(d.result(), int(QDialog::Accepted));
    }
  }

  // Each case clicks one button through the command and checks the language left in the work and
  // the messages shown. Ids 1 and 2 are OK and Abbrechen, and since the language stays kDanish for
  // them, kDanish is the starting language.
  void ButtonSwitchesTheLanguageOkAndCancelDoNot() {
    struct Case {
      int button;
      int recorded;
      std::vector<std::string> messages;
    };
    for (const Case& c : {Case{102, lang::kGerman, {}}, Case{106, lang::kEnglish, {}},
                          Case{104, lang::kFrench, {"Noch nicht: Noch nicht"}},
                          Case{1, lang::kDanish, {}}, Case{2, lang::kDanish, {}}}) {
      DialogWorld w;
      w.steps.push_back([&](QDialog& d) {
        Click(d, c.button);
        return d.result();
      });
      RunSprogDialog(w.port, w.app());
      QCOMPARE(w.app().work().language(), c.recorded);
      QCOMPARE(w.Messages(), c.messages);
    }
  }

  void EscapeCloses() {
    // The callback fails the test if any language is passed, so Escape must reject without calling
    // it.
    SprogDialog d(nullptr, [](int) { QFAIL("no language may change"); });
    d.show();
    QTest::keyClick(&d, Qt::Key_Escape);
    QCOMPARE(d.result(), int(QDialog::Rejected));
  }
};

}  // namespace kq::test

QTEST_MAIN(kq::test::SprogDialogTest)
#include "sprog_dialog_test.moc"
