// Base forms of inflected words through a Hunspell dictionary, for words the stem table lacks.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class Hunspell;

namespace kq::clues {

// The Hunspell dictionary of a language in a folder (de_DE, da_DK, sv_SE, nb_NO, is_IS, es_ES,
// en_US). It is loaded on the first question, not before: loading takes a tenth of a second.
// Threads: any number at once (one lock around the dictionary).
class Stemmer {
 public:
  Stemmer(std::string folder, int language);
  ~Stemmer();
  Stemmer(const Stemmer&) = delete;
  Stemmer& operator=(const Stemmer&) = delete;

  // The base forms of a word (crossword spelling in and out), without the word itself; empty
  // when the dictionary is missing, cannot be loaded, or does not know the word. The word's
  // spellings tried are its lower-case and capitalised forms and, for German, those with
  // AE, OE, UE and SS read as Ä, Ö, Ü and ß.
  std::vector<std::string> BaseForms(std::string_view word) const;

  // The dictionary's file name stem for a language ("de_DE"); empty when there is none.
  static std::string DictionaryName(int language);

 private:
  bool Ready() const;  // REQUIRES: mutex_ held

  std::string folder_;
  int language_;
  mutable std::mutex mutex_;
  mutable bool tried_ = false;
  mutable bool latin1_ = false;
  mutable std::unique_ptr<Hunspell> hunspell_;
};

}  // namespace kq::clues
