// A run works on a copy: the application state stays as it was while the worker runs, and
// changes only when the run's result is applied.
#include "builder/shell/run_job.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "tests/shell/shell_fixture.h"

namespace kq::testing {
namespace {

// Holds the worker at the first raw crossword until the test lets it go on.
class PausingHost : public RunHost {
 public:
  void RawCrosswordWritten(const std::string& path, const Simpelarr&) override {
    std::unique_lock<std::mutex> lock(mutex_);
    written_ = path;
    paused_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return go_on_; });
  }
  std::unique_ptr<IdlePriority> EnterIdlePriority() override {
    return std::make_unique<IdlePriority>(IdlePriority::Unchanged{});
  }
  std::string WaitForPause() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return paused_; });
    return written_;
  }
  void GoOn() {
    std::lock_guard<std::mutex> lock(mutex_);
    go_on_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string written_;
  bool paused_ = false;
  bool go_on_ = false;
};

using RunJobTest = ShellFixture;

TEST_F(RunJobTest, TheStateStaysAsItWasUntilTheResultIsApplied) {
  SetModel({"#...", "#..."});
  auto store = std::make_shared<BogPoint>(2000);
  for (const char* w : {"ABC", "DEF", "GHI", "AD", "BE", "CF", "GJ"}) {
    store->InsertWord(w, app_->work().alphabet(), port_.messages);
  }
  app_->work().ReplaceDictionary(store);
  app_->work().set_strategy(FillStrategy::kPropagate);
  app_->document().Loaded("model.ktd");
  app_->work().run().target = 1;
  const std::string out = (root_ / "out").string();
  std::filesystem::create_directories(out);

  RunJob job = MakeRunJob(
      *app_, [](RunWork& w) { RunGeneration(w.ctx, false); }, out);
  const std::vector<std::string> rows_before = ModelRows();
  const Random random_before = app_->work().random();
  auto unchanged = [&] {
    EXPECT_EQ(ModelRows(), rows_before);
    EXPECT_EQ(app_->work().run().produced, 0);
    EXPECT_EQ(app_->work().run().tries, 0);
    EXPECT_TRUE(app_->work().run().last_raw.empty());
    EXPECT_EQ(app_->work().fill_state().tries, 0);
    EXPECT_FALSE(app_->document().modified());
    EXPECT_FALSE(app_->document().unnamed());
    Random a = app_->work().random(), b = random_before;
    EXPECT_EQ(a.Rand(), b.Rand());
  };

  PausingHost host;
  RecordingPrompter worker_prompter;
  NoKeys worker_keys;
  RunResult result;
  std::thread worker([&] {
    result = ExecuteRun(std::move(job),
                        RunServices{clock_, worker_keys, worker_prompter, host, nullptr, nullptr});
  });
  const std::string written = host.WaitForPause();
  unchanged();  // while the worker is in the middle of its run
  host.GoOn();
  worker.join();
  unchanged();  // after it ended, until the result is applied
  EXPECT_TRUE(worker_prompter.messages().empty());

  ApplyRunResult(*app_, std::move(result));
  EXPECT_EQ(app_->work().run().produced, 1);
  EXPECT_EQ(app_->work().run().tries, 1);
  EXPECT_EQ(app_->work().run().last_raw, written);
  EXPECT_EQ(app_->work().fill_state().tries, 1);
  EXPECT_TRUE(app_->document().modified());
  EXPECT_TRUE(app_->document().unnamed());
  const std::vector<std::string> rows = ModelRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_NE(rows, rows_before);
  for (const std::string& row : rows) EXPECT_EQ(row.find('.'), std::string::npos) << row;
}

TEST_F(RunJobTest, ForcedWordsAndTheirSettingsTravelWithTheJob) {
  app_->config().forced_word_settings().draw_count = 4;
  RunJob job = MakeRunJob(
      *app_, [](RunWork& w) { w.forced_settings.draw_count = 2; }, root_.string());
  EXPECT_EQ(app_->config().forced_word_settings().draw_count, 4);
  PausingHost host;
  RunResult result = ExecuteRun(std::move(job),
                                RunServices{clock_, keys_, port_.messages, host, nullptr, nullptr});
  EXPECT_EQ(app_->config().forced_word_settings().draw_count, 4);
  ApplyRunResult(*app_, std::move(result));
  EXPECT_EQ(app_->config().forced_word_settings().draw_count, 2);
}

}  // namespace
}  // namespace kq::testing
