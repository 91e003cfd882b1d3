// The cp1252 edge, over the core's converters.
#include "platform/qt/text.h"

#include "platform/cp1252.h"

namespace kq {

QString FromCp1252(std::string_view bytes) {
  return Q(Cp1252ToUtf8(bytes));
}

std::string ToCp1252(const QString& s) {
  std::string out;
  Utf8ToCp1252(U8(s), &out);
  return out;
}

}  // namespace kq
