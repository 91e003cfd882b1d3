// Editing the grid: cursor, keys, characters, the clue toggle, size and zoom.
#include "builder/shell/grid_editor.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/leading_number.h"

namespace kq {

std::string SizeRangeMessage(const char* field, int low, int high) {
  return "Die Größe von " + std::string(field) + " muss zwischen " + std::to_string(low) + " und " +
         std::to_string(high) + " liegen";
}

void GridEditor::ClampCursor() {
  const Samling& m = app_.document().model();
  cursor_.x = std::clamp(cursor_.x, 1, m.width());
  cursor_.y = std::clamp(cursor_.y, 1, m.height());
}

void GridEditor::EmptyCursorCell() {
  app_.document().SetModified(true);
  Felt& f = app_.document().model().Get(cursor_.x, cursor_.y);
  if (!f.is_clue()) f.SetLetter(' ');
}

bool GridEditor::Key(GridKey key) {
  if (!editing()) {
    Refuse();
    return false;
  }
  ClampCursor();
  const Samling& m = app_.document().model();
  switch (key) {
    case GridKey::kRight:
      if (cursor_.x < m.width()) ++cursor_.x;
      direction_ = GridDirection::kAcross;
      return true;
    case GridKey::kLeft:
      if (cursor_.x > 1) --cursor_.x;
      direction_ = GridDirection::kAcross;
      return true;
    case GridKey::kDown:
      if (cursor_.y < m.height()) ++cursor_.y;
      direction_ = GridDirection::kDown;
      return true;
    case GridKey::kUp:
      if (cursor_.y > 1) --cursor_.y;
      direction_ = GridDirection::kDown;
      return true;
    case GridKey::kBackspace:
      if (direction_ == GridDirection::kAcross && cursor_.x > 1) --cursor_.x;
      if (direction_ == GridDirection::kDown && cursor_.y > 1) --cursor_.y;
      EmptyCursorCell();
      return true;
    case GridKey::kDelete:
      EmptyCursorCell();
      return true;
    case GridKey::kOther:
      return false;
  }
  return false;
}

void GridEditor::Char(char byte, bool representable) {
  if (!editing()) {
    Refuse();
    return;
  }
  ClampCursor();
  const Alphabet& a = app_.work().alphabet();
  if (!representable || byte == '\0' || (byte != ' ' && !a.IsLetter(byte))) return;
  app_.document().SetModified(true);
  Samling& m = app_.document().model();
  Felt& f = m.Get(cursor_.x, cursor_.y);
  if (f.is_clue()) {
    port_.Beep(kClueCellHz, kClueCellMs);
    return;
  }
  f.SetLetter(byte == ' ' ? ' ' : a.ToUpper(byte));
  if (direction_ == GridDirection::kAcross && cursor_.x < m.width()) ++cursor_.x;
  if (direction_ == GridDirection::kDown && cursor_.y < m.height()) ++cursor_.y;
}

void GridEditor::Click(std::optional<GridCell> cell) {
  if (cell) cursor_ = *cell;
}

bool GridEditor::ToggleClue(std::optional<GridCell> cell) {
  if (!editing()) {
    Refuse();
    return false;
  }
  if (!cell) return false;
  app_.document().SetModified(true);
  Felt& f = app_.document().model().Get(cell->x, cell->y);
  if (f.is_clue()) {
    f.SetLetter(' ');
  } else {
    f.SetClue("??");
  }
  return true;
}

bool GridEditor::Resize() {
  const Samling& m = app_.document().model();
  SizeText t{std::to_string(m.height()), std::to_string(m.width())};
  for (;;) {
    std::optional<SizeText> answer = port_.AskSize(t);
    if (!answer) return false;
    t = *answer;
    app_.document().SetModified(true);
    const long width = LeadingNumber(t.width);
    if (width < kMinSize || width > kMaxSize) {
      port_.prompter().Show(SizeRangeMessage("Breite", kMinSize, kMaxSize), "Falsche Taste",
                            MsgIcon::kError);
      continue;
    }
    const long height = LeadingNumber(t.height);
    if (height < kMinSize || height > kMaxSize) {
      port_.prompter().Show(SizeRangeMessage("Höhe", kMinSize, kMaxSize), "Falsche Taste",
                            MsgIcon::kError);
      continue;
    }
    app_.document().model().Resize(static_cast<int>(width), static_cast<int>(height));
    ClampCursor();
    return true;
  }
}

bool GridEditor::AskZoom() {
  char proposed[64];
  std::snprintf(proposed, sizeof proposed, "%.2f", zoom_ * 100);
  TextQuestion q{
      .caption = "Zoom", .label = "Zoomprozent angeben", .proposed = proposed, .max_chars = 7};
  for (;;) {
    std::optional<std::string> answer = port_.AskText(q);
    if (!answer) return false;
    q.proposed = *answer;
    const double z = std::strtod(answer->c_str(), nullptr) / 100;
    if (z < 0.05 || z > 30) {
      port_.prompter().Show(SizeRangeMessage("Zoom", 5, 3000), "Falsche Taste", MsgIcon::kError);
      continue;
    }
    zoom_ = z;
    return true;
  }
}

}  // namespace kq
