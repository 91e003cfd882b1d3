// The ipuz form of a finished puzzle.
#include "builder/clues/ipuz.h"

#include <cstddef>
#include <exception>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "builder/clues/grid_words.h"
#include "platform/cp1252.h"
#include "platform/text_file.h"

namespace kq::clues {
namespace {

using nlohmann::json;

constexpr const char* kCrosswordKind = "http://ipuz.org/crossword#1";
constexpr const char* kArrowwordKind = "http://ipuz.org/crossword/arrowword#1";
// Largest grid read, cells along a side.
constexpr int kMaxIpuzSide = 100;

constexpr std::pair<Arrow, const char*> kArrowNames[] = {
    {Arrow::kRight, "right"},
    {Arrow::kDown, "down"},
    {Arrow::kDownThenRight, "down-right"},
    {Arrow::kUpThenRight, "up-right"},
    {Arrow::kRightThenDown, "right-down"},
    {Arrow::kLeftThenDown, "left-down"},
};
constexpr std::pair<Half, const char*> kHalfNames[] = {
    {Half::kFull, "full"}, {Half::kTop, "top"}, {Half::kBottom, "bottom"}};
constexpr std::pair<ClueOrigin, const char*> kOriginNames[] = {
    {ClueOrigin::kNone, "none"},          {ClueOrigin::kTyped, "typed"},
    {ClueOrigin::kUserFile, "user-file"}, {ClueOrigin::kThesaurus, "thesaurus"},
    {ClueOrigin::kProposal, "proposal"},
};

template <typename T, std::size_t N>
const char* NameOf(const std::pair<T, const char*> (&names)[N], T value) {
  for (const auto& [v, name] : names) {
    if (v == value) return name;
  }
  return names[0].second;
}

template <typename T, std::size_t N>
bool ValueOf(const std::pair<T, const char*> (&names)[N], const std::string& name, T* value) {
  for (const auto& [v, n] : names) {
    if (name == n) {
      *value = v;
      return true;
    }
  }
  return false;
}

void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The one code point of a UTF-8 text, or false when it holds none or more than one. The JSON
// reader has checked the encoding already.
bool SingleCodePoint(const std::string& text, char32_t* c) {
  if (text.empty()) return false;
  const auto b0 = static_cast<unsigned char>(text[0]);
  std::size_t len = b0 < 0x80 ? 1 : b0 < 0xE0 ? 2 : b0 < 0xF0 ? 3 : 4;
  if (text.size() != len) return false;
  char32_t value = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
  for (std::size_t i = 1; i < len; ++i) {
    value = (value << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
  }
  *c = value;
  return true;
}

// The writer keeps its keys in the order written (ipuz's own keys first).
using ojson = nlohmann::ordered_json;

ojson Coord(CellPos p) {
  return ojson::array({p.x + 1, p.y + 1});
}

ojson ClueEntry(const PuzzleWord& word) {
  ojson entry = ojson::object();
  entry["clue"] = word.clue.text;
  ojson cells = ojson::array();
  for (int i = 0; i < word.length; ++i) cells.push_back(Coord(word.Cell(i)));
  entry["cells"] = std::move(cells);
  entry["answer"] = word.answer;
  if (word.placement) {
    entry["location"] = Coord(word.placement->clue_cell);
    entry["org.kq:arrow"] = NameOf(kArrowNames, word.placement->arrow);
    entry["org.kq:half"] = NameOf(kHalfNames, word.placement->half);
  }
  entry["org.kq:origin"] = NameOf(kOriginNames, word.clue.origin);
  return entry;
}

// Reading: every failure throws this with its German reason; ReadIpuz turns it into false.
struct Bad {
  std::string reason;
};

const json& Member(const json& object, const char* key, const std::string& where) {
  auto it = object.find(key);
  if (it == object.end()) throw Bad{where + ": \"" + key + "\" fehlt"};
  return *it;
}

int Int(const json& value, const std::string& what) {
  if (!value.is_number_integer()) throw Bad{what + " ist keine ganze Zahl"};
  const auto v = value.get<long long>();
  if (v < -1'000'000 || v > 1'000'000) throw Bad{what + " ist außerhalb jedes Rätsels"};
  return static_cast<int>(v);
}

std::string String(const json& value, const std::string& what) {
  if (!value.is_string()) throw Bad{what + " ist kein Text"};
  return value.get<std::string>();
}

// A cell coordinate [column, row] counted from 1, inside the grid.
CellPos ReadCoord(const json& value, const Puzzle& puzzle, const std::string& what) {
  if (!value.is_array() || value.size() != 2) throw Bad{what + " ist kein Feld [Spalte, Zeile]"};
  const CellPos p{Int(value[0], what) - 1, Int(value[1], what) - 1};
  if (!puzzle.Inside(p)) throw Bad{what + " liegt außerhalb des Gitters"};
  return p;
}

// The arrow that leads from clue cell c to the first letter of word, if c is one of its
// candidate cells.
bool ArrowFits(const PuzzleWord& word, CellPos c, Arrow arrow) {
  const CellPos s = word.start;
  const bool across = word.direction == Direction::kAcross;
  switch (arrow) {
    case Arrow::kRight:
      return across && c == CellPos{s.x - 1, s.y};
    case Arrow::kDownThenRight:
      return across && c == CellPos{s.x, s.y - 1};
    case Arrow::kUpThenRight:
      return across && c == CellPos{s.x, s.y + 1};
    case Arrow::kDown:
      return !across && c == CellPos{s.x, s.y - 1};
    case Arrow::kRightThenDown:
      return !across && c == CellPos{s.x - 1, s.y};
    case Arrow::kLeftThenDown:
      return !across && c == CellPos{s.x + 1, s.y};
  }
  return false;
}

bool ArrowFromGeometry(const PuzzleWord& word, CellPos c, Arrow* arrow) {
  for (const auto& [a, name] : kArrowNames) {
    if (ArrowFits(word, c, a)) {
      *arrow = a;
      return true;
    }
  }
  return false;
}

void ReadGrid(const json& root, Puzzle& puzzle, std::map<int, CellPos>* circles) {
  const json& dims = Member(root, "dimensions", "Das Rätsel");
  if (!dims.is_object()) throw Bad{"\"dimensions\" ist kein Objekt"};
  const int width = Int(Member(dims, "width", "\"dimensions\""), "Die Breite");
  const int height = Int(Member(dims, "height", "\"dimensions\""), "Die Höhe");
  if (width < 1 || height < 1 || width > kMaxIpuzSide || height > kMaxIpuzSide) {
    throw Bad{"Unmögliche Rätselgröße " + std::to_string(width) + " x " + std::to_string(height)};
  }
  puzzle.width = width;
  puzzle.height = height;
  puzzle.cells.assign(static_cast<std::size_t>(width) * height, kEmptyCell);
  // The block's mark: "#" unless the puzzle names another.
  std::string block_mark = "#";
  if (auto it = root.find("block"); it != root.end() && it->is_string()) {
    block_mark = it->get<std::string>();
  }

  const json& grid = Member(root, "puzzle", "Das Rätsel");
  const json& solution = Member(root, "solution", "Das Rätsel");
  for (const json* rows : {&grid, &solution}) {
    const char* name = rows == &grid ? "\"puzzle\"" : "\"solution\"";
    if (!rows->is_array() || rows->size() != static_cast<std::size_t>(height)) {
      throw Bad{std::string(name) + " hat nicht " + std::to_string(height) + " Zeilen"};
    }
    for (const json& row : *rows) {
      if (!row.is_array() || row.size() != static_cast<std::size_t>(width)) {
        throw Bad{std::string(name) + ": eine Zeile hat nicht " + std::to_string(width) +
                  " Felder"};
      }
    }
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::string at = "Feld (" + std::to_string(x + 1) + "," + std::to_string(y + 1) + ")";
      const json& shape = grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      const json& letter = solution[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      char32_t& cell = puzzle.cells[static_cast<std::size_t>(y) * width + x];
      const bool block =
          (shape.is_string() && shape.get<std::string>() == block_mark) ||
          (shape.is_object() && shape.contains("cell") && shape["cell"].is_string() &&
           shape["cell"].get<std::string>() == block_mark);
      if (block) {
        cell = kClueCell;
        continue;
      }
      if (shape.is_object() && shape.contains("cell") && shape["cell"].is_number_integer() &&
          shape.contains("style") && shape["style"].is_object() &&
          shape["style"].value("shapebg", std::string()) == "circle") {
        const int number = Int(shape["cell"], at);
        if (number > 0 && !circles->emplace(number, CellPos{x, y}).second) {
          throw Bad{at + ": die Nummer " + std::to_string(number) + " steht zweimal im Gitter"};
        }
      }
      if (letter.is_null() || (letter.is_string() && letter.get<std::string>().empty())) continue;
      const std::string text = String(letter, at + " der Lösung");
      if (text == block_mark) throw Bad{at + ": Block in der Lösung, aber nicht im Rätsel"};
      char32_t c = 0;
      if (!SingleCodePoint(text, &c) || c == kEmptyCell || c < 0x20) {
        throw Bad{at + ": \"" + text + "\" ist kein einzelner Buchstabe"};
      }
      cell = c;
    }
  }
}

void ReadClues(const json& root, Puzzle& puzzle) {
  auto clues_it = root.find("clues");
  if (clues_it == root.end()) return;
  if (!clues_it->is_object()) throw Bad{"\"clues\" ist kein Objekt"};
  std::map<std::pair<Direction, CellPos>, std::size_t> word_at;
  for (std::size_t i = 0; i < puzzle.words.size(); ++i) {
    word_at[{puzzle.words[i].direction, puzzle.words[i].start}] = i;
  }
  std::set<std::size_t> seen;
  for (const auto& [list_name, direction] :
       {std::pair{"Across", Direction::kAcross}, std::pair{"Down", Direction::kDown}}) {
    auto list_it = clues_it->find(list_name);
    if (list_it == clues_it->end()) continue;
    if (!list_it->is_array()) throw Bad{std::string("\"") + list_name + "\" ist keine Liste"};
    std::size_t n = 0;
    for (const json& entry : *list_it) {
      ++n;
      const std::string what = std::string(list_name) + " " + std::to_string(n);
      // Clues of other origin without cells cannot be tied to a word; they are passed over.
      if (!entry.is_object() || !entry.contains("cells")) continue;
      const json& cells = entry["cells"];
      if (!cells.is_array() || cells.empty()) throw Bad{what + ": \"cells\" ist leer"};
      const CellPos start = ReadCoord(cells[0], puzzle, what + ", \"cells\"");
      auto found = word_at.find({direction, start});
      if (found == word_at.end()) throw Bad{what + ": kein Wort beginnt bei diesen Feldern"};
      PuzzleWord& word = puzzle.words[found->second];
      if (cells.size() != static_cast<std::size_t>(word.length)) {
        throw Bad{what + ": \"cells\" passt nicht zur Länge des Wortes"};
      }
      for (int i = 0; i < word.length; ++i) {
        if (ReadCoord(cells[static_cast<std::size_t>(i)], puzzle, what + ", \"cells\"") !=
            word.Cell(i)) {
          throw Bad{what + ": \"cells\" passt nicht zum Wort im Gitter"};
        }
      }
      if (!seen.insert(found->second).second) throw Bad{what + ": das Wort hat zwei Hinweise"};
      if (entry.contains("answer") &&
          String(entry["answer"], what + ", \"answer\"") != word.answer) {
        throw Bad{what + ": \"answer\" passt nicht zu den Buchstaben der Lösung"};
      }
      if (entry.contains("clue")) word.clue.text = String(entry["clue"], what + ", \"clue\"");
      word.clue.origin = word.clue.text.empty() ? ClueOrigin::kNone : ClueOrigin::kTyped;
      if (entry.contains("org.kq:origin") &&
          !ValueOf(kOriginNames, String(entry["org.kq:origin"], what), &word.clue.origin)) {
        throw Bad{what + ": unbekannte Herkunft des Hinweises"};
      }
      if (!entry.contains("location")) continue;
      const CellPos location = ReadCoord(entry["location"], puzzle, what + ", \"location\"");
      if (!puzzle.IsClueCell(location)) throw Bad{what + ": \"location\" ist kein Block"};
      Placement placement;
      placement.clue_cell = location;
      if (entry.contains("org.kq:arrow")) {
        if (!ValueOf(kArrowNames, String(entry["org.kq:arrow"], what), &placement.arrow)) {
          throw Bad{what + ": unbekannter Pfeil"};
        }
        if (!ArrowFits(word, location, placement.arrow)) {
          throw Bad{what + ": der Pfeil führt nicht vom Block zum Wort"};
        }
      } else if (!ArrowFromGeometry(word, location, &placement.arrow)) {
        throw Bad{what + ": der Block liegt nicht neben dem ersten Buchstaben"};
      }
      if (entry.contains("org.kq:half") &&
          !ValueOf(kHalfNames, String(entry["org.kq:half"], what), &placement.half)) {
        throw Bad{what + ": unbekannte Hälfte"};
      }
      word.placement = placement;
    }
  }
  // At most two clues to a cell, and two only in different halves.
  std::map<CellPos, std::vector<Half>> halves;
  for (const PuzzleWord& word : puzzle.words) {
    if (word.placement) halves[word.placement->clue_cell].push_back(word.placement->half);
  }
  for (const auto& [cell, hs] : halves) {
    const bool fits = hs.size() == 1 || (hs.size() == 2 && hs[0] != Half::kFull &&
                                         hs[1] != Half::kFull && hs[0] != hs[1]);
    if (!fits) {
      throw Bad{"Block (" + std::to_string(cell.x + 1) + "," + std::to_string(cell.y + 1) +
                "): die Hinweise überdecken sich"};
    }
  }
}

void ReadSolutionWord(const json& root, Puzzle& puzzle, const std::map<int, CellPos>& circles) {
  auto it = root.find("org.kq:solution-word");
  std::string word;
  std::vector<CellPos> cells;
  if (it != root.end()) {
    if (!it->is_object()) throw Bad{"Das Lösungswort ist kein Objekt"};
    word = String(Member(*it, "word", "Das Lösungswort"), "Das Lösungswort");
    const json& list = Member(*it, "cells", "Das Lösungswort");
    if (!list.is_array()) throw Bad{"Die Felder des Lösungsworts sind keine Liste"};
    for (const json& c : list) cells.push_back(ReadCoord(c, puzzle, "Ein Feld des Lösungsworts"));
  } else {
    // Of other origin: the circled cells, in the order of their numbers.
    for (const auto& [number, cell] : circles) {
      cells.push_back(cell);
      AppendUtf8(puzzle.At(cell), word);
    }
  }
  std::size_t letters = 0;
  for (char ch : word) letters += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  if (letters != cells.size())
    throw Bad{"Das Lösungswort hat nicht so viele Buchstaben wie Felder"};
  std::set<CellPos> distinct;
  std::string spelled;
  for (const CellPos& c : cells) {
    if (!puzzle.IsLetter(c)) throw Bad{"Ein Feld des Lösungsworts hat keinen Buchstaben"};
    if (!distinct.insert(c).second) throw Bad{"Ein Feld des Lösungsworts steht zweimal darin"};
    AppendUtf8(puzzle.At(c), spelled);
  }
  if (spelled != word) throw Bad{"Das Lösungswort passt nicht zu den Buchstaben seiner Felder"};
  puzzle.solution.word = std::move(word);
  puzzle.solution.cells = std::move(cells);
}

Puzzle ParseIpuz(std::string_view text) {
  if (text.size() > kMaxIpuzBytes) throw Bad{"Die Datei ist zu groß"};
  json root = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) throw Bad{"Kein gültiges JSON"};
  if (!root.is_object()) throw Bad{"Kein ipuz-Rätsel (kein JSON-Objekt)"};
  const json& kind = Member(root, "kind", "Das Rätsel");
  bool crossword = false;
  if (kind.is_array()) {
    for (const json& k : kind) {
      if (!k.is_string()) continue;
      const std::string name = k.get<std::string>();
      crossword |= name.rfind("http://ipuz.org/crossword", 0) == 0 ||
                   name.rfind("https://ipuz.org/crossword", 0) == 0;
    }
  }
  if (!crossword) throw Bad{"Kein ipuz-Kreuzworträtsel (\"kind\")"};

  Puzzle puzzle;
  std::map<int, CellPos> circles;
  ReadGrid(root, puzzle, &circles);
  puzzle.words = FindWords(puzzle);
  ReadClues(root, puzzle);
  ReadSolutionWord(root, puzzle, circles);
  if (auto it = root.find("title"); it != root.end()) puzzle.title = String(*it, "Der Titel");
  if (auto it = root.find("org.kq:language"); it != root.end()) {
    puzzle.language = Int(*it, "Die Sprache");
  }
  return puzzle;
}

// The written text: one top-level key a line, one grid row and one clue a line, the rest
// compact. Texts that are not UTF-8 are written with replacement characters, never refused.
std::string Layout(const ojson& root) {
  const auto dump = [](const ojson& v) {
    return v.dump(-1, ' ', false, ojson::error_handler_t::replace);
  };
  const auto lines = [&](const ojson& list, const std::string& indent) {
    if (list.empty()) return std::string("[]");
    std::string out = "[\n";
    for (std::size_t i = 0; i < list.size(); ++i) {
      out += indent + "  " + dump(list[i]) + (i + 1 < list.size() ? ",\n" : "\n");
    }
    return out + indent + "]";
  };
  std::string out = "{\n";
  std::size_t n = 0;
  for (auto it = root.begin(); it != root.end(); ++it, ++n) {
    out += "  " + dump(ojson(it.key())) + ": ";
    if (it.key() == "puzzle" || it.key() == "solution") {
      out += lines(it.value(), "  ");
    } else if (it.key() == "clues") {
      out += "{\n";
      std::size_t k = 0;
      for (auto list = it.value().begin(); list != it.value().end(); ++list, ++k) {
        out += "    " + dump(ojson(list.key())) + ": " + lines(list.value(), "    ") +
               (k + 1 < it.value().size() ? ",\n" : "\n");
      }
      out += "  }";
    } else {
      out += dump(it.value());
    }
    out += n + 1 < root.size() ? ",\n" : "\n";
  }
  return out + "}\n";
}

}  // namespace

std::string WriteIpuz(const Puzzle& puzzle) {
  std::map<CellPos, int> solution_number;
  for (std::size_t i = 0; i < puzzle.solution.cells.size(); ++i) {
    solution_number.emplace(puzzle.solution.cells[i], static_cast<int>(i) + 1);
  }
  const bool consistent =
      puzzle.width > 0 && puzzle.height > 0 &&
      puzzle.cells.size() == static_cast<std::size_t>(puzzle.width) * puzzle.height;
  ojson grid = ojson::array();
  ojson solution = ojson::array();
  for (int y = 0; consistent && y < puzzle.height; ++y) {
    ojson grid_row = ojson::array();
    ojson solution_row = ojson::array();
    for (int x = 0; x < puzzle.width; ++x) {
      const char32_t c = puzzle.At({x, y});
      if (c == kClueCell) {
        grid_row.push_back("#");
        solution_row.push_back("#");
      } else if (c == kEmptyCell) {
        grid_row.push_back(nullptr);
        solution_row.push_back(nullptr);
      } else {
        auto number = solution_number.find({x, y});
        if (number != solution_number.end()) {
          grid_row.push_back({{"cell", number->second}, {"style", {{"shapebg", "circle"}}}});
        } else {
          grid_row.push_back(0);
        }
        std::string letter;
        AppendUtf8(c, letter);
        solution_row.push_back(std::move(letter));
      }
    }
    grid.push_back(std::move(grid_row));
    solution.push_back(std::move(solution_row));
  }
  ojson across = ojson::array();
  ojson down = ojson::array();
  for (const PuzzleWord& word : puzzle.words) {
    (word.direction == Direction::kAcross ? across : down).push_back(ClueEntry(word));
  }
  ojson solution_word_cells = ojson::array();
  for (const CellPos& c : puzzle.solution.cells) solution_word_cells.push_back(Coord(c));

  ojson root = ojson::object();
  root["version"] = "http://ipuz.org/v2";
  root["kind"] = ojson::array({kCrosswordKind, kArrowwordKind});
  root["title"] = puzzle.title;
  root["clueplacement"] = "blocks";
  root["block"] = "#";
  root["empty"] = 0;
  root["dimensions"] = {{"width", puzzle.width}, {"height", puzzle.height}};
  root["puzzle"] = std::move(grid);
  root["solution"] = std::move(solution);
  root["clues"] = {{"Across", std::move(across)}, {"Down", std::move(down)}};
  root["org.kq:language"] = puzzle.language;
  root["org.kq:solution-word"] = {{"word", puzzle.solution.word},
                                  {"cells", std::move(solution_word_cells)}};
  return Layout(root);
}

bool ReadIpuz(std::string_view json_text, Puzzle* out, std::string* error) {
  try {
    Puzzle puzzle = ParseIpuz(json_text);
    *out = std::move(puzzle);
    return true;
  } catch (const Bad& bad) {
    if (error) *error = bad.reason;
  } catch (const std::exception&) {
    if (error) *error = "Das ipuz-Rätsel ist fehlerhaft";
  }
  return false;
}

bool ReadIpuzFile(const std::string& path, Puzzle* out, std::string* error) {
  std::string bytes;
  if (!ReadFileBytes(path, &bytes, kMaxIpuzBytes)) {
    const std::string reason = ReadObstacle(path, kMaxIpuzBytes);
    if (error) {
      *error = TextForMessage(path) + ": Das Rätsel kann nicht gelesen werden" +
               (reason.empty() ? std::string() : " (" + reason + ")");
    }
    return false;
  }
  std::string reason;
  if (!ReadIpuz(bytes, out, &reason)) {
    if (error) *error = TextForMessage(path) + ": " + reason;
    return false;
  }
  return true;
}

}  // namespace kq::clues
