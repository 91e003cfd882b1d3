// HandOver and the runs that hand raw crosswords to the drawer.
#include "builder/shell/drawer_link.h"

#include <chrono>
#include <thread>

#include "builder/generator/walk_builder.h"
#include "builder/shell/paths.h"
#include "platform/file_info.h"
#include "platform/file_system.h"
#include "platform/program_start.h"
#include "platform/thread_id.h"
#include "platform/window_messages.h"

namespace kq {
namespace {

bool DrawerFound() {
  return FindWindow(drawer::kWindowClass, drawer::kWindowTitle);
}

}  // namespace

std::string NoBlockText() {
  return std::string(
             "Das Rohrätsel kann dem Zeichnerprogramm nicht übergeben werden: der gemeinsame "
             "Speicherblock \"") +
         drawer::kMappingName +
         "\" lässt sich nicht anlegen.\nDas Rohrätsel wird im Texteditor gezeigt.";
}

DrawerLink::DrawerLink(SharedMemory* mapping, DrawerLinkHost& host, std::string program_folder)
    : mapping_(mapping), host_(host), program_folder_(std::move(program_folder)) {}

std::vector<std::string> DrawerLink::DrawerCandidates(const std::string& current_folder) const {
  // An installation lays the drawer out under its Windows names ("Draw/Rivizari.exe"): the
  // folder and the program are found in any letter case, with or without the ending.
  const std::string names[] = {drawer::kProgram, std::string(drawer::kProgram) + ".exe"};
  std::vector<std::string> out;
  for (const std::string& name : names) {
    out.push_back(ExistingCaseOf(JoinPath(JoinPath(current_folder, "../DRAW"), name)));
  }
  if (!program_folder_.empty()) {
    // The installation's drawer folder beside the builder's ("Builder/" and "Draw/"), then
    // the builder's own folder (the package and the build put both programs into one).
    for (const std::string& name : names) {
      out.push_back(ExistingCaseOf(JoinPath(JoinPath(program_folder_, "../Draw"), name)));
    }
    for (const std::string& name : names) out.push_back(JoinPath(program_folder_, name));
  }
  return out;
}

bool DrawerLink::StartDrawer(const std::string& current_folder) {
  for (const std::string& program : DrawerCandidates(current_folder)) {
    if (!IsExecutableFile(program)) continue;
    const size_t slash = program.rfind('/');
    const int pid = StartProgram(program, {}, program.substr(0, slash));
    if (pid < 0) continue;
    ++starts_;
    // Wait until the drawer's window is up, it gave up, or the start took too long.
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(drawer::kStartWaitMs);
    while (std::chrono::steady_clock::now() < until) {
      if (DrawerFound()) {
        ReapWhenEnded(pid);  // the drawer lives on; its end leaves nothing behind
        return true;
      }
      if (ProgramEnded(pid)) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ReapWhenEnded(pid);
    return false;
  }
  return false;
}

void DrawerLink::HandOver(const std::string& path, bool activate,
                          const std::string& current_folder) {
  int failures = 0;
  bool found = DrawerFound();
  while (!found) {
    if (++failures >= drawer::kMaxLookups) break;
    StartDrawer(current_folder);
    if (!activate) host_.BringBuilderToFront();
    found = DrawerFound();
  }
  if (!found) {
    if (!path.empty()) host_.OpenInTextEditor(path);
    if (!activate) host_.BringBuilderToFront();
    return;
  }
  if (!path.empty()) {
    const std::string text = path.size() > kMaxPath ? path.substr(0, kMaxPath) : path;
    if (!mapping_ || !mapping_->Reattach() || !mapping_->WriteText(text)) {
      host_.HandOverFailed(NoBlockText());
      host_.OpenInTextEditor(path);
    } else {
      if (!SendWindowMessage(drawer::kWindowClass, drawer::kWindowTitle,
                             {drawer::kMessage, drawer::kRawCrosswordReady, CurrentThreadId()})) {
        host_.HandOverFailed(kNoAnswerText);
        host_.OpenInTextEditor(path);
      }
    }
  }
  if (activate) {
    SendWindowMessage(drawer::kWindowClass, drawer::kWindowTitle,
                      {drawer::kMessage, drawer::kComeToFront, host_.ActiveWindowHandle()});
  }
}

namespace {

// The front end's host for a hand-over run: forwards every call, and hands each raw crossword
// to the drawer as it is written; the one that takes produced past target, which ends the run,
// with activation. Called on the run's thread.
class HandingOverHost : public ForwardingRunHost {
 public:
  HandingOverHost(RunHost& host, DrawerLink& link, const RunContext& ctx)
      : ForwardingRunHost(host),
        link_(link),
        run_(ctx.run),
        stop_(ctx.stop),
        folder_(ctx.output_folder) {}

  void RawCrosswordWritten(const std::string& path, const Simpelarr& grid) override {
    ForwardingRunHost::RawCrosswordWritten(path, grid);
    // The stop flag ends the run before what it wrote last is handed over.
    if (stop_ && stop_->raised()) return;
    // The drawer is started from "../DRAW/" relative to the run's folder.
    link_.HandOver(path, run_.produced > run_.target, folder_);
  }

 private:
  DrawerLink& link_;
  const RunState& run_;
  const StopFlag* stop_;
  const std::string folder_;
};

}  // namespace

void HandOverRun(RunContext& ctx, DrawerLink& link, int n, bool keep_letters) {
  ctx.run.produced = 0;
  if (n <= 0) return;
  ctx.run.target = n - 1;
  HandingOverHost host(ctx.host, link, ctx);
  RunContext run = OnHost(ctx, host);
  run.hands_over = true;
  RunGeneration(run, keep_letters);
}

void HandOverBatch(RunContext& ctx, DrawerLink& link, int n, bool edit) {
  // The walk search is what the walk strategy fills along; the propagating filler needs none.
  if (ctx.filler.UsesWalk()) AutoWalk(ctx.model, ctx.walk, ctx.prompter);
  ctx.host.ShowStatusText(kRunProgressText);
  HandOverRun(ctx, link, n, edit);
  ctx.host.ShowStatusText("");
}

void ShowOneRawCrossword(RunContext& ctx, DrawerLink& link, bool edit) {
  ctx.run.last_raw.clear();
  if (ctx.filler.UsesWalk()) AutoWalk(ctx.model, ctx.walk, ctx.prompter);
  ctx.run.produced = 0;
  ctx.run.target = 1;
  RunGeneration(ctx, edit);
  if (!ctx.run.last_raw.empty()) link.HandOver(ctx.run.last_raw, true, ctx.output_folder);
}

}  // namespace kq
