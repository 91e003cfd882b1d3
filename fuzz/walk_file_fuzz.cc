// libFuzzer harness for walk files: any bytes must read without fault or hang; what was read
// must write and read back as itself, and optimising it against a model and completing it
// with check stops must hold up for any coordinates.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "builder/generator/walk.h"
#include "builder/generator/walk_builder.h"
#include "builder/generator/walk_check_stops.h"
#include "builder/model/samling.h"
#include "fuzz/scratch.h"
#include "platform/prompter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const kq::fuzz::ScratchFolder scratch("walk_fuzz");
  static const std::string in = scratch.File("in.vej");
  static const std::string again = scratch.File("again.vej");
  kq::fuzz::WriteOrDie(in, kq::fuzz::AsText(data, size));

  kq::Walk walk;
  if (!kq::ReadWalkFile(in, walk)) std::abort();
  if (walk.End() >= walk.stops.size()) std::abort();  // a read walk always has its end marker
  const std::string text = kq::WalkFileText(walk);
  if (!kq::WriteWalkFile(again, walk)) std::abort();
  kq::Walk back;
  if (!kq::ReadWalkFile(again, back) || kq::WalkFileText(back) != text) std::abort();

  // Stops anywhere (also far outside the grid) against a 7 by 5 model with clue cells.
  if (walk.End() > 2000) return 0;  // optimising is quadratic in the stops; bound the work
  kq::StderrPrompter prompter(/*quiet=*/true);
  kq::Samling model(7, 5);
  model.Get(3, 2).SetClue("a");
  model.Get(5, 4).SetClue("b");
  kq::OptimiseWalk(model, walk, prompter);
  const size_t before = walk.End();
  const size_t added = kq::AddCheckStops(model, walk);
  if (walk.End() != before + added) std::abort();
  if (kq::AddCheckStops(model, walk) != 0) std::abort();  // complete after one pass
  return 0;
}
