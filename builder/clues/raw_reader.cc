// Reads a raw crossword into a puzzle.
#include "builder/clues/raw_reader.h"

#include <charconv>
#include <cstddef>
#include <vector>

#include "builder/clues/grid_words.h"
#include "platform/cp1252.h"
#include "platform/text_file.h"

namespace kq::clues {
namespace {

bool Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return false;
}

// The text's lines without their line ends (LF, CR LF or a lone CR at the end of a line).
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    pos = end + 1;
  }
  return lines;
}

// Reads one decimal number after optional blanks; false when there is none or it is too big.
bool ReadNumber(std::string_view& text, int* value) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  const char* first = text.data();
  const char* last = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(first, last, *value);
  if (ec != std::errc() || ptr == first) return false;
  text.remove_prefix(static_cast<std::size_t>(ptr - first));
  return true;
}

std::string RowLabel(std::size_t row) {
  return "Zeile " + std::to_string(row + 2);
}

}  // namespace

bool PuzzleFromRawText(std::string_view bytes, Puzzle* out, std::string* error) {
  if (bytes.size() > kMaxRawCrosswordBytes) {
    return Fail(error, "Die Datei ist zu groß für ein Rohrätsel");
  }
  // The builder writes cp1252; a grid typed by hand on Linux may come as UTF-8.
  std::string text;
  if (LooksLikeUtf8(bytes)) {
    if (!Utf8ToCp1252(bytes, &text)) {
      return Fail(error, "Die Datei enthält Zeichen, die kein Rätselbuchstabe sein können");
    }
  } else {
    text.assign(bytes);
  }
  const std::vector<std::string_view> lines = SplitLines(text);
  if (lines.empty()) return Fail(error, "Die Datei ist leer");

  std::string_view header = lines[0];
  int width = 0;
  int height = 0;
  if (!ReadNumber(header, &width) || !ReadNumber(header, &height)) {
    return Fail(error, "Die erste Zeile nennt nicht Breite und Höhe des Rätsels");
  }
  while (!header.empty() && (header.front() == ' ' || header.front() == '\t')) {
    header.remove_prefix(1);
  }
  if (!header.empty()) {
    return Fail(error, "Die erste Zeile enthält mehr als Breite und Höhe des Rätsels");
  }
  if (width < 1 || height < 1 || width > kMaxRawSide || height > kMaxRawSide) {
    return Fail(error, "Unmögliche Rätselgröße " + std::to_string(width) + " x " +
                           std::to_string(height) + " (erlaubt 1 bis " +
                           std::to_string(kMaxRawSide) + ")");
  }
  if (lines.size() < static_cast<std::size_t>(height) + 1) {
    return Fail(error, "Das Rätsel hat " + std::to_string(lines.size() - 1) + " statt " +
                           std::to_string(height) + " Zeilen");
  }
  for (std::size_t extra = static_cast<std::size_t>(height) + 1; extra < lines.size(); ++extra) {
    if (!lines[extra].empty()) {
      return Fail(error, RowLabel(extra - 1) + ": Text nach der letzten Rätselzeile");
    }
  }

  Puzzle puzzle;
  puzzle.width = width;
  puzzle.height = height;
  puzzle.cells.reserve(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const std::string_view row = lines[static_cast<std::size_t>(y) + 1];
    if (row.size() != static_cast<std::size_t>(width)) {
      return Fail(error, RowLabel(static_cast<std::size_t>(y)) + " hat " +
                             std::to_string(row.size()) + " statt " + std::to_string(width) +
                             " Zeichen");
    }
    for (int x = 0; x < width; ++x) {
      const auto byte = static_cast<unsigned char>(row[static_cast<std::size_t>(x)]);
      if (byte < 0x20 || byte == 0x7F) {
        return Fail(error, RowLabel(static_cast<std::size_t>(y)) + ", Spalte " +
                               std::to_string(x + 1) + ": Steuerzeichen im Rätsel");
      }
      puzzle.cells.push_back(byte == '#'   ? kClueCell
                             : byte == ' ' ? kEmptyCell
                                           : Cp1252ToUnicode(static_cast<unsigned char>(
                                                 Cp1252Upper(static_cast<char>(byte)))));
    }
  }
  puzzle.words = FindWords(puzzle);
  *out = std::move(puzzle);
  return true;
}

bool ReadRawCrossword(const std::string& path, Puzzle* out, std::string* error) {
  std::string bytes;
  if (!ReadFileBytes(path, &bytes, kMaxRawCrosswordBytes)) {
    std::string reason = ReadObstacle(path, kMaxRawCrosswordBytes);
    return Fail(error, TextForMessage(path) + ": Das Rohrätsel kann nicht gelesen werden" +
                           (reason.empty() ? std::string() : " (" + reason + ")"));
  }
  std::string reason;
  if (!PuzzleFromRawText(bytes, out, &reason)) {
    return Fail(error, TextForMessage(path) + ": " + reason);
  }
  return true;
}

}  // namespace kq::clues
