// libFuzzer harness for the settings file: any bytes as KqDe.ini must start the application
// without fault; setting the output folder must then read back as set and leave every other
// key as it was.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "builder/shell/app_state.h"
#include "builder/shell/paths.h"
#include "fuzz/scratch.h"
#include "platform/clock.h"
#include "platform/file_info.h"
#include "platform/key_poll.h"
#include "platform/profile.h"
#include "platform/prompter.h"
#include "platform/registry.h"

namespace {

struct Folder {
  kq::fuzz::ScratchFolder folder{"settings_fuzz"};
  Folder() {
    if (::chdir(folder.path().c_str()) != 0) std::abort();
  }
};

constexpr const char* kOtherKeys[] = {"Dictionary", "ModelOgVej", "Parametre", "Skabelon"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Folder scratch;
  const std::string ini = scratch.folder.File("KqDe.ini");
  kq::fuzz::WriteOrDie(ini, kq::fuzz::AsText(data, size));

  kq::StderrPrompter prompter(/*quiet=*/true);
  kq::FakeClock clock;
  kq::NoKeys keys;
  kq::Registry registry(scratch.folder.File("registry"));
  kq::AppState app(kq::AppServices{prompter, clock, keys, registry, kq::WorkingFolder()}, 1);
  // Start-up leaves the working folder alone.
  if (kq::WorkingFolder() != scratch.folder.path()) std::abort();

  const kq::Profile settings(ini, "Opsat");
  std::string before[4];
  for (int i = 0; i < 4; ++i) before[i] = settings.GetString(kOtherKeys[i], "\x01", 100000);
  if (!app.config().SetOutputFolder("neu")) return 0;  // a file the profile will not rewrite
  if (settings.GetString("Gemmested", "") != "neu") std::abort();
  for (int i = 0; i < 4; ++i) {
    if (settings.GetString(kOtherKeys[i], "\x01", 100000) != before[i]) std::abort();
  }
  return 0;
}
