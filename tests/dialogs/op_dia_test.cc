// The parameter dialog: the order of the range checks, the dialog shown again with the typed
// values, Cancel giving back the values from before, "Speichern" and "Öffnen", and the
// commands "Parameter laden" and "Parameter speichern".
#include "builder/window/dialogs/op_dia.h"

#include <QLineEdit>
#include <QTest>

#include "dialog_test_util.h"

namespace kq::test {

namespace {

// The fields of the dialog, in record order, typed.
void Type(QDialog& d, const std::array<const char*, 7>& values) {
  auto& op = dynamic_cast<OpDia&>(d);
  for (int i = 0; i < 7; ++i) {
    if (values[i] != nullptr) op.field(i)->setText(values[i]);
  }
}

std::array<int, 7> Values(const SearchParameters& p) {
  return {p.accept_percent, p.list_max,         p.replace_budget, p.small_jump,
          p.jump_interval,  p.small_before_big, p.big_jump};
}

std::string Range(const char* subject, int lo, int hi) {
  return "Falsche Taste: Die Größe von " + std::string(subject) + " muss zwischen " +
         std::to_string(lo) + " und " + std::to_string(hi) + " liegen";
}

SearchParameters Valid() {
  SearchParameters p;
  p.small_jump = 2;
  p.jump_interval = 3;
  p.small_before_big = 4;
  p.big_jump = 5;
  return p;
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
    ChangeParametersCommand(w.env, w.app());
    QCOMPARE(w.Messages(), std::vector<std::string>(
                               {Range("Wieviele Rätsel sollen gespeichert werden", 10, 1000)}));
    QCOMPARE(Values(w.app().work().parameters()), (std::array<int, 7>{50, 10, 500, 7, 3, 4, 5}));
  }

  void RangeMessagesInOrder() {
    struct Case {
      std::array<const char*, 7> typed;
      std::string message;
    };
    const Case cases[] = {
        {{"0", "5", nullptr, nullptr, nullptr, nullptr, nullptr},
         Range("Wieviel Prozent werden angewendet", 1, 100)},
        {{"101", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
         Range("Wieviel Prozent werden angewendet", 1, 100)},
        {{nullptr, nullptr, "9", nullptr, nullptr, nullptr, nullptr},
         Range("Wieviele Wörter zurück", 10, 1000000)},
        {{nullptr, nullptr, nullptr, "0", nullptr, nullptr, nullptr},
         Range("Kleiner Sprung rückwärts", 1, 1000)},
        {{nullptr, nullptr, nullptr, nullptr, "x", nullptr, nullptr},
         Range(" Interval zweschen den kleinen Sprüngen rückwärtz", 1, 1000)},
        {{nullptr, nullptr, nullptr, nullptr, nullptr, "0", nullptr},
         Range("Wieviele kleine Sprünge rückwärts vor einem großen", 1, 1000)},
        {{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "0"},
         Range("Großer Sprung rückwärts", 1, 1000)},
    };
    for (const Case& c : cases) {
      DialogWorld w;
      w.app().work().parameters() = Valid();
      w.steps.push_back([&](QDialog& d) {
        Type(d, c.typed);
        d.accept();
        return d.result();
      });
      w.steps.push_back(Cancel());
      ChangeParametersCommand(w.env, w.app());
      QCOMPARE(w.Messages(), std::vector<std::string>({c.message}));
      QCOMPARE(w.prompter.messages()[0].icon, MsgIcon::kError);
      // Cancel gives back every value from before.
      QCOMPARE(Values(w.app().work().parameters()), Values(Valid()));
    }
  }

  void CancelRestoresInOrderAndStopsAtTheFirstValueOutOfRange() {
    // The start values have the jump values at 0, out of the dialog's range: the restoring
    // puts back acceptPercent, listMax and replaceBudget, then stops at smallJump with its
    // range message; the values after it stay as the refused OK stored them.
    DialogWorld w;
    const auto before = Values(w.app().work().parameters());
    w.steps.push_back([](QDialog& d) {
      Type(d, {"40", "70", "800", "3", "3", "3", "0"});
      d.accept();
      return d.result();
    });
    w.steps.push_back(Cancel());
    ChangeParametersCommand(w.env, w.app());
    QCOMPARE(w.Messages(), std::vector<std::string>({Range("Großer Sprung rückwärts", 1, 1000),
                                                     Range("Kleiner Sprung rückwärts", 1, 1000)}));
    QCOMPARE(Values(w.app().work().parameters()),
             (std::array<int, 7>{before[0], before[1], before[2], 0, 3, 3, 0}));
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
    ChangeParametersCommand(w.env, w.app());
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

  void LoadAndSaveCommands() {
    DialogWorld w;
    SearchParameters p = Valid();
    p.accept_percent = 42;
    QVERIFY(WriteParameterFile(w.Path("in.par"), p));
    w.files = {w.Path("in.par"), w.Path("out.par"), std::nullopt};
    LoadParametersCommand(w.env, w.app());
    QCOMPARE(w.app().work().parameters().accept_percent, 42);
    SaveParametersCommand(w.env, w.app());
    QCOMPARE(w.Read("out.par"), w.Read("in.par"));
    SaveParametersCommand(w.env, w.app());  // cancelled: nothing written, nothing shown
    QCOMPARE(w.Messages(), std::vector<std::string>());
  }

  void SaveFailureIsReported() {
    DialogWorld w;
    w.app().work().parameters() = Valid();
    w.files = {w.Path("no/such/folder/x.par")};
    SaveParametersCommand(w.env, w.app());
    QCOMPARE(w.prompter.messages().size(), size_t{1});
    QCOMPARE(w.prompter.messages()[0].caption, w.Path("no/such/folder/x.par"));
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
