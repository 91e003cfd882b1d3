// A builder shell without a window: the application state in a temporary start folder, the
// scripted port, the grid editor and the commands.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "builder/shell/commands.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "tests/shell/scripted_port.h"

namespace kq::testing {

class ShellFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("kq_shell_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "home");
    registry_ = std::make_unique<Registry>((root_ / "registry").string());
    app_ = std::make_unique<AppState>(
        AppServices{port_.messages, clock_, keys_, *registry_, (root_ / "home").string()}, 1);
    grid_ = std::make_unique<GridEditor>(*app_, port_);
    link_ = std::make_unique<DrawerLink>(nullptr, link_host_, "");
    commands_ = std::make_unique<BuilderCommands>(*app_, port_, *grid_, *link_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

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

  std::filesystem::path root_;
  ScriptedPort port_;
  FakeClock clock_;
  NoKeys keys_;
  std::unique_ptr<Registry> registry_;
  std::unique_ptr<AppState> app_;
  std::unique_ptr<GridEditor> grid_;
  DrawerLinkHost link_host_;
  std::unique_ptr<DrawerLink> link_;
  std::unique_ptr<BuilderCommands> commands_;
};

}  // namespace kq::testing
