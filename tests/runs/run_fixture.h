// Test fixture for generation runs: a small model, a small dictionary, scripted services and a
// temporary output folder that is the current folder's sibling.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "builder/dictionary/alphabet.h"
#include "builder/dictionary/bog_point.h"
#include "builder/generator/filler.h"
#include "builder/generator/propagate_strategy.h"
#include "builder/generator/run.h"
#include "builder/generator/run_parallel.h"
#include "builder/generator/search_parameters.h"
#include "builder/generator/walk.h"
#include "builder/generator/walk_builder.h"
#include "builder/model/model_file.h"
#include "builder/model/samling.h"
#include "platform/clock.h"
#include "platform/key_poll.h"
#include "platform/prompter.h"
#include "platform/random.h"
#include "platform/text_file.h"

namespace kq::testing {

// Records what a run shows; can fail the priority change or act before an attempt.
class RecordingHost : public RunHost {
 public:
  void ShowStatusText(std::string_view t) override { status.emplace_back(t); }
  void ShowPointer(bool visible) override { pointer_visible = visible; }
  void DrawCounts(int, int, std::time_t) override {
    if (before_attempt) before_attempt();
  }
  void MarkModifiedUnnamed() override { marked = true; }
  void RawCrosswordWritten(const std::string& path, const Simpelarr&) override {
    written.push_back(path);
  }
  std::unique_ptr<IdlePriority> EnterIdlePriority() override {
    // The test thread keeps its priority; only the answer is faked.
    return priority_ok ? std::make_unique<IdlePriority>(IdlePriority::Unchanged{}) : nullptr;
  }

  std::vector<std::string> status;
  std::vector<std::string> written;
  bool pointer_visible = true;
  bool marked = false;
  bool priority_ok = true;
  std::function<void()> before_attempt;
};

class RunFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("kq_runs_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "home");
    std::filesystem::create_directories(root_ / "out");
    old_cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(root_ / "home");
  }
  void TearDown() override {
    std::filesystem::current_path(old_cwd_);
    std::filesystem::remove_all(root_);
  }

  // Runs a shell command in the current folder, with the fixture's own cache folder so that no
  // dictionary cache lands in the user's; answers its exit code and its standard output.
  int RunCommand(const std::string& command, std::string* out) {
    const std::string cmd = "XDG_CACHE_HOME='" + (root_ / "cache").string() + "' " + command;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    size_t n;
    out->clear();
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out->append(buf, n);
    const int status = ::pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // A model of `rows` strings: '#' a clue cell, '.' an empty letter cell, else a letter.
  void SetModel(const std::vector<std::string>& rows) {
    mask_ = rows;
    model_ = Samling(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < model_.height(); ++y) {
      for (int x = 0; x < model_.width(); ++x) {
        char c = rows[y][x];
        if (c == '#') {
          model_.Get(x + 1, y + 1).SetClue("clue");
        } else if (c != '.') {
          model_.Get(x + 1, y + 1).SetLetter(c);
        }
      }
    }
  }

  void SetWords(const std::vector<std::string>& words) {
    words_.clear();
    dictionary_ = std::make_shared<BogPoint>(2000);
    for (const auto& w : words) {
      dictionary_->InsertWord(w, alphabet_, prompter_);
      words_.insert(w);
    }
  }

  // ABC, BCD, ..., YZA, ZAB: every letter at every position of exactly one word, and no
  // word with a letter twice (so one-cell crossings never repeat within a word).
  static std::vector<std::string> TripleWords() {
    std::vector<std::string> w;
    for (int i = 0; i < 26; ++i) {
      w.push_back({static_cast<char>('A' + i), static_cast<char>('A' + (i + 1) % 26),
                   static_cast<char>('A' + (i + 2) % 26)});
    }
    return w;
  }

  // Builds the walk and the filler of `strategy` and answers a run context writing into out/.
  RunContext& Context(bool stop_at_target = true, FillStrategy strategy = FillStrategy::kWalk) {
    AutoWalk(model_, walk_, prompter_);
    const FillContext fc{.dictionary = dictionary_,
                         .alphabet = alphabet_,
                         .walk = walk_,
                         .parameters = parameters_,
                         .rotation = rotation_,
                         .random = random_,
                         .clock = clock_,
                         .keys = keys_,
                         .prompter = prompter_,
                         .stop = &stop_,
                         .poll_interval = poll_interval_,
                         .propagate_index = &index_source_};
    filler_ = MakeFiller(strategy, fc, fill_state_);
    ctx_ = std::make_unique<RunContext>(RunContext{.filler = *filler_,
                                                   .walk = walk_,
                                                   .fill_state = fill_state_,
                                                   .run = run_,
                                                   .model = model_,
                                                   .random = random_,
                                                   .clock = clock_,
                                                   .keys = keys_,
                                                   .prompter = prompter_,
                                                   .host = host_,
                                                   .output_folder = (root_ / "out").string(),
                                                   .stop_at_target = stop_at_target,
                                                   .stop = &stop_});
    return *ctx_;
  }

  // A parallel run over the fixture's model, words, walk and services, writing into out/.
  ParallelRunSetup ParallelSetup(int jobs, FillStrategy strategy = FillStrategy::kWalk) {
    return ParallelRunSetup{.dictionary = dictionary_,
                            .alphabet = alphabet_,
                            .walk = walk_,
                            .parameters = parameters_,
                            .model = model_,
                            .clock = clock_,
                            .keys = keys_,
                            .prompter = prompter_,
                            .host = host_,
                            .run = run_,
                            .output_folder = (root_ / "out").string(),
                            .jobs = jobs,
                            .strategy = strategy};
  }

  // A template lib/t.skb naming its files relatively: the fixture's model (m.ktd), its words
  // as a plain list (words.txt), a walk built for the model (w.vej) and the parameters
  // (p.par). `tail` ends the template's section (its output folder, further keys).
  void WriteTemplate(const std::string& tail) {
    const std::filesystem::path lib = root_ / "lib";
    std::filesystem::create_directories(lib);
    ASSERT_TRUE(WriteModelFile((lib / "m.ktd").string(), model_, prompter_));
    std::string list;
    for (const auto& w : words_) list += w + "\n";
    ASSERT_TRUE(WriteFileAtomic((lib / "words.txt").string(), list));
    AutoWalk(model_, walk_, prompter_);
    ASSERT_TRUE(WriteWalkFile((lib / "w.vej").string(), walk_));
    ASSERT_TRUE(WriteParameterFile((lib / "p.par").string(), parameters_));
    ASSERT_TRUE(WriteFileAtomic((lib / "t.skb").string(),
                                "[Skabelon]\r\nModel=m.ktd\r\nSprog=2\r\nTrie=words.txt\r\n"
                                "Vej=w.vej\r\nParametre=p.par\r\n" +
                                    tail));
  }

  std::vector<std::string> OutFiles() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(root_ / "out")) {
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::vector<std::string> Texts(bool captions = false) {
    std::vector<std::string> out;
    for (const auto& m : prompter_.messages()) out.push_back(captions ? m.caption : m.text);
    return out;
  }

  std::filesystem::path root_;
  std::filesystem::path old_cwd_;
  Alphabet alphabet_;
  RecordingPrompter prompter_;
  std::shared_ptr<BogPoint> dictionary_;
  std::set<std::string> words_;
  Samling model_;
  std::vector<std::string> mask_;
  Walk walk_;
  SearchParameters parameters_;
  uint32_t rotation_ = kInitialRotation;
  Random random_{7};
  FakeClock clock_;
  ScriptedKeys keys_;
  FillState fill_state_;
  RunState run_;
  RecordingHost host_;
  StopFlag stop_;
  int poll_interval_ = kDefaultPollInterval;
  PropagateIndexSource index_source_;  // the propagate filler's words, outlives the filler
  std::unique_ptr<Filler> filler_;
  std::unique_ptr<RunContext> ctx_;
};

}  // namespace kq::testing
