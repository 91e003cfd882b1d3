// Model files (.ktd): the written form, the picture form read-only, and writing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "builder/model/letter_test.h"
#include "builder/model/samling.h"
#include "platform/prompter.h"

namespace kq {

// Largest model file read; larger files are treated as unreadable. A 50 by 50 model of
// full-length clues takes about 6 MB.
constexpr size_t kMaxModelFileBytes = size_t{16} << 20;

// Reads a model file into model (cells, code fields, image tokens). A file of another size
// replaces the grid; one of the same size is overwritten in place. Answers false, with the
// message, when the file cannot be opened or its size is outside 1..50; the model is then
// unchanged. The alphabet decides which characters of the picture form are letters. Any byte
// sequence ends cleanly: a truncated or malformed file stops reading where the stream fails,
// keeping what was read, and still answers true. At most 10000 code fields and 30000 image
// tokens are kept; further ones are read and dropped.
// When problem is given, no message is shown for an unreadable file or a bad size: the reason
// goes there instead ("PATH line 1: ..."), for front ends that report it themselves. A UTF-8
// byte-order mark at the start is skipped.
bool ReadModelFile(const std::string& path, Samling& model, const LetterTest& alphabet,
                   Prompter& prompter, std::string* problem = nullptr);

// The file's bytes as a text stream, for callers that hold the contents already.
bool ReadModelText(std::string_view text, Samling& model, const LetterTest& alphabet,
                   Prompter& prompter, std::string* problem = nullptr);

// The written form of a model (LF line ends; the file stores them as CR LF). A double quote
// in a clue text, which the format cannot hold, is written as an apostrophe.
std::string ModelFileText(const Samling& model);

// Writes the model; a failed write leaves an earlier file of that name untouched and shows
// "Kann  %s nicht öffnen" / "Fehler". Code fields are never written.
bool WriteModelFile(const std::string& path, const Samling& model, Prompter& prompter);

}  // namespace kq
