// Prints everything a loaded word store holds and answers, so that two builds can be compared
// with cmp: per strip its counts, every word slot in slot order with the links of its cells,
// every chain's count and head, the letter index, then lookups on patterns cut from the words.
//
//   store_dump FILE... [--lang N] [--total T] [--cache DIR]
//
// The files are loaded one after the other into one store (default total: the first file's
// bytes / 5, at least 20000).
//
// Uses only the store's public operations, so the same source builds against older trees.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "builder/dictionary/alphabet.h"
#include "builder/dictionary/bog_point.h"
#include "builder/dictionary/dictionary_file.h"
#include "builder/dictionary/store_cache.h"
#include "platform/prompter.h"

namespace {

// Prints every message, so that the messages of a load are compared too.
class PrintingPrompter : public kq::Prompter {
 public:
  kq::MsgAnswer Show(std::string_view text, std::string_view caption, kq::MsgIcon,
                     kq::MsgButtons buttons) override {
    std::string line(text);
    for (char& c : line) c = c == '\n' ? '|' : c;
    std::printf("message [%.*s] %s\n", static_cast<int>(caption.size()), caption.data(),
                line.c_str());
    return kq::DefaultAnswer(buttons);
  }
};

// A small deterministic generator, the same in every build.
struct Lcg {
  uint32_t s;
  uint32_t Next() {
    s = s * 1103515245u + 12345u;
    return (s >> 8) & 0xFFFFFF;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: store_dump FILE... [--lang N] [--total T] [--cache DIR]\n");
    return 2;
  }
  std::vector<std::string> paths;
  int lang = kq::lang::kGerman;
  long long total = -1;
  // --cache DIR: loads through the store cache in DIR (made by the first load, mapped by the
  // next).
  kq::StoreCachePlace place;
  const kq::StoreCachePlace* cache = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--cache") == 0 && i + 1 < argc) {
      place.folder = argv[++i];
      cache = &place;
    } else if (std::strcmp(argv[i], "--lang") == 0 && i + 1 < argc) {
      lang = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--total") == 0 && i + 1 < argc) {
      total = std::atoll(argv[++i]);
    } else {
      paths.emplace_back(argv[i]);
    }
  }
  if (paths.empty()) return 2;
  const std::string& path = paths.front();
  if (total < 0) {
    struct stat st;
    total = ::stat(path.c_str(), &st) == 0 ? st.st_size / 5 : 0;
    if (total < 20000) total = 20000;
  }
  PrintingPrompter prompter;
  kq::Alphabet alphabet;
  alphabet.SetLanguage(lang, prompter);
  kq::BogPoint store(static_cast<int>(total));
  for (const auto& p : paths) {
    std::printf("load %d\n",
                kq::LoadDictionary(store, p, alphabet, prompter, nullptr, cache) ? 1 : 0);
  }

  // Slots, chains and the letter index.
  std::vector<std::vector<std::string>> words(kq::kStripCount);
  long long slots = 0;
  for (int len = kq::kMinWordLength; len <= kq::kMaxWordLength; ++len) {
    const kq::Ordstribe& s = store.strip(len);
    std::printf("strip %d words %d capacity %d increment %d next %d\n", len, s.word_count(),
                s.capacity(), s.increment(), s.next_slot());
    const uint32_t* cells = s.cells();
    for (int slot = 1; slot < s.next_slot(); ++slot) {
      std::string w;
      std::printf("%d", slot);
      for (int i = 0; i < len; ++i) {
        const uint32_t c = cells[static_cast<size_t>(slot) * len + i];
        w.push_back(alphabet.Display(static_cast<uint8_t>(c >> 24)));
        std::printf(" %u", c & kq::kMaxStripCells);
      }
      std::printf(" %s\n", w.c_str());
      words[len].push_back(w);
      ++slots;
    }
    for (int i = 0; i < len; ++i) {
      for (int letter = 0; letter < kq::kLetterCount; ++letter) {
        const auto& ch = s.chain(i, letter);
        if (ch.count == 0 && ch.head == 0) continue;
        std::printf("chain %d %d %d %u\n", i, letter, ch.count, ch.head);
        std::printf("pairs");
        for (int j = 0; j < len; ++j) std::printf(" %08x", s.PairLetters(i, letter, j));
        std::printf("\n");
      }
    }
  }

  // Lookups: ContainsWord on every stored word and on a changed copy of every tenth;
  // enumerations, MatchExists and LettersAt on patterns with 0 to 4 letters kept.
  Lcg rng{7};
  long long contained = 0;
  long long enumerated = 0;
  long long lookups = 0;
  uint32_t rotation = kq::kInitialRotation;
  for (int len = kq::kMinWordLength; len <= kq::kMaxWordLength; ++len) {
    const auto& list = words[len];
    for (size_t k = 0; k < list.size(); ++k) {
      contained += store.ContainsWord(list[k], alphabet, prompter) ? 1 : 0;
      ++lookups;
      if (k % 10 != 0) continue;
      std::string changed = list[k];
      changed[rng.Next() % len] = static_cast<char>('A' + rng.Next() % 26);
      std::printf("has %s %d\n", changed.c_str(),
                  store.ContainsWord(changed, alphabet, prompter) ? 1 : 0);
      ++lookups;
    }
    const size_t step = list.size() / 40 + 1;
    for (size_t k = 0; k < list.size(); k += step) {
      for (int keep = 0; keep <= 4 && keep <= len; ++keep) {
        std::string pattern(static_cast<size_t>(len), '?');
        for (int f = 0; f < keep; ++f) {
          const int at = static_cast<int>(rng.Next() % len);
          pattern[at] = list[k][at];
        }
        int n = 0;
        std::printf("match %s:", pattern.c_str());
        store.ForEachMatch(pattern, alphabet, rotation, [&](const uint8_t* codes, int l) {
          std::printf(
              " %s",
              alphabet.ToDisplay(std::string(reinterpret_cast<const char*>(codes), l)).c_str());
          ++enumerated;
          return ++n >= 300 ? kq::Receive::kStop : kq::Receive::kContinue;
        });
        std::printf("\n");
        kq::LetterSet sets[kq::kMaxWordLength];
        for (int i = 0; i < len; ++i) sets[i] = rng.Next() | 0x1000000u;
        n = 0;
        std::printf("sets:");
        store.ForEachMatchInSets(pattern, sets, alphabet, rotation,
                                 [&](const uint8_t* codes, int l) {
                                   std::printf(" %.*s", l, reinterpret_cast<const char*>(codes));
                                   ++enumerated;
                                   return ++n >= 300 ? kq::Receive::kStop : kq::Receive::kContinue;
                                 });
        std::printf("\n");
        const std::string codes = alphabet.PatternToCodes(pattern);
        kq::CrossingQuery q{};
        std::memcpy(q.pattern, codes.data(), codes.size());
        q.length = len;
        q.asked = static_cast<int32_t>(rng.Next() % len);
        q.letter = q.pattern[q.asked];
        const bool exists = store.MatchExists(len, reinterpret_cast<const uint8_t*>(codes.data()));
        const bool any = store.LettersAt(len, q);
        std::printf("exists %d letters %d %08x\n", exists ? 1 : 0, any ? 1 : 0, q.letters);
        lookups += 4;
      }
    }
  }
  std::printf("rotation %u\n", rotation);
  std::printf("summary slots %lld contained %lld lookups %lld enumerated %lld\n", slots, contained,
              lookups, enumerated);
  std::fprintf(stderr, "slots %lld, words found %lld, lookups %lld, words enumerated %lld\n", slots,
               contained, lookups, enumerated);
  return 0;
}
