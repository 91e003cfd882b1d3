// The language switch and the grid's score report over a scripted port.
#include <gtest/gtest.h>

#include "builder/shell/language_command.h"
#include "builder/shell/score_report.h"
#include "command_world.h"

namespace kq::test {
namespace {

TEST(LanguageCommandTest, ButtonNumbersSwitchTheLanguage) {
  struct Case {
    int number;
    int recorded;
    std::vector<std::string> messages;
  };
  for (const Case& c :
       {Case{2, lang::kGerman, {}}, Case{8, lang::kEnglish, {}},
        Case{6, lang::kFrench, {"Noch nicht: Noch nicht"}}, Case{0, lang::kDanish, {}}}) {
    SCOPED_TRACE(c.number);
    CommandWorld w;
    SwitchLanguage(w.port, w.app(), c.number);
    EXPECT_EQ(w.app().work().language(), c.recorded);
    EXPECT_EQ(w.Messages(), c.messages);
  }
}

TEST(ScoreReportTest, AGridWithoutWordsAndADictionaryWithoutScores) {
  CommandWorld w;
  w.app().work().set_min_score(40);
  ShowGridScores(w.port, w.app());
  EXPECT_EQ(w.Messages(),
            std::vector<std::string>({"Wörter und Bewertungen: Das Rätsel enthält noch keine "
                                      "vollständigen Wörter.\nDas Wörterbuch hat keine "
                                      "Bewertungen (alle Wörter zählen 50).\nMindestbewertung: "
                                      "40"}));
}

}  // namespace
}  // namespace kq::test
