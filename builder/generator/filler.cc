// The fill strategies' factory and the checks every strategy shares.
#include "builder/generator/filler.h"

#include <cstdio>

#include "builder/generator/engine.h"
#include "builder/generator/propagate_strategy.h"
#include "platform/cp1252.h"

namespace kq {
namespace {

// The filler of a strategy this program does not have: it says so and refuses.
class UnavailableFiller : public Filler {
 public:
  UnavailableFiller(FillStrategy strategy, Prompter& prompter)
      : strategy_(strategy), prompter_(prompter) {}
  FillStrategy strategy() const override { return strategy_; }
  bool UsesWalk() const override { return false; }
  bool Ready() override {
    prompter_.Show(std::string("Das Füllverfahren \"") + FillStrategyName(strategy_) +
                       "\" ist nicht verfügbar",
                   "Generieren", MsgIcon::kError);
    return false;
  }
  bool CanFill(const Simpelarr&) override { return Ready(); }
  FillResult Fill(Simpelarr&, bool) override {
    Ready();
    return FillResult{FillOutcome::kRefused, 0};
  }

 private:
  FillStrategy strategy_;
  Prompter& prompter_;
};

}  // namespace

const char* FillOutcomeName(FillOutcome outcome) {
  static constexpr const char* kNames[] = {"filled", "no solution", "stopped", "refused"};
  return kNames[static_cast<size_t>(outcome)];
}

const char* FillStrategyName(FillStrategy strategy) {
  static constexpr const char* kNames[] = {"walk", "propagate"};
  return kNames[static_cast<size_t>(strategy)];
}

bool ParseFillStrategy(std::string_view name, FillStrategy* strategy) {
  for (FillStrategy s : {FillStrategy::kWalk, FillStrategy::kPropagate}) {
    if (name == FillStrategyName(s)) {
      *strategy = s;
      return true;
    }
  }
  return false;
}

// Every strategy is made here; a new one is one more case.
std::unique_ptr<Filler> MakeFiller(FillStrategy strategy, const FillContext& context,
                                   FillState& state) {
  switch (strategy) {
    case FillStrategy::kWalk:
      return std::make_unique<FillEngine>(context, state);
    case FillStrategy::kPropagate:
      return std::make_unique<PropagateStrategy>(context, state, context.propagate_index);
  }
  return std::make_unique<UnavailableFiller>(strategy, context.prompter);
}

Simpelarr ProjectForFill(const Samling& model, bool with_letters) {
  return with_letters ? ProjectWithLetters(model) : ProjectWithoutLetters(model);
}

bool Filler::MayFill(const Simpelarr& projected) {
  const BogPoint* store = fill_dictionary();
  const Alphabet* letters = fill_alphabet();
  if (store == nullptr || letters == nullptr) return true;
  Simpelarr grid = projected;
  grid.BuildSlots();
  for (const EtOrd& slot : grid.slots()) {
    if (slot.len > kMaxWordLength) continue;
    uint8_t pattern[kMaxWordLength + 1] = {};
    bool open = false, set = false;
    for (int i = 0; i < slot.len; ++i) {
      const int x = slot.dir == OrdBase::kDown ? slot.x : slot.x + i;
      const int y = slot.dir == OrdBase::kDown ? slot.y + i : slot.y;
      const char c = grid.At(x, y);
      if (c == ' ') {
        pattern[i] = ' ';
        open = true;
        continue;
      }
      pattern[i] = letters->Code(c);
      if (pattern[i] == 0) return false;  // no letter: no word can cross it
      set = true;
    }
    if (open && set && !store->MatchExists(slot.len, pattern)) return false;
  }
  return true;
}

bool CheckGridFillable(const Simpelarr& grid, const BogPoint& dictionary, const Alphabet& alphabet,
                       Prompter& prompter) {
  // A letter cell must hold a letter of the alphabet or be empty: any other character (a '+'
  // of a picture model, a byte the alphabet lacks) would stand in the crossword as a letter.
  for (int y = 0; y < grid.height(); ++y) {
    for (int x = 0; x < grid.width(); ++x) {
      const char c = grid.At(x, y);
      if (c == '#' || c == ' ' || alphabet.Code(c) != 0) continue;
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02X",
                    static_cast<unsigned>(static_cast<unsigned char>(c)));
      const std::string shown = static_cast<unsigned char>(c) < 0x20 || c == 0x7F
                                    ? std::string(code)
                                    : TextForMessage(std::string(1, c));
      prompter.Show("Das Feld (" + std::to_string(x) + "," + std::to_string(y) + ") enthält \"" +
                        shown + "\", das kein Buchstabe des Alphabets ist",
                    "Generieren", MsgIcon::kError);
      return false;
    }
  }
  bool open_cell = false;
  for (int y = 0; y < grid.height() && !open_cell; ++y) {
    open_cell = grid.Row(y).find(' ') != std::string_view::npos;
  }
  for (const EtOrd& slot : grid.slots()) {
    if (slot.len <= kMaxFillableSlot) continue;
    bool open = false;
    for (int i = 0; i < slot.len && !open; ++i) {
      const int x = slot.dir == OrdBase::kDown ? slot.x : slot.x + i;
      const int y = slot.dir == OrdBase::kDown ? slot.y + i : slot.y;
      open = x < grid.width() && y < grid.height() && grid.At(x, y) == ' ';
    }
    if (!open) continue;
    char text[200];
    std::snprintf(text, sizeof text,
                  "Das Wort bei (%d,%d) hat %d Felder; gefüllt werden können höchstens %d", slot.x,
                  slot.y, slot.len, kMaxFillableSlot);
    prompter.Show(text, "Generieren", MsgIcon::kError);
    return false;
  }
  if (open_cell && dictionary.TotalWords() == 0) {
    prompter.Show("Das Wörterbuch enthält keine Wörter", "Generieren", MsgIcon::kError);
    return false;
  }
  return true;
}

}  // namespace kq
