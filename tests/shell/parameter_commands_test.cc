// The parameter commands over a scripted port: the order of the range checks, the dialog
// shown again with the typed values, Cancel giving back the values from before (stopping at
// the first out of range), the dialog's save and open buttons, and loading and saving.
#include "builder/shell/parameter_commands.h"

#include <gtest/gtest.h>

#include <deque>

#include "command_world.h"
#include "tests/shell/parameter_fixture.h"

namespace kq::test {
namespace {

// A stand-in for the dialog: each showing records what it was filled with and runs the next
// step, which may press the buttons and answers OK's record or nullopt (Cancel).
using Step = std::function<std::optional<OpTransport>(const OpTransport& shown,
                                                      const ParameterDialogButtons& buttons)>;
struct DialogScript {
  std::deque<Step> steps;
  std::vector<OpTransport> shown;
  ShowParameterDialog Show() {
    return [this](const OpTransport& record, const ParameterDialogButtons& buttons) {
      shown.push_back(record);
      if (steps.empty()) return std::optional<OpTransport>();
      Step step = std::move(steps.front());
      steps.pop_front();
      return step(record, buttons);
    };
  }
};

// The record with the given fields typed over it (nullptr: as shown).
Step Type(const std::array<const char*, 7>& values) {
  return [values](const OpTransport& shown, const ParameterDialogButtons&) {
    OpTransport t = shown;
    for (size_t i = 0; i < 7; ++i)
      if (values[i] != nullptr) t.fields[i] = values[i];
    return std::optional<OpTransport>(t);
  };
}

TEST(ParameterCommandsTest, RefusedValueShowsTheDialogAgainThenOkStores) {
  // Each value is stored before it is checked: listMax 9 is refused after acceptPercent 50
  // is stored, and nothing after it is.
  CommandWorld w;
  w.app().work().parameters() = Valid();
  DialogScript d;
  d.steps.push_back(Type({"50", "9", "500", "7", nullptr, nullptr, nullptr}));
  d.steps.push_back([&](const OpTransport& shown, const ParameterDialogButtons&) {
    EXPECT_EQ(w.app().work().parameters().accept_percent, 50);
    EXPECT_EQ(w.app().work().parameters().list_max, 9);
    EXPECT_EQ(w.app().work().parameters().replace_budget, 999);
    OpTransport t = shown;
    t.fields[1] = "10";
    return std::optional<OpTransport>(t);
  });
  ChangeParametersCommand(w.port, w.app(), d.Show());
  ASSERT_EQ(d.shown.size(), 2u);
  // Shown again with what was typed.
  EXPECT_EQ(d.shown[1].fields[0], "50");
  EXPECT_EQ(d.shown[1].fields[1], "9");
  EXPECT_EQ(d.shown[1].fields[3], "7");
  EXPECT_EQ(w.Messages(), std::vector<std::string>(
                              {Range("Wieviele Rätsel sollen gespeichert werden", 10, 1000)}));
  EXPECT_EQ(Values(w.app().work().parameters()), (std::array<int, 7>{50, 10, 500, 7, 3, 4, 5}));
}

TEST(ParameterCommandsTest, RangeMessagesInOrderAndCancelGivesBackEveryValue) {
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
    SCOPED_TRACE(c.message);
    CommandWorld w;
    w.app().work().parameters() = Valid();
    DialogScript d;
    d.steps.push_back(Type(c.typed));  // then Cancel
    ChangeParametersCommand(w.port, w.app(), d.Show());
    EXPECT_EQ(w.Messages(), std::vector<std::string>({c.message}));
    EXPECT_EQ(w.port.messages.messages()[0].icon, MsgIcon::kError);
    EXPECT_EQ(Values(w.app().work().parameters()), Values(Valid()));
  }
}

TEST(ParameterCommandsTest, CancelRestoresInOrderAndStopsAtTheFirstValueOutOfRange) {
  // The start values have the jump values at 0, out of the dialog's range: the restoring
  // puts back acceptPercent, listMax and replaceBudget, then stops at smallJump with its
  // range message; the values after it stay as the refused OK stored them.
  CommandWorld w;
  const auto before = Values(w.app().work().parameters());
  DialogScript d;
  d.steps.push_back(Type({"40", "70", "800", "3", "3", "3", "0"}));
  ChangeParametersCommand(w.port, w.app(), d.Show());
  EXPECT_EQ(w.Messages(), std::vector<std::string>({Range("Großer Sprung rückwärts", 1, 1000),
                                                    Range("Kleiner Sprung rückwärts", 1, 1000)}));
  EXPECT_EQ(Values(w.app().work().parameters()),
            (std::array<int, 7>{before[0], before[1], before[2], 0, 3, 3, 0}));
}

TEST(ParameterCommandsTest, SaveButtonWritesTheRecordItIsGivenOpenAnswersTheFilesValues) {
  CommandWorld w;
  w.app().work().parameters() = Valid();
  SearchParameters big = Valid();
  big.list_max = 1000;
  big.replace_budget = 100000;
  ASSERT_TRUE(WriteParameterFile(w.Path("big.par"), big));
  w.port.files = {w.Path("saved.par"), w.Path("big.par"), std::nullopt};
  DialogScript d;
  d.steps.push_back([&](const OpTransport& shown, const ParameterDialogButtons& b) {
    b.save(shown);
    const OpTransport opened = b.open();
    EXPECT_EQ(opened.fields[1], "1000");
    EXPECT_EQ(opened.fields[2], "100000");
    // A cancelled open answers the values in force.
    EXPECT_EQ(b.open().fields[2], "100000");
    return std::optional<OpTransport>(opened);
  });
  ChangeParametersCommand(w.port, w.app(), d.Show());
  EXPECT_TRUE(w.Messages().empty());
  SearchParameters saved;
  ASSERT_TRUE(ReadParameterFile(w.Path("saved.par"), saved, w.port.messages));
  EXPECT_EQ(Values(saved), Values(Valid()));
  EXPECT_EQ(Values(w.app().work().parameters()), Values(big));
  EXPECT_EQ(w.port.file_requests[0].mode, FileDialogMode::kSave);
  EXPECT_EQ(w.port.file_requests[1].mode, FileDialogMode::kOpen);
  EXPECT_EQ(w.port.file_requests[0].filter, "Parameter (*.par)|*.par|Alle Dateien (*.*)|*.*|");
  EXPECT_EQ(w.app().config().record(FileKind::kParameters).file_name, w.Path("big.par"));
}

TEST(ParameterCommandsTest, LoadAndSaveCommands) {
  CommandWorld w;
  SearchParameters p = Valid();
  p.accept_percent = 42;
  ASSERT_TRUE(WriteParameterFile(w.Path("in.par"), p));
  w.port.files = {w.Path("in.par"), w.Path("out.par"), std::nullopt};
  LoadParametersCommand(w.port, w.app());
  EXPECT_EQ(w.app().work().parameters().accept_percent, 42);
  SaveParametersCommand(w.port, w.app());
  EXPECT_EQ(w.Read("out.par"), w.Read("in.par"));
  SaveParametersCommand(w.port, w.app());  // cancelled: nothing written, nothing shown
  EXPECT_TRUE(w.Messages().empty());
}

TEST(ParameterCommandsTest, SaveFailureIsReported) {
  CommandWorld w;
  w.app().work().parameters() = Valid();
  w.port.files = {w.Path("no/such/folder/x.par")};
  SaveParametersCommand(w.port, w.app());
  ASSERT_EQ(w.port.messages.messages().size(), 1u);
  EXPECT_EQ(w.port.messages.messages()[0].caption, w.Path("no/such/folder/x.par"));
  EXPECT_EQ(w.port.messages.messages()[0].text, "Die Datei kann nicht geschrieben werden");
}

}  // namespace
}  // namespace kq::test
