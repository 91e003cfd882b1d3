// The clue library: opening a language's clue database, proposals, the user's clue file.
#include "builder/clues/clue_library.h"

#include "platform/file_system.h"
#include "platform/user_folders.h"

namespace kq::clues {

struct ClueLibrary::Impl {
  int language = 2;
  ClueLibraryPlaces places;
  std::vector<std::string> warnings;
};

ClueLibrary::ClueLibrary(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ClueLibrary::~ClueLibrary() = default;

std::unique_ptr<ClueLibrary> ClueLibrary::Open(const ClueLibraryPlaces& places, int language,
                                               std::string* error) {
  auto impl = std::make_unique<Impl>();
  impl->language = language;
  impl->places = places;
  if (error) error->clear();
  return std::unique_ptr<ClueLibrary>(new ClueLibrary(std::move(impl)));
}

int ClueLibrary::language() const {
  return impl_->language;
}

std::vector<ClueProposal> ClueLibrary::Proposals(std::string_view) const {
  return {};
}

std::vector<std::string> ClueLibrary::SolutionWordCandidates() const {
  return {};
}

bool ClueLibrary::AddUserClue(std::string_view answer, std::string_view text, std::string* error) {
  return AddUserClue(answer, text, FileSystem::Real(), error);
}

bool ClueLibrary::AddUserClue(std::string_view, std::string_view, FileSystem&, std::string* error) {
  if (error) *error = "not yet available";
  return false;
}

const std::vector<std::string>& ClueLibrary::user_clue_warnings() const {
  return impl_->warnings;
}

void ChooseClues(Puzzle&, const ClueLibrary&, std::uint64_t) {}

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
