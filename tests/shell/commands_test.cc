// The shell's command decisions without a window: the run modes, the grid's keys and
// characters with their beeps, the size and zoom rules, and the output folder's rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/shell/shell_fixture.h"

namespace kq::testing {
namespace {

using Beeps = std::vector<std::pair<int, int>>;
// The beep the grid records when a key, a character or a clue toggle is refused because edit mode
// is off; the tests compare the port's recorded beep calls with it.
const std::pair<int, int> kRefused{200, 200};
// The beep recorded when a letter is typed onto a clue cell, which keeps the cell as it is.
const std::pair<int, int> kOnClue{100, 100};

using CommandsTest = ShellFixture;

// The advanced menu turns edit on and the simple menu off; entering the simple menu brings edit
// back to its value from before the advanced menu. For example, advanced, toggle, simple gives
// false: edit was false before advanced, advanced sets it true, the toggle makes it false, and
// simple restores the false it saved.
TEST_F(CommandsTest, ModesFollowTheMenuCommands) {
  enum Op { kToggle, kAdvanced, kSimple };
  struct Case {
    std::vector<Op> ops;
    bool simple, edit;
  };
  const Case cases[] = {
      {{}, true, false},
      {{kToggle}, true, true},
      {{kAdvanced}, false, true},                   // the advanced menu edits
      {{kAdvanced, kSimple}, true, false},          // and the simple menu puts editing back
      {{kToggle, kAdvanced, kSimple}, true, true},  // as it was before
      {{kAdvanced, kToggle, kSimple}, true, false},
      {{kAdvanced, kToggle}, false, false},
  };
  for (const Case& c : cases) {
    // Each case starts from default modes, so one case's state cannot carry into the next.
    app_->modes() = RunModes{};
    for (Op op : c.ops) {
      if (op == kToggle) commands_->ToggleEdit();
      if (op == kAdvanced) commands_->EnterAdvancedMenu();
      if (op == kSimple) commands_->EnterSimpleMenu();
    }
    // The number of operations is streamed to help find a failing case, though several cases share
    // a length.
    EXPECT_EQ(app_->modes().simple_menu, c.simple) << c.ops.size();
    EXPECT_EQ(app_->modes().edit, c.edit) << c.ops.size();
  }
}

TEST_F(CommandsTest, GridKeysMoveEditAndBeep) {
  struct Case {
    const char* name;
    bool edit;
    GridCell start;
    GridDirection direction;  // set by an arrow first
    GridKey key;
    GridCell cursor;
    std::vector<std::string> rows;
    Beeps beeps;
  };
  // Cells are given as {column, row} counted from 1, and '#' is a clue cell, so {3, 1} is the clue
  // and {3, 2} is the bottom-right "E".
  const std::vector<std::string> model = {"AB#", "CDE"};
  const Case cases[] = {
      {"refused outside edit mode",
       false,
       {1, 1},
       GridDirection::kAcross,
       GridKey::kRight,
       {1, 1},
       model,
       {kRefused}},
      {"right", true, {1, 1}, GridDirection::kAcross, GridKey::kRight, {2, 1}, model, {}},
      {"right stops at the edge",
       true,
       {3, 2},
       GridDirection::kAcross,
       GridKey::kRight,
       {3, 2},
       model,
       {}},
      {"up stops at the top",
       true,
       {2, 1},
       GridDirection::kAcross,
       GridKey::kUp,
       {2, 1},
       model,
       {}},
      {"delete empties the cell",
       true,
       {2, 2},
       GridDirection::kAcross,
       GridKey::kDelete,
       {2, 2},
       {"AB#", "C.E"},
       {}},
      {"delete leaves a clue cell",
       true,
       {3, 1},
       GridDirection::kAcross,
       GridKey::kDelete,
       {3, 1},
       model,
       {}},
      {"backspace steps back across",
       true,
       {3, 2},
       GridDirection::kAcross,
       GridKey::kBackspace,
       {2, 2},
       {"AB#", "C.E"},
       {}},
      {"backspace at the left edge empties the cell",
       true,
       {1, 2},
       GridDirection::kAcross,
       GridKey::kBackspace,
       {1, 2},
       {"AB#", ".DE"},
       {}},
      {"backspace steps back down",
       true,
       {1, 2},
       GridDirection::kDown,
       GridKey::kBackspace,
       {1, 1},
       {".B#", "CDE"},
       {}},
      {"another key does nothing",
       true,
       {1, 1},
       GridDirection::kAcross,
       GridKey::kOther,
       {1, 1},
       model,
       {}},
  };
  // Delete empties the cursor cell in place, but backspace first steps back one cell in the
  // current direction and empties the cell it lands on. At {3, 2} across, it lands on "D" at {2,
  // 2}. At the left edge it has nowhere to step, so it empties the cell it is on.
  for (const Case& c : cases) {
    SetModel(model);
    // Edit is forced on while the arrow sets the direction, so that key is not refused even in the
    // case that tests edit mode off.
    app_->modes().edit = true;
    grid_->set_cursor(c.start);
    grid_->Key(c.direction == GridDirection::kDown ? GridKey::kDown : GridKey::kRight);
    // The arrow may have moved the cursor, so it is put back on the start cell before the key
    // under test.
    grid_->set_cursor(c.start);
    app_->modes().edit = c.edit;
    // Clears any beep from the setup arrow, so only the tested key's beeps are compared.
    port_.beeps.Clear();
    grid_->Key(c.key);
    EXPECT_EQ(grid_->cursor(), c.cursor) << c.name;
    EXPECT_EQ(ModelRows(), c.rows) << c.name;
    EXPECT_EQ(port_.beeps.calls(), c.beeps) << c.name;
  }
}

// A letter is written upper-cased and the cursor steps right, stopping at the edge. A space
// empties the cell and also steps. A digit, or a character that the code page lacks, is dropped
// without a beep and leaves the document unmodified. A clue cell keeps its '#' and beeps, yet
// still sets the modified mark.
TEST_F(CommandsTest, TypedCharactersFillTheGridInTheDirection) {
  struct Case {
    const char* name;
    bool edit;
    GridCell start;
    char byte;
    bool representable;
    GridCell cursor;
    std::vector<std::string> rows;
    Beeps beeps;
    bool modified;
  };
  // Its expected row below holds the upper-case byte, showing that upper-casing covers the
  // alphabet's own letters and not only ASCII.
  const char ae = static_cast<char>(0xE6);  // the alphabet's own letter, lower case
  const Case cases[] = {
      {"upper-cased and on", true, {1, 1}, 'x', true, {2, 1}, {"X.#", "..."}, {}, true},
      {"the alphabet's own letter",
       true,
       {1, 1},
       ae,
       true,
       {2, 1},
       {std::string(1, static_cast<char>(0xC6)) + ".#", "..."},
       {},
       true},
      {"the space empties and moves on", true, {1, 2}, ' ', true, {2, 2}, {"..#", "..."}, {}, true},
      {"no move past the edge", true, {3, 2}, 'q', true, {3, 2}, {"..#", "..Q"}, {}, true},
      {"a clue cell beeps", true, {3, 1}, 'q', true, {3, 1}, {"..#", "..."}, {kOnClue}, true},
      {"a digit is ignored", true, {1, 1}, '7', true, {1, 1}, {"..#", "..."}, {}, false},
      {"a character the code page lacks",
       true,
       {1, 1},
       '?',
       false,
       {1, 1},
       {"..#", "..."},
       {},
       false},
      {"refused outside edit mode",
       false,
       {1, 1},
       'x',
       true,
       {1, 1},
       {"..#", "..."},
       {kRefused},
       false},
  };
  for (const Case& c : cases) {
    SetModel({"..#", "..."});
    // The mark is cleared first, so the expected value shows what the typed character alone did.
    app_->document().SetModified(false);
    app_->modes().edit = c.edit;
    grid_->set_cursor(c.start);
    port_.beeps.Clear();
    // The second argument says whether the character exists in the code page; when it is false the
    // grid ignores the byte.
    grid_->Char(c.byte, c.representable);
    EXPECT_EQ(grid_->cursor(), c.cursor) << c.name;
    EXPECT_EQ(ModelRows(), c.rows) << c.name;
    EXPECT_EQ(port_.beeps.calls(), c.beeps) << c.name;
    EXPECT_EQ(app_->document().modified(), c.modified) << c.name;
  }
}

TEST_F(CommandsTest, TheRightButtonTogglesClueCellsOnlyWhenEditing) {
  SetModel({"A.#"});
  // Outside edit mode the toggle is refused: it returns false and records the refusal beep.
  EXPECT_FALSE(grid_->ToggleClue(GridCell{1, 1}));
  EXPECT_EQ(port_.beeps.calls(), Beeps{kRefused});
  app_->modes().edit = true;
  // In edit mode, a letter cell becomes a clue, and the clue at {3, 1} becomes empty, giving
  // "#..".
  EXPECT_TRUE(grid_->ToggleClue(GridCell{1, 1}));
  EXPECT_TRUE(grid_->ToggleClue(GridCell{3, 1}));
  // A click outside the grid has no cell, and the toggle returns false.
  EXPECT_FALSE(grid_->ToggleClue(std::nullopt));
  EXPECT_EQ(ModelRows(), std::vector<std::string>{"#.."});
  grid_->Click(GridCell{2, 1});
  // A click outside the grid leaves the cursor where the last click on a cell put it.
  grid_->Click(std::nullopt);
  EXPECT_EQ(grid_->cursor(), (GridCell{2, 1}));
}

// Each answer is {height, width}, and the width is checked first, within 2 to 40. In {"1", "abc"},
// atoi reads the width as 0, which is refused. Then {"1", "2"} passes the width and fails the
// height. Then {"2", "2"} is taken. Running out of scripted answers cancels the dialog and leaves
// the 10 x 10 model.
TEST_F(CommandsTest, SizeAnswersAreCheckedWidthFirst) {
  struct Case {
    std::vector<SizeText> answers;  // height, width
    std::vector<std::string> messages;
    int width, height;  // the model afterwards (10 x 10 before)
  };
  const std::string width_range = "Die Größe von Breite muss zwischen 2 und 40 liegen";
  const std::string height_range = "Die Größe von Höhe muss zwischen 2 und 40 liegen";
  const Case cases[] = {
      {{{"5", "7"}}, {}, 7, 5},
      {{{" 12x", "+3"}}, {}, 3, 12},  // the leading number, as atoi reads it
      {{{"5", "41"}, {"5", "40"}}, {width_range}, 40, 5},
      {{{"1", "abc"}, {"1", "2"}, {"2", "2"}}, {width_range, height_range}, 2, 2},
      {{{"-3", "5"}}, {height_range}, 10, 10},  // then cancelled
      {{}, {}, 10, 10},
  };
  for (const Case& c : cases) {
    app_->document().model() = Samling(10, 10);
    app_->document().SetModified(false);
    port_.messages.Clear();
    port_.size_questions.clear();
    // Queues the scripted answers; once they are used up, the port's next size question cancels.
    for (const SizeText& a : c.answers) port_.sizes.push_back(a);
    grid_->Resize();
    std::vector<std::string> texts;
    for (const auto& m : port_.messages.messages()) {
      texts.push_back(m.text);
      EXPECT_EQ(m.caption, "Falsche Taste");
    }
    EXPECT_EQ(texts, c.messages);
    EXPECT_EQ(app_->document().model().width(), c.width);
    EXPECT_EQ(app_->document().model().height(), c.height);
    // Every answer marks the document modified, a valid one or not.
    EXPECT_EQ(app_->document().modified(), !c.answers.empty());
    // The dialog opens on the model's size, then on what was typed.
    ASSERT_FALSE(port_.size_questions.empty());
    // The first question proposes the model's current size as text.
    EXPECT_EQ(port_.size_questions[0], (SizeText{"10", "10"}));
    // Each later question proposes the previous answer as it was typed, not as it was parsed.
    for (size_t i = 1; i < port_.size_questions.size(); ++i) {
      EXPECT_EQ(port_.size_questions[i], c.answers[i - 1]);
    }
  }
}

TEST_F(CommandsTest, ResizingBringsTheCursorBack) {
  // The cursor starts outside the size that is about to be chosen.
  grid_->set_cursor(GridCell{9, 8});
  port_.sizes.push_back(SizeText{"4", "3"});
  EXPECT_TRUE(grid_->Resize());
  // After resizing to height 4 and width 3, the cursor is clamped into the grid: column 9 becomes
  // 3 and row 8 becomes 4.
  EXPECT_EQ(grid_->cursor(), (GridCell{3, 4}));
}

// The answer is a percentage, checked within 5 to 3000; "250" gives a zoom of 2.5. The first
// question proposes the current zoom times 100 with two decimals. A refused answer is proposed
// again at the next question, and each refusal shows one range message.
TEST_F(CommandsTest, ZoomTakesPercentagesFromFiveTo3000) {
  port_.texts = {std::string("4"), std::string("3001"), std::string("250")};
  EXPECT_TRUE(grid_->AskZoom());
  EXPECT_DOUBLE_EQ(grid_->zoom(), 2.5);
  ASSERT_EQ(port_.text_questions.size(), 3u);
  EXPECT_EQ(port_.text_questions[0].proposed, "109.00");
  EXPECT_EQ(port_.text_questions[1].proposed, "4");
  EXPECT_EQ(port_.text_questions[0].max_chars, 7);
  ASSERT_EQ(port_.messages.messages().size(), 2u);
  EXPECT_EQ(port_.messages.messages()[0].text,
            "Die Größe von Zoom muss zwischen 5 und 3000 liegen");
  // Cleared so that index 0 is the second dialog's question.
  port_.text_questions.clear();
  // No scripted text is left, so the dialog cancels, AskZoom returns false and the zoom stays at
  // 2.5.
  EXPECT_FALSE(grid_->AskZoom());  // cancelled: the zoom stays
  EXPECT_EQ(port_.text_questions[0].proposed, "250.00");
  EXPECT_DOUBLE_EQ(grid_->zoom(), 2.5);
}

// An answer shorter than two characters is ignored, counting characters and not bytes, so "ä" is
// refused and "äö" is taken. A longer answer is cut to the field's 127 characters.
TEST_F(CommandsTest, OutputFolderAnswers) {
  const std::string long_name(140, 'x');
  struct Case {
    std::optional<std::string> answer;
    std::string folder;  // afterwards; "old" before
  };
  const Case cases[] = {
      {std::nullopt, "old"},      // cancelled
      {std::string(""), "old"},   // names no folder
      {std::string("a"), "old"},  // one character names no folder
      {std::string("ä"), "old"},  // one character, two bytes
      {std::string("ab"), "ab"},  // taken as it is
      {std::string("äö"), "äö"},  // two characters
      {std::string("C:\\Rätsel\\neu"), "C:\\Rätsel\\neu"},
      {long_name, long_name.substr(0, 127)},  // the field's length
  };
  for (const Case& c : cases) {
    // Each case starts from "old", which is also what the dialog must propose.
    app_->config().set_output_folder("old");
    port_.text_questions.clear();
    // A nullopt answer makes the scripted port cancel the text question.
    port_.texts = {c.answer};
    commands_->AskOutputFolder();
    EXPECT_EQ(app_->config().output_folder(), c.folder) << c.answer.value_or("(cancelled)");
    ASSERT_EQ(port_.text_questions.size(), 1u);
    EXPECT_EQ(port_.text_questions[0].caption, "Wohin jetzt?");
    EXPECT_EQ(port_.text_questions[0].proposed, "old");
    EXPECT_EQ(port_.text_questions[0].max_chars, 127);
  }
}

// The configured folder is taken relative to the start folder, and backslashes become path
// separators. An empty setting means the start folder itself, and an absolute path is kept as it
// is.
TEST_F(CommandsTest, RunsWriteIntoTheOutputFolderTakenAgainstTheStartFolder) {
  // Canonical, so that a symlinked temporary folder compares equal to the path the run reports.
  const std::string home = std::filesystem::canonical(root_).string();
  struct Case {
    std::string configured;
    std::string folder;
  };
  const Case cases[] = {
      {"", home},
      {"out", home + "/out"},
      {"sub\\deeper", home + "/sub/deeper"},
      {(root_ / "abs").string(), std::filesystem::weakly_canonical(root_ / "abs").string()},
  };
  for (const Case& c : cases) {
    app_->config().set_output_folder(c.configured);
    port_.runs.clear();
    // Each Generate call records exactly one run on the port.
    commands_->Generate(false);
    ASSERT_EQ(port_.runs.size(), 1u);
    EXPECT_EQ(port_.runs[0].output_folder, c.folder) << c.configured;
    // The run's folder exists afterwards, including nested ones such as "sub/deeper".
    EXPECT_TRUE(std::filesystem::is_directory(c.folder)) << c.configured;
  }
}

TEST_F(CommandsTest, OpeningAModelAsksFirstAndTheWalkRecordNamesOnlyAReadWalk) {
  // The No answers the question whose caption is checked below, so OpenModel returns false.
  port_.messages.Script({MsgAnswer::kNo});
  EXPECT_FALSE(commands_->OpenModel());
  EXPECT_TRUE(port_.files.empty());
  ASSERT_EQ(port_.messages.messages().size(), 1u);
  EXPECT_EQ(port_.messages.messages()[0].caption, "Rätsel und Weg passen nicht.");

  // A failed read leaves the walk record's file name unchanged, so the record names only a walk
  // that was actually read.
  FileDialogRecord& walk = app_->config().record(FileKind::kWalk);
  walk.file_name = "before.vej";
  port_.files = {(root_ / "missing.vej").string()};
  commands_->LoadWalk();
  EXPECT_EQ(walk.file_name, "before.vej");
}

}  // namespace
}  // namespace kq::testing
