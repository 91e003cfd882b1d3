#include "builder/cli/commands.h"
#include "platform/cp1252.h"

namespace kq::cli {

std::string FromTerminal(const std::string& text) {
  std::string converted;
  if (!LooksLikeUtf8(text)) return text;
  Utf8ToCp1252(text, &converted);
  return converted;
}

std::string OutsideCodePageProblem(const std::string& text) {
  if (!LooksLikeUtf8(text)) return "";
  std::string converted;
  for (size_t i = 0; i < text.size();) {
    size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    const std::string one = text.substr(i, n);
    if (!Utf8ToCp1252(one, &converted)) {
      return "'" + one +
             "' is no character of code page 1252, in which the builder keeps its words";
    }
    i += n;
  }
  return "";
}

std::string ForTerminal(const std::string& text) {
  return Cp1252ToUtf8(text);
}

}  // namespace kq::cli
