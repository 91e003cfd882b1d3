// Dictionary maintenance operations and their messages.
#include "builder/dictionary/dictionary_maintenance.h"

#include <climits>
#include <cstdio>

#include "builder/dictionary/dictionary_file.h"
#include "platform/cp1252.h"
#include "platform/file_info.h"
#include "platform/text_file.h"

namespace kq {

namespace {

std::string_view ExtensionOf(std::string_view path) {
  const size_t dot = path.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : path.substr(dot);
}

std::string_view ManiWord(std::string_view field) {
  return field.substr(0, std::min<size_t>(field.size(), kManiWordLimit));
}

}  // namespace

bool IsLoadExtension(std::string_view path) {
  const std::string_view ext = ExtensionOf(path);
  return ext == ".txt" || ext == ".TXT" || ext == ".dic" || ext == ".DIC";
}

bool IsSaveExtension(std::string_view path) {
  const std::string_view ext = ExtensionOf(path);
  return ext == ".dic" || ext == ".DIC";
}

int NewVocabularyTotal(long long bytes) {
  const long long total = bytes / 5;
  if (total < kMinVocabularyTotal) return kMinVocabularyTotal;
  return total > INT_MAX ? INT_MAX : static_cast<int>(total);
}

int VocabularyTotalForFile(const std::string& path) {
  return NewVocabularyTotal(static_cast<long long>(StatusOf(path).size));
}

bool LoadNewVocabulary(std::unique_ptr<BogPoint>& store, const std::string& path,
                       const Alphabet& alphabet, Prompter& prompter) {
  if (StatusOf(path).kind == PathKind::kMissing) {
    prompter.Show(path, "Cannot find file", MsgIcon::kError);
    return false;
  }
  // Drop the old store before making the new one, so the two never need memory together.
  store.reset();
  store = std::make_unique<BogPoint>(VocabularyTotalForFile(path));
  if (IsLoadExtension(path)) LoadDictionary(*store, path, alphabet, prompter);
  return true;
}

void AddVocabulary(BogPoint& store, const std::string& path, const Alphabet& alphabet,
                   Prompter& prompter) {
  if (IsLoadExtension(path)) LoadDictionary(store, path, alphabet, prompter);
}

bool SubtractVocabulary(BogPoint& store, const std::string& path, const Alphabet& alphabet,
                        Prompter& prompter, const StopFlag* stop, AnnounceSubtraction announce) {
  if (announce == AnnounceSubtraction::kYes) prompter.Show("Ordbog Sutraher", "Hej");
  if (!IsLoadExtension(path)) return false;
  const bool read = ReadDictionaryWords(path, alphabet, prompter, [&](std::string_view word) {
    if (stop != nullptr && stop->raised()) return;
    if (store.ContainsWord(word, alphabet, prompter)) store.RemoveWord(word, alphabet, prompter);
  });
  store.RefreshLetterIndex();
  return read;
}

bool JoinVocabulary(std::unique_ptr<BogPoint>& store, const std::string& path,
                    const Alphabet& alphabet, Random& random, Prompter& prompter,
                    const std::string& temp_path, std::string* reason, const StopFlag* stop) {
  auto stopped = [stop] { return stop != nullptr && stop->raised(); };
  if (!IsLoadExtension(path)) return false;
  std::string text;
  if (!ReadDictionaryText(path, &text)) {
    prompter.Show(kReadErrorText, path);
    if (reason) *reason = ReadObstacle(path);
    return false;
  }
  std::string coded(1, kCodedMarker);
  DictionaryWords words(text, alphabet);
  std::string_view word;
  while (words.Next(&word)) {
    if (stopped()) return false;
    if (store->ContainsWord(word, alphabet, prompter)) AppendCodedRecord(word, random, &coded);
  }
  std::string why;
  if (!WriteTextStreamAtomic(temp_path, coded, &why)) {
    prompter.Show(kReadErrorText, path);
    if (reason) *reason = why;
    return false;
  }
  // The old store stays until the new one has loaded, so that no failure can leave a result
  // that only looks like a join.
  auto joined = std::make_unique<BogPoint>(kRebuildTotal);
  if (!LoadDictionary(*joined, temp_path, alphabet, prompter)) {
    if (reason) *reason = ReadObstacle(temp_path);
    return false;
  }
  if (stopped()) return false;
  store = std::move(joined);
  return true;
}

bool SaveVocabulary(const BogPoint& store, const std::string& path, const Alphabet& alphabet,
                    Random& random, Prompter& prompter) {
  if (!IsSaveExtension(path)) return false;
  return SaveDictionary(store, path, alphabet, random, prompter);
}

void ShowStatistics(const BogPoint& store, Prompter& prompter) {
  prompter.Show(DictionaryStatistics(store), "Anzahl Wörter im Wörterbuch nach Wortlänge verteilt");
}

std::string GrepText(const BogPoint& store, std::string_view pattern, const Alphabet& alphabet,
                     uint32_t& rotation) {
  std::string result;
  const int n = static_cast<int>(pattern.size());
  if (n < kMinWordLength || n > kMaxWordLength) return result;
  int total = 0;
  const char* display = alphabet.display_table();
  store.ForEachMatch(pattern, alphabet, rotation, [&](const uint8_t* codes, int len) {
    total += len + 1;
    if (total > kGrepLimit) return Receive::kStop;
    for (int i = 0; i < len; ++i) result.push_back(display[codes[i] & 31]);
    result.push_back(' ');
    return Receive::kContinue;
  });
  return result;
}

void GrepWords(const BogPoint& store, std::string_view pattern, const Alphabet& alphabet,
               uint32_t& rotation, Prompter& prompter) {
  const int n = static_cast<int>(pattern.size());
  if (n < kMinWordLength || n > kMaxWordLength) return;
  prompter.Show(Cp1252ToUtf8(GrepText(store, pattern, alphabet, rotation)), "Wörter vom Grep");
}

void ManiInsert(BogPoint& store, std::string_view field, const Alphabet& alphabet,
                Prompter& prompter) {
  const std::string_view word = ManiWord(field);
  if (!word.empty()) store.InsertWord(word, alphabet, prompter);
}

void ManiDelete(BogPoint& store, std::string_view field, const Alphabet& alphabet,
                Prompter& prompter) {
  const std::string_view word = ManiWord(field);
  if (word.empty()) return;
  if (store.ContainsWord(word, alphabet, prompter)) {
    store.RemoveWord(word, alphabet, prompter);
    store.RefreshLetterIndex();
  }
}

bool ManiTest(const BogPoint& store, std::string_view field, const Alphabet& alphabet,
              Prompter& prompter) {
  const std::string_view word = ManiWord(field);
  if (word.empty()) return false;
  const bool present = store.ContainsWord(word, alphabet, prompter);
  prompter.Show("Die Zugehörigkeit zum Wörterbuch überprüfen",
                present ? "Das Wort gibt es" : "Das Wort fehlt");
  return present;
}

bool ManiMakeEmpty(std::unique_ptr<BogPoint>& store, std::string_view text, Prompter& prompter) {
  long long total = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    total = total * 10 + (c - '0');
    if (total > kMaxEmptyTotal) break;  // out of range already; stop before it can overflow
  }
  if (total < kMinEmptyTotal || total > kMaxEmptyTotal) {
    char message[128];
    std::snprintf(message, sizeof message, "Die Größe von %s muss zwischen %d und %d liegen",
                  "Umfang des Wörterbuches", kMinEmptyTotal, kMaxEmptyTotal);
    prompter.Show(message, "Falsche Taste", MsgIcon::kError);
    return false;
  }
  store.reset();
  store = std::make_unique<BogPoint>(static_cast<int>(total));
  prompter.Show("Ein leeres Wörterbuch ist hergestellt", "GEMACHT");
  return true;
}

}  // namespace kq
