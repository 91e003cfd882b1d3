// libFuzzer harness for parameter files: any bytes must read without fault; a file that is
// read must leave values that write and read back unchanged, and one that is refused must
// change nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "builder/generator/search_parameters.h"
#include "fuzz/scratch.h"
#include "platform/prompter.h"

namespace {

bool Same(const kq::SearchParameters& a, const kq::SearchParameters& b) {
  return a.accept_percent == b.accept_percent && a.list_max == b.list_max &&
         a.replace_budget == b.replace_budget && a.small_jump == b.small_jump &&
         a.jump_interval == b.jump_interval && a.small_before_big == b.small_before_big &&
         a.big_jump == b.big_jump;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const kq::fuzz::ScratchFolder scratch("par_fuzz");
  static const std::string in = scratch.File("in.par");
  static const std::string again = scratch.File("again.par");
  kq::fuzz::WriteOrDie(in, kq::fuzz::AsText(data, size));

  kq::StderrPrompter prompter(/*quiet=*/true);
  const kq::SearchParameters start{7, 77, 777, 7, 7, 7, 7};
  kq::SearchParameters p = start;
  if (!kq::ReadParameterFile(in, p, prompter)) {
    if (!Same(p, start)) std::abort();
    return 0;
  }
  if (!kq::WriteParameterFile(again, p)) std::abort();
  kq::SearchParameters back{};
  if (!kq::ReadParameterFile(again, back, prompter) || !Same(back, p)) std::abort();
  // The dialog's record of the values validates to the same values where they are in range.
  kq::SearchParameters checked = p;
  kq::ValidateParameters(kq::FillTransport(p), checked, prompter);
  if (!Same(checked, p)) std::abort();
  return 0;
}
