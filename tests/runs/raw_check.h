// Test helper: an independent validity check of raw crossword files, written from the file
// layout alone (it shares no code with the writer or the fill).
#pragma once

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kq::testing {

// Empty when the raw crossword at path is valid: first line "W\tH" and H rows of W
// characters, every line ending in CR LF; '#' exactly where clue_mask has '#' (when given,
// one string per row); no empty cell; every across and down run of two or more letters in
// words; no word twice. Otherwise the first problem found.
inline std::string CheckRawCrossword(const std::string& path, const std::set<std::string>& words,
                                     const std::vector<std::string>& clue_mask = {}) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot open " + path;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find("\r\n", pos);
    if (end == std::string::npos) return "line without CR LF at byte " + std::to_string(pos);
    lines.push_back(bytes.substr(pos, end - pos));
    pos = end + 2;
  }
  if (lines.empty()) return "empty file";
  int w = 0, h = 0;
  char tab = 0;
  std::istringstream head(lines[0]);
  head >> w;
  head.get(tab);
  head >> h;
  if (tab != '\t' || w <= 0 || h <= 0 || lines[0] != std::to_string(w) + "\t" + std::to_string(h))
    return "bad first line '" + lines[0] + "'";
  if (static_cast<int>(lines.size()) != h + 1) return "wrong number of rows";
  std::vector<std::string> g(lines.begin() + 1, lines.end());
  for (int y = 0; y < h; ++y) {
    if (static_cast<int>(g[y].size()) != w) return "row " + std::to_string(y) + " has wrong width";
    for (int x = 0; x < w; ++x) {
      if (g[y][x] == ' ') return "empty cell";
      if (!clue_mask.empty() && ((g[y][x] == '#') != (clue_mask[y][x] == '#')))
        return "clue cells differ from the model";
    }
  }
  std::multiset<std::string> seen;
  auto take = [&](const std::string& run) -> std::string {
    if (run.size() < 2) return "";
    if (!words.count(run)) return "not a word: " + run;
    if (seen.count(run)) return "word twice: " + run;
    seen.insert(run);
    return "";
  };
  for (int y = 0; y < h; ++y) {
    std::string run;
    for (int x = 0; x <= w; ++x) {
      if (x < w && g[y][x] != '#') {
        run.push_back(g[y][x]);
      } else {
        if (auto e = take(run); !e.empty()) return e;
        run.clear();
      }
    }
  }
  for (int x = 0; x < w; ++x) {
    std::string run;
    for (int y = 0; y <= h; ++y) {
      if (y < h && g[y][x] != '#') {
        run.push_back(g[y][x]);
      } else {
        if (auto e = take(run); !e.empty()) return e;
        run.clear();
      }
    }
  }
  return "";
}

}  // namespace kq::testing
