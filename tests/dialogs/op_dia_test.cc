// The parameter dialog: its fields and limits, the dialog shown again with the typed values,
// "Speichern" and "Öffnen" wired to the command, and the keyboard. The command's checks and
// restoring are tested without Qt in tests/shell.
#include "builder/window/dialogs/op_dia.h"

#include <QLineEdit>
#include <QTest>

#include "dialog_test_util.h"
#include "tests/shell/parameter_fixture.h"

namespace kq::test {

namespace {

// The fields of the dialog, in record order, typed.
void Type(QDialog& d, const std::array<const char*, 7>& values) {
  auto& op = dynamic_cast<OpDia&>(d);
  for (int i = 0; i < 7; ++i) {
    if (values[i] != nullptr) op.field(i)->setText(values[i]);
  }
}

}  // namespace

class OpDiaTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void LayoutAndLimits() {
    OpDia d(nullptr, FillTransport(Valid()));
    QCOMPARE(d.windowTitle(), QString("Fuzzy-Varianten aufsetzen"));
    for (int id : OpDia::kFieldIds) {
      auto* f = Control<QLineEdit>(d, id);
      QVERIFY(f != nullptr);
      QCOMPARE(f->maxLength(), 3);
    }
    QCOMPARE(Control<QLineEdit>(d, 115)->text(), QString("60"));
    QCOMPARE(Control<QLineEdit>(d, 119)->text(), QString("5"));
  }

  void RefusedValueShowsTheDialogAgainThenOkStores() {
    // Each value is stored before it is checked: listMax 9 is refused after acceptPercent 50
    // is stored, and nothing after it is.
    DialogWorld w;
    w.app().work().parameters() = Valid();
    w.steps.push_back([](QDialog& d) {
      Type(d, {"50", "9", "500", "7", nullptr, nullptr, nullptr});
      d.accept();
      return d.result();
    });
    w.steps.push_back([&](QDialog& d) {
      auto& op = dynamic_cast<OpDia&>(d);
      STEP_COMPARE(op.field(0)->text(), QString("50"));  // the typed values again
      STEP_COMPARE(op.field(1)->text(), QString("9"));
      STEP_COMPARE(op.field(3)->text(), QString("7"));
      STEP_COMPARE(w.app().work().parameters().accept_percent, 50);
      STEP_COMPARE(w.app().work().parameters().list_max, 9);
      STEP_COMPARE(w.app().work().parameters().replace_budget, 999);
      op.field(1)->setText("10");
      d.accept();
      return d.result();
    });
    RunParameterDialog(w.port, w.app());
    QCOMPARE(w.Messages(), std::vector<std::string>(
                               {Range("Wieviele Rätsel sollen gespeichert werden", 10, 1000)}));
    QCOMPARE(Values(w.app().work().parameters()), (std::array<int, 7>{50, 10, 500, 7, 3, 4, 5}));
  }

  void SaveWritesTheRecordAsLastFilledOpenRefills() {
    DialogWorld w;
    w.app().work().parameters() = Valid();
    // A file with values of four and more digits.
    SearchParameters big = Valid();
    big.list_max = 1000;
    big.replace_budget = 100000;
    QVERIFY(WriteParameterFile(w.Path("big.par"), big));
    w.files = {w.Path("saved.par"), w.Path("big.par")};
    w.steps.push_back([&](QDialog& d) {
      auto& op = dynamic_cast<OpDia&>(d);
      op.field(0)->setText("77");  // typed, not part of the record
      Click(d, OpDia::kSave);
      Click(d, OpDia::kOpen);
      STEP_COMPARE(op.field(1)->text(), QString("1000"));
      STEP_COMPARE(op.field(2)->text(), QString("100000"));
      STEP_COMPARE(op.field(0)->text(), QString("5"));
      d.accept();  // unchanged fields give back the same values
      return d.result();
    });
    RunParameterDialog(w.port, w.app());
    QCOMPARE(w.Messages(), std::vector<std::string>());
    SearchParameters saved;
    QVERIFY(ReadParameterFile(w.Path("saved.par"), saved, w.prompter));
    QCOMPARE(Values(saved), Values(Valid()));
    QCOMPARE(Values(w.app().work().parameters()), Values(big));
    QCOMPARE(w.file_requests[0].mode, FileDialogMode::kSave);
    QCOMPARE(w.file_requests[1].mode, FileDialogMode::kOpen);
    QCOMPARE(w.file_requests[0].filter,
             std::string("Parameter (*.par)|*.par|Alle Dateien (*.*)|*.*|"));
    QCOMPARE(w.app().config().record(FileKind::kParameters).file_name, w.Path("big.par"));
  }

  void KeyboardTypesAndEnterIsOk() {
    OpDia d(nullptr, FillTransport(Valid()));
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    d.field(0)->setFocus();
    d.field(0)->selectAll();
    QTest::keyClicks(d.field(0), "1234");
    QCOMPARE(d.field(0)->text(), QString("123"));
    QTest::keyClick(d.field(0), Qt::Key_Return);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.record().fields[0], std::string("123"));
  }
};

}  // namespace kq::test

QTEST_MAIN(kq::test::OpDiaTest)
#include "op_dia_test.moc"
