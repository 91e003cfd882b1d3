// The clue library: a language's clue database, the person's clue file and stems, ranked.
#include "builder/clues/clue_library.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "builder/clues/clue_database.h"
#include "builder/clues/clue_text.h"
#include "builder/clues/stemmer.h"
#include "builder/clues/user_clues.h"
#include "platform/file_system.h"
#include "platform/user_folders.h"

namespace kq::clues {

struct ClueLibrary::Impl {
  int language = 2;
  std::unique_ptr<ClueDatabase> database;
  std::unique_ptr<UserClues> user;
  std::unique_ptr<Stemmer> stemmer;  // null without a Hunspell folder
};

namespace {

std::size_t CodePoints(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// A clue found through the database, before ranking across base forms.
struct Candidate {
  int rank = 0;
  std::size_t length = 0;
  std::string_view text;
};

}  // namespace

ClueLibrary::ClueLibrary(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ClueLibrary::~ClueLibrary() = default;

std::unique_ptr<ClueLibrary> ClueLibrary::Open(const ClueLibraryPlaces& places, int language,
                                               std::string* error) {
  const std::string name = ClueDatabaseName(language);
  if (name.empty()) {
    if (error) *error = "There is no clue database for language " + std::to_string(language) + ".";
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->language = language;
  impl->database = ClueDatabase::Open(places.data_folder + "/" + name, language, error);
  if (!impl->database) return nullptr;
  impl->user = std::make_unique<UserClues>(places.user_clue_file, language);
  if (!impl->user->Load(error)) return nullptr;
  if (!places.hunspell_folder.empty()) {
    impl->stemmer = std::make_unique<Stemmer>(places.hunspell_folder, language);
  }
  if (error) error->clear();
  return std::unique_ptr<ClueLibrary>(new ClueLibrary(std::move(impl)));
}

int ClueLibrary::language() const {
  return impl_->language;
}

std::vector<ClueProposal> ClueLibrary::Proposals(std::string_view answer) const {
  std::vector<ClueProposal> proposals;
  for (Ranked& r : RankedProposals(answer)) proposals.push_back(std::move(r.proposal));
  return proposals;
}

std::vector<ClueLibrary::Ranked> ClueLibrary::RankedProposals(std::string_view answer) const {
  std::vector<Ranked> proposals;
  const Impl& d = *impl_;
  const std::string word = CrosswordSpelling(d.language, answer);
  if (word.empty()) return proposals;

  const DatabaseEntry entry = d.database->Find(word);
  std::vector<std::string> stems{word};
  for (std::string_view base : entry.bases) stems.emplace_back(base);
  if (!entry.found && d.stemmer) {
    for (std::string& base : d.stemmer->BaseForms(word)) stems.push_back(std::move(base));
  }

  std::set<std::string> seen;  // the clues' words in crossword spelling, joined
  // A clue word whose base forms (by the stem table) meet the word's stems shares its stem too:
  // HOB for HEBEN, where the letters alone do not tell.
  auto shares_base = [&](const std::vector<std::string>& tokens) {
    for (const std::string& token : tokens) {
      for (const std::string& base : d.database->Find(token).bases) {
        if (std::find(stems.begin(), stems.end(), base) != stems.end()) return true;
      }
    }
    return false;
  };
  auto offer = [&](std::string_view text, ClueOrigin origin, int rank) {
    const std::vector<std::string> tokens = ClueTokens(d.language, text);
    if (tokens.empty() || SharesStem(stems, tokens) || shares_base(tokens)) return;
    std::string folded;
    for (const std::string& t : tokens) folded += t + " ";
    if (!seen.insert(folded).second) return;
    proposals.push_back({{std::string(text), origin}, rank, folded});
  };

  for (const std::string& text : d.user->Find(word)) offer(text, ClueOrigin::kUserFile, -1);
  // The word's own clues by rank, then shorter first (the database is written in this order;
  // sorting again keeps the rule whatever wrote the file).
  std::vector<Candidate> own;
  for (const DatabaseClue& clue : entry.clues) {
    own.push_back({clue.rank, CodePoints(clue.text), clue.text});
  }
  std::stable_sort(own.begin(), own.end(), [](const Candidate& a, const Candidate& b) {
    return std::tie(a.rank, a.length) < std::tie(b.rank, b.length);
  });
  for (const Candidate& c : own) offer(c.text, ClueOrigin::kThesaurus, c.rank);

  // Clues of the base forms, merged by rank and length: proposals, marked.
  std::vector<Candidate> through_bases;
  for (std::size_t i = 1; i < stems.size(); ++i) {
    const DatabaseEntry base = d.database->Find(stems[i]);
    for (const DatabaseClue& clue : base.clues) {
      through_bases.push_back({clue.rank, CodePoints(clue.text), clue.text});
    }
  }
  std::stable_sort(through_bases.begin(), through_bases.end(),
                   [](const Candidate& a, const Candidate& b) {
                     return std::tie(a.rank, a.length) < std::tie(b.rank, b.length);
                   });
  for (const Candidate& c : through_bases) offer(c.text, ClueOrigin::kProposal, c.rank);
  return proposals;
}

std::vector<std::string> ClueLibrary::SolutionWordCandidates() const {
  return impl_->database->solution_words();
}

bool ClueLibrary::AddUserClue(std::string_view answer, std::string_view text, std::string* error) {
  return AddUserClue(answer, text, FileSystem::Real(), error);
}

bool ClueLibrary::AddUserClue(std::string_view answer, std::string_view text, FileSystem& fs,
                              std::string* error) {
  return impl_->user->Add(answer, text, fs, error);
}

const std::vector<std::string>& ClueLibrary::user_clue_warnings() const {
  return impl_->user->warnings();
}

namespace {

std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

std::uint64_t Hash(std::string_view text, std::uint64_t seed) {
  std::uint64_t h = Mix(seed);
  for (unsigned char c : text) h = Mix(h ^ c);
  return h;
}

std::string Folded(int language, std::string_view text) {
  std::string folded;
  for (const std::string& t : ClueTokens(language, text)) folded += t + " ";
  return folded;
}

bool Fits(ClueOrigin origin) {
  return origin == ClueOrigin::kUserFile || origin == ClueOrigin::kThesaurus;
}

}  // namespace

void ChooseClues(Puzzle& puzzle, const ClueLibrary& library, std::uint64_t seed) {
  const int language = library.language();
  std::set<std::string> used;
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < puzzle.words.size(); ++i) {
    const Clue& clue = puzzle.words[i].clue;
    if (clue.text.empty()) {
      open.push_back(i);
    } else {
      used.insert(Folded(language, clue.text));
    }
  }
  std::vector<std::vector<ClueLibrary::Ranked>> proposals(puzzle.words.size());
  std::vector<int> fitting(puzzle.words.size(), 0);
  for (std::size_t i : open) {
    proposals[i] = library.RankedProposals(puzzle.words[i].answer);
    fitting[i] = static_cast<int>(
        std::count_if(proposals[i].begin(), proposals[i].end(),
                      [](const ClueLibrary::Ranked& r) { return Fits(r.proposal.origin); }));
  }
  // The words with the fewest fitting clues choose first, so that a clue two words could take
  // goes to the one that has no other.
  std::stable_sort(open.begin(), open.end(), [&](std::size_t a, std::size_t b) {
    const bool a_has = fitting[a] > 0, b_has = fitting[b] > 0;
    if (a_has != b_has) return a_has;
    return fitting[a] < fitting[b];
  });
  for (std::size_t i : open) {
    // The best unused proposal; among those as good as it (same origin, rank and length), the
    // seed picks.
    const ClueLibrary::Ranked* best = nullptr;
    std::uint64_t best_hash = 0;
    for (const ClueLibrary::Ranked& r : proposals[i]) {
      if (used.count(r.folded)) continue;
      const std::uint64_t h = Hash(r.proposal.text, seed ^ Mix(i));
      if (!best) {
        best = &r;
        best_hash = h;
        continue;
      }
      if (r.proposal.origin != best->proposal.origin || r.rank != best->rank ||
          CodePoints(r.proposal.text) != CodePoints(best->proposal.text)) {
        break;
      }
      if (h < best_hash) best = &r, best_hash = h;
    }
    if (!best) continue;
    used.insert(best->folded);
    puzzle.words[i].clue = Clue{best->proposal.text, best->proposal.origin};
  }
}

std::string DefaultUserClueFile() {
  return UserDataFolder() + "/kq/hinweise.txt";
}

std::string ClueDatabaseName(int language) {
  switch (language) {
    case 0:
      return "da.kqclues";
    case 2:
      return "de.kqclues";
    case 3:
      return "sv.kqclues";
    case 4:
      return "no.kqclues";
    case 5:
      return "is.kqclues";
    case 9:
      return "es.kqclues";
    case 10:
      return "en.kqclues";
    default:
      return "";
  }
}

}  // namespace kq::clues
