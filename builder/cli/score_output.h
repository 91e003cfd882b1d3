// Word scores on the command line: loading them beside a dictionary, and the score line of a
// filled grid. Threads: the command's thread.
#pragma once

#include <memory>
#include <string>

#include "builder/dictionary/alphabet.h"
#include "builder/dictionary/word_scores.h"
#include "builder/model/simpelarr.h"
#include "platform/prompter.h"

namespace kq::cli {

// The scores of the dictionary file (its own, or those of NAME.scores.txt beside NAME.dic).
// Lines with a bad score are reported through the prompter and keep the default score. False,
// after a message, when a scored list cannot be read.
bool LoadScoresForFill(const std::string& dict_path, const Alphabet& alphabet, Prompter& prompter,
                       std::shared_ptr<const WordScores>* out);

// Writes "kq score: [LABEL: ]mean M, lowest L, N words" to stderr for the grid's words.
void PrintScores(const std::string& label, const Simpelarr& grid, const Alphabet& alphabet,
                 const WordScores* scores);

}  // namespace kq::cli
