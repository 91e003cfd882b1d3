#include "builder/cli/commands.h"
#include "platform/cp1252.h"

namespace kq::cli {

std::string FromTerminal(const std::string& text) {
  std::string converted;
  if (!LooksLikeUtf8(text)) return text;
  Utf8ToCp1252(text, &converted);
  return converted;
}

std::string ForTerminal(const std::string& text) {
  return Cp1252ToUtf8(text);
}

}  // namespace kq::cli
