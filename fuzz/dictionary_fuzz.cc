// libFuzzer harness for dictionary loading: any bytes must load without fault, what was
// loaded must come back out of a save record for record, and the lookups must answer as a
// plain scan of the stored words, also after removals.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "builder/dictionary/alphabet.h"
#include "builder/dictionary/bog_point.h"
#include "builder/dictionary/dictionary_file.h"
#include "platform/prompter.h"
#include "platform/random.h"
#include "platform/text_file.h"

namespace {

using Held = std::vector<std::string>[kq::kMaxWordLength + 1];

// Loads file contents into the store as LoadDictionary does after reading the file, and
// lists the codes of each stored word by length, oldest first.
void Load(std::string_view raw, kq::BogPoint& store, const kq::Alphabet& a, kq::Prompter& p,
          Held& held) {
  const std::string text = kq::FromTextStream(raw);
  kq::DictionaryWords words(text, a);
  std::string_view word;
  while (words.Next(&word)) {
    const std::string codes = a.ToCodes(word, p);
    const int len = static_cast<int>(codes.size());
    const int before = store.WordCount(len);
    store.InsertWord(word, a, p);
    if (store.WordCount(len) > before) held[len].push_back(codes);
  }
}

// MatchExists, LettersAt at every position and the enumeration order of one pattern against
// a scan of the held words: with a fixed letter the matches come newest first.
void CheckPattern(const kq::BogPoint& store, const std::vector<std::string>& held,
                  const std::string& pattern) {
  const int len = static_cast<int>(pattern.size());
  std::vector<std::string> expected;
  for (auto w = held.rbegin(); w != held.rend(); ++w) {
    bool fits = true;
    for (int i = 0; i < len && fits; ++i) fits = pattern[i] == ' ' || pattern[i] == (*w)[i];
    if (fits) expected.push_back(*w);
  }
  const auto* p = reinterpret_cast<const uint8_t*>(pattern.data());
  if (store.MatchExists(len, p) != !expected.empty()) std::abort();
  for (int asked = 0; asked < len; ++asked) {
    kq::CrossingQuery q{};
    pattern.copy(q.pattern, static_cast<size_t>(len));
    q.asked = asked;
    q.letter = pattern[asked];
    q.length = len;
    kq::LetterSet want = 0;
    if (pattern[asked] != ' ') {
      want = kq::LetterSet{1} << (pattern[asked] & 31);
    } else {
      for (const auto& w : expected) want |= kq::LetterSet{1} << (w[asked] & 31);
    }
    if (store.LettersAt(len, q) != !expected.empty() || q.letters != want) std::abort();
  }
  if (pattern.find_first_not_of(' ') == std::string::npos) return;
  size_t k = 0;
  uint32_t rotation = kq::kInitialRotation;
  store.ForEachMatchCodes(len, p, rotation, [&](const uint8_t* codes, int n) {
    if (k >= expected.size() ||
        expected[k++].compare(0, n, reinterpret_cast<const char*>(codes), n) != 0)
      std::abort();
    return kq::Receive::kContinue;
  });
  if (k != expected.size()) std::abort();
}

// Patterns cut from the held words: each word whole, with every other letter open, and with
// letters of the next word at odd positions (pairs that may occur in no word).
void CheckLookups(const kq::BogPoint& store, const Held& held) {
  for (int len = kq::kMinWordLength; len <= kq::kMaxWordLength; ++len) {
    const auto& words = held[len];
    for (size_t k = 0; k < words.size() && k < 16; ++k) {
      const std::string& w = words[k];
      const std::string& next = words[(k + 1) % words.size()];
      std::string sparse = w, mixed = w;
      for (int i = 0; i < len; ++i) {
        if (i % 2) sparse[i] = ' ';
        if (i % 2) mixed[i] = next[i];
        if (i % 3 == 2) mixed[i] = ' ';
      }
      CheckPattern(store, words, w);
      CheckPattern(store, words, sparse);
      CheckPattern(store, words, mixed);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kq::StderrPrompter prompter(/*quiet=*/true);
  kq::Alphabet alphabet;
  // The last byte picks the language, so every alphabet's tables meet arbitrary input.
  if (size > 0) alphabet.SetLanguage(data[size - 1] % 11, prompter);
  const std::string_view raw(reinterpret_cast<const char*>(data), size);

  kq::BogPoint store(20000);
  Held held;
  Load(raw, store, alphabet, prompter, held);

  // Every lookup path on the first stored word's own letters.
  uint32_t rotation = kq::kInitialRotation;
  for (int len = kq::kMinWordLength; len <= kq::kMaxWordLength; ++len) {
    if (store.WordCount(len) == 0) continue;
    std::string pattern(static_cast<size_t>(len), ' ');
    int seen = 0;
    store.ForEachMatchCodes(len, reinterpret_cast<const uint8_t*>(pattern.data()), rotation,
                            [&](const uint8_t* codes, int n) {
                              if (seen == 0)
                                pattern.assign(reinterpret_cast<const char*>(codes), n);
                              ++seen;
                              return kq::Receive::kContinue;
                            });
    if (seen != store.WordCount(len)) std::abort();
    if (!store.ContainsCodes(reinterpret_cast<const uint8_t*>(pattern.data()), len)) std::abort();
    pattern[0] = ' ';
    kq::CrossingQuery q{};
    pattern.copy(q.pattern, static_cast<size_t>(len));
    q.asked = 0;
    q.letter = ' ';
    q.length = len;
    if (!store.LettersAt(len, q) || q.letters == 0) std::abort();
  }

  // Save and decode: one record per stored word, in ascending length. (Reloading may refuse
  // a word: the file holds display characters, and not every alphabet reads back all of its
  // own display characters.)
  kq::Random random(static_cast<uint32_t>(size));
  const std::string saved =
      kq::FromTextStream(kq::ToTextStream(kq::EncodeDictionary(store, alphabet, random)));
  kq::DictionaryWords records(saved, alphabet);
  int per_length[kq::kMaxWordLength + 1] = {};
  int last_length = 0;
  std::string_view record;
  while (records.Next(&record)) {
    const int len = static_cast<int>(record.size());
    if (len < last_length || len > kq::kMaxWordLength) std::abort();
    last_length = len;
    ++per_length[len];
  }
  for (int len = kq::kMinWordLength; len <= kq::kMaxWordLength; ++len) {
    if (per_length[len] != store.WordCount(len)) std::abort();
  }

  // Lookups against a scan of the words; again after removing every other word (the letter
  // index is then stale) and after refreshing the index.
  CheckLookups(store, held);
  for (int len = kq::kMinWordLength; len <= kq::kMaxWordLength; ++len) {
    std::vector<std::string> kept;
    for (size_t k = 0; k < held[len].size(); ++k) {
      const std::string& w = held[len][k];
      if (k % 2 == 0) {
        store.RemoveCodes(reinterpret_cast<const uint8_t*>(w.data()), len, prompter);
      } else {
        kept.push_back(w);
      }
    }
    held[len] = std::move(kept);
    if (store.WordCount(len) != static_cast<int>(held[len].size())) std::abort();
  }
  CheckLookups(store, held);
  store.RefreshLetterIndex();
  CheckLookups(store, held);
  return 0;
}
