// Prompters: the recording test double and the default answers.
#include "platform/prompter.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

TEST(PrompterTest, RecordingPrompterAnswersFromItsScriptThenWithDefaults) {
  RecordingPrompter p;
  p.Script({MsgAnswer::kNo, MsgAnswer::kCancel});
  EXPECT_EQ(p.Show("eins", "A", MsgIcon::kQuestion, MsgButtons::kYesNo), MsgAnswer::kNo);
  EXPECT_EQ(p.Show("zwei", "B", MsgIcon::kError, MsgButtons::kOkCancel), MsgAnswer::kCancel);
  EXPECT_EQ(p.Show("drei", "C", MsgIcon::kNone, MsgButtons::kYesNoCancel), MsgAnswer::kYes);
  Prompter& base = p;  // the default icon and buttons are the interface's
  EXPECT_EQ(base.Show("vier", "D"), MsgAnswer::kOk);
  ASSERT_EQ(p.messages().size(), 4u);
  EXPECT_EQ(p.messages()[1].text, "zwei");
  EXPECT_EQ(p.messages()[1].caption, "B");
  EXPECT_EQ(p.messages()[1].icon, MsgIcon::kError);
  EXPECT_EQ(p.messages()[1].buttons, MsgButtons::kOkCancel);
  p.Clear();
  EXPECT_TRUE(p.messages().empty());
  // A new script starts from its first answer.
  p.Script({MsgAnswer::kNo});
  EXPECT_EQ(p.Show("x", "y", MsgIcon::kNone, MsgButtons::kYesNo), MsgAnswer::kNo);
}

TEST(PrompterTest, StderrPrompterAnswersDefaultsOrTheSetQuestionAnswer) {
  StderrPrompter p(/*quiet=*/true);
  EXPECT_EQ(p.Show("t", "c", MsgIcon::kNone, MsgButtons::kYesNo), MsgAnswer::kYes);
  p.set_question_answer(MsgAnswer::kNo);
  EXPECT_EQ(p.Show("t", "c", MsgIcon::kNone, MsgButtons::kYesNoCancel), MsgAnswer::kNo);
  EXPECT_EQ(p.Show("t", "c", MsgIcon::kNone, MsgButtons::kOkCancel), MsgAnswer::kOk);
}

}  // namespace
}  // namespace kq
