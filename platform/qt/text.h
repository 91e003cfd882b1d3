// Text at the Qt edge: UTF-8 (the core's messages and paths) and cp1252 (cells, words and the
// paths the builder's files store) to and from QString. Any thread.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace kq {

// UTF-8 to QString and back.
inline QString Q(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
inline std::string U8(const QString& s) {
  return s.toUtf8().toStdString();
}

// cp1252 bytes to QString (every byte has its character) and back; characters the code page
// lacks become '?'.
QString FromCp1252(std::string_view bytes);
std::string ToCp1252(const QString& s);

}  // namespace kq
