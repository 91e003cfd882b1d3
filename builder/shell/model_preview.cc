// Model files read for their pictures.
#include "builder/shell/model_preview.h"

#include "builder/dictionary/alphabet.h"
#include "builder/model/model_file.h"
#include "platform/prompter.h"

namespace kq {
std::optional<Samling> ReadModelPreview(const std::string& path) {
  Samling model;
  Alphabet alphabet;
  SilentPrompter quiet;
  if (path.empty() || !ReadModelFile(path, model, alphabet, quiet)) return std::nullopt;
  return model;
}

}  // namespace kq
