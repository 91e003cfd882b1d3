// The link to the drawing program: finding or starting the drawer, handing it raw crosswords
// through the shared memory and the registered message, and the runs that feed it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "builder/generator/run.h"
#include "builder/shell/drawer_protocol.h"
#include "platform/shared_memory.h"

namespace kq {

namespace drawer {
constexpr int kMaxLookups = 8;  // so at most 7 starts
// How long one start may take to show the drawer's window (the system's start-up wait).
constexpr int kStartWaitMs = 10000;
}  // namespace drawer

// What the link needs from the front end. Each call comes on the thread that calls the link:
// a run's worker during a hand-over run or "Ein Rohrätsel bauen", the GUI thread when the
// person calls the drawer. Implementations pass GUI work on to the GUI thread.
class DrawerLinkHost {
 public:
  virtual ~DrawerLinkHost() = default;
  // After each start of the drawer and when it cannot be found, unless the hand-over activates
  // it (the builder keeps the front while a run hands over). Either thread.
  virtual void BringBuilderToFront() {}
  // The handle of the builder's active window, sent with the request to come to the front.
  // Either thread.
  virtual uint64_t ActiveWindowHandle() { return 0; }
  // Shows path in the desktop's text editor, or in a window of the builder when there is none.
  // Either thread.
  virtual void OpenInTextEditor(const std::string& /*path*/) {}
  // A drawer was found but the raw crossword could not be handed to it; text (German) says
  // why. The raw crossword then goes to the text editor as well. Either thread.
  virtual void HandOverFailed(const std::string& /*text*/) {}
};

// The message of a hand-over that failed: the block could not be had, or the drawer went away
// before it had handled the message.
inline constexpr char kHandOverFailedCaption[] = "Zeichnerprogramm";
// The block could not be had (it names the block).
std::string NoBlockText();
inline constexpr char kNoAnswerText[] =
    "Das Rohrätsel kann dem Zeichnerprogramm nicht übergeben werden: das Zeichnerprogramm hat "
    "nicht geantwortet.\nDas Rohrätsel wird im Texteditor gezeigt.";

// The builder's side of the link. Thread-compatible: one hand-over at a time.
class DrawerLink {
 public:
  // mapping may be null (the block could not be made): hand-overs then fail (the host hears
  // of it) and the raw crossword goes to the text editor. program_folder: the builder's own folder,
  // the second place the drawer is looked for.
  DrawerLink(SharedMemory* mapping, DrawerLinkHost& host, std::string program_folder);

  // Hands one raw crossword (none when path is empty) to the drawer, starting it when it is
  // not running (at most 7 starts; each from "../DRAW/" relative to current_folder, else from
  // the installation's "Draw/" beside the builder's folder, else from the builder's own
  // folder); with activate then asks it to come to the front. When the drawer cannot be found
  // the raw crossword goes to the text editor instead; when it is found but the hand-over
  // fails (no block, no answer), the host hears why and the raw crossword goes to the text
  // editor too. Before each hand-over the block is made again when its name no longer leads
  // to it.
  void HandOver(const std::string& path, bool activate, const std::string& current_folder);

  // The drawer programs tried, in order, for a start from current_folder.
  std::vector<std::string> DrawerCandidates(const std::string& current_folder) const;
  int starts() const { return starts_; }

 private:
  bool StartDrawer(const std::string& current_folder);
  SharedMemory* mapping_;
  DrawerLinkHost& host_;
  std::string program_folder_;
  int starts_ = 0;
};

// HandOverRun(N, keep letters): a generation run that hands each raw crossword to the drawer
// as it is written and ends with the N-th, in either menu, handed over with activation;
// produced counts from 0 and target is N - 1. Writes into ctx.output_folder (absolute), from
// where the drawer is started; a key or an interrupted attempt asks whether to go on; the stop
// flag ends it without asking and without handing over what it wrote last. Leaves the
// document's name and modified mark alone. Without a walk (for the walk strategy) shows "Sie
// müssen einen passenden Weg..." and makes nothing. Nothing at all for N <= 0.
void HandOverRun(RunContext& ctx, DrawerLink& link, int n, bool keep_letters);

// HandOverBatch(N): automatic walk search on the model (for a strategy that fills along the
// walk), the progress text, HandOverRun(N, edit), then the status text emptied.
void HandOverBatch(RunContext& ctx, DrawerLink& link, int n, bool edit);

// "&Ein Rohrätsel bauen...": walk search, one run with target 1, then the raw crossword
// handed over with activation.
void ShowOneRawCrossword(RunContext& ctx, DrawerLink& link, bool edit);

}  // namespace kq
