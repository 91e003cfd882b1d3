// Small grids, dictionaries and an independent filled-grid check for the generator tests.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "builder/dictionary/alphabet.h"
#include "builder/dictionary/bog_point.h"
#include "builder/generator/walk.h"
#include "builder/model/simpelarr.h"
#include "platform/prompter.h"

namespace kq::testing_gen {

// A grid from rows of equal length ('#' clue cell, ' ' empty, else a letter).
inline Simpelarr MakeGrid(const std::vector<std::string>& rows) {
  Simpelarr grid(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x) grid.At(int(x), int(y)) = rows[y][x];
  return grid;
}

inline std::vector<std::string> Rows(const Simpelarr& grid) {
  std::vector<std::string> rows;
  for (int y = 0; y < grid.height(); ++y) rows.emplace_back(grid.Row(y));
  return rows;
}

inline std::unique_ptr<BogPoint> MakeDictionary(const std::vector<std::string>& words,
                                                const Alphabet& alphabet) {
  RecordingPrompter prompter;
  auto store = std::make_unique<BogPoint>(20000);
  for (const auto& w : words) store->InsertWord(w, alphabet, prompter);
  return store;
}

// A walk stop at (x, y) in direction dir with back-jump count rc.
inline Vejstop MakeStop(int x, int y, int dir, int rc = 0, int type = 0) {
  Vejstop s;
  s.x = x;
  s.y = y;
  s.dir = static_cast<uint8_t>(dir);
  s.rc = rc;
  s.type = type;
  return s;
}

// Every maximal run of >= 2 cells across and down, read straight from the rows.
inline std::vector<std::string> Runs(const std::vector<std::string>& rows) {
  std::vector<std::string> runs;
  auto flush = [&runs](std::string& run) {
    if (run.size() >= 2) runs.push_back(run);
    run.clear();
  };
  for (const auto& row : rows) {
    std::string run;
    for (char c : row) c == '#' ? flush(run) : run.push_back(c);
    flush(run);
  }
  for (size_t x = 0; x < rows[0].size(); ++x) {
    std::string run;
    for (const auto& row : rows) row[x] == '#' ? flush(run) : run.push_back(row[x]);
    flush(run);
  }
  return runs;
}

// Empty when the filled grid is sound: no empty cell, clue cells where they were, every run
// of >= 2 letters a dictionary word, and no word twice. Otherwise says what is wrong.
inline std::string CheckFilled(const std::vector<std::string>& before,
                               const std::vector<std::string>& after,
                               const std::set<std::string>& words) {
  if (before.size() != after.size()) return "size changed";
  for (size_t y = 0; y < before.size(); ++y) {
    for (size_t x = 0; x < before[y].size(); ++x) {
      if ((before[y][x] == '#') != (after[y][x] == '#')) return "clue cell moved";
      if (after[y][x] == ' ') return "empty cell left";
      if (before[y][x] != ' ' && before[y][x] != after[y][x]) return "given letter changed";
    }
  }
  std::set<std::string> seen;
  for (const auto& run : Runs(after)) {
    if (!words.count(run)) return "not a word: " + run;
    if (!seen.insert(run).second) return "word twice: " + run;
  }
  return "";
}

}  // namespace kq::testing_gen
