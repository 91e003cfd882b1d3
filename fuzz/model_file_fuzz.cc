// libFuzzer harness for model files: any bytes on disk must read without fault, hang or
// unbounded allocation, and leave a grid of a size the format allows.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "builder/dictionary/alphabet.h"
#include "builder/model/model_file.h"
#include "builder/model/samling.h"
#include "platform/prompter.h"
#include "platform/text_file.h"

namespace {

// One scratch file per fuzzing process, removed at exit.
class ScratchFile {
 public:
  ScratchFile() {
    char path[] = "/tmp/kq_model_fuzz_XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0) std::abort();
    close(fd);
    path_ = path;
  }
  ~ScratchFile() { unlink(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFile scratch;
  if (!kq::WriteFileAtomic(scratch.path(),
                           std::string_view(reinterpret_cast<const char*>(data), size))) {
    std::abort();
  }
  kq::StderrPrompter prompter(/*quiet=*/true);
  kq::Alphabet alphabet;
  alphabet.SetLanguage(kq::lang::kGerman, prompter);
  kq::Samling model(7, 5);
  kq::ReadModelFile(scratch.path(), model, alphabet, prompter);
  if (model.width() < 1 || model.width() > 50 || model.height() < 1 || model.height() > 50) {
    std::abort();
  }
  return 0;
}
