// A builder shell without a window: the command world (a temporary start folder, the
// application state, the scripted port), the grid editor and the commands.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "builder/shell/commands.h"
#include "platform/clock.h"
#include "tests/shell/command_world.h"

namespace kq::testing {

class ShellFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    app_ = &world_.app();
    root_ = world_.Path("");
    grid_ = std::make_unique<GridEditor>(*app_, port_);
    link_ = std::make_unique<DrawerLink>(nullptr, link_host_, "");
    commands_ = std::make_unique<BuilderCommands>(*app_, port_, *grid_, *link_);
  }

  // A model of rows: '#' a clue cell, '.' an empty letter cell, else that letter.
  void SetModel(const std::vector<std::string>& rows) {
    Samling m(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < m.height(); ++y) {
      for (int x = 0; x < m.width(); ++x) {
        const char c = rows[y][x];
        if (c == '#') {
          m.Get(x + 1, y + 1).SetClue("??");
        } else if (c != '.') {
          m.Get(x + 1, y + 1).SetLetter(c);
        }
      }
    }
    app_->document().model() = m;
  }
  // The model as rows in the same notation.
  std::vector<std::string> ModelRows() const {
    const Samling& m = app_->document().model();
    std::vector<std::string> rows;
    for (int y = 1; y <= m.height(); ++y) {
      std::string row;
      for (int x = 1; x <= m.width(); ++x) {
        const Felt& f = m.Get(x, y);
        const char c = f.letter();
        row += f.is_clue() ? '#' : (c == ' ' || c == '\0' ? '.' : c);
      }
      rows.push_back(row);
    }
    return rows;
  }

  test::CommandWorld world_;  // the start folder, the state and the scripted port
  ScriptedPort& port_ = world_.port;
  AppState* app_ = nullptr;
  std::filesystem::path root_;  // the start folder
  FakeClock clock_;
  NoKeys keys_;
  std::unique_ptr<GridEditor> grid_;
  DrawerLinkHost link_host_;
  std::unique_ptr<DrawerLink> link_;
  std::unique_ptr<BuilderCommands> commands_;
};

}  // namespace kq::testing
