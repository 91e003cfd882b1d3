// libFuzzer harness for template files: any bytes, loaded as a template with everything it
// names, must end without fault, hang or runaway allocation. The template can only name files
// of its scratch folder (path separators in the input become '_'), which holds a model, a
// word list, a walk and a parameter file under short names the fuzzer can find.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "builder/dictionary/alphabet.h"
#include "builder/generator/search_parameters.h"
#include "builder/generator/walk.h"
#include "builder/generator/walk_builder.h"
#include "builder/model/model_file.h"
#include "builder/shell/app_state.h"
#include "fuzz/scratch.h"
#include "platform/clock.h"
#include "platform/file_info.h"
#include "platform/key_poll.h"
#include "platform/prompter.h"
#include "platform/registry.h"

namespace {

// The scratch folder with the files a template may name; the process works in it.
struct Library {
  kq::fuzz::ScratchFolder folder{"template_fuzz"};
  kq::StderrPrompter prompter{/*quiet=*/true};
  Library() {
    kq::Samling model(5, 4);
    model.Get(2, 2).SetClue("x");
    if (!kq::WriteModelFile(folder.File("m.ktd"), model, prompter)) std::abort();
    kq::fuzz::WriteOrDie(folder.File("d.txt"), "ABC\nDEF\nHAUS\nMAUS\nLAUS\n");
    kq::Walk walk;
    kq::AutoWalk(model, walk, prompter);
    if (!kq::WriteWalkFile(folder.File("w.vej"), walk)) std::abort();
    if (!kq::WriteParameterFile(folder.File("p.par"), kq::SearchParameters{})) std::abort();
    if (::chdir(folder.path().c_str()) != 0) std::abort();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Library library;
  std::string text(kq::fuzz::AsText(data, size));
  for (char& c : text) {
    if (c == '/' || c == '\\') c = '_';
  }
  kq::fuzz::WriteOrDie(library.folder.File("t.skb"), text);

  kq::FakeClock clock;
  kq::NoKeys keys;
  kq::Registry registry(library.folder.File("registry"));
  kq::AppState app(kq::AppServices{library.prompter, clock, keys, registry, kq::WorkingFolder()},
                   1);
  app.config().data_folders().clear();
  app.LoadTemplate("t.skb");
  const kq::AppConfig& config = app.config();
  if (config.output_folder().size() > kq::AppState::kMaxDestDir &&
      config.output_folder() != config.settings().GetString("Gemmested", "")) {
    std::abort();
  }
  const int lang = app.work().language();
  if (lang < 0 || lang > 10) std::abort();
  return 0;
}
