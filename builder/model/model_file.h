// Model files (.ktd): the written form, the picture form read-only, and writing.
#pragma once

#include <string>

#include "builder/model/samling.h"
#include "platform/prompter.h"

namespace kq {

// Reads a model file into model (cells, code fields, image tokens). A file of another size
// replaces the grid; one of the same size is overwritten in place. Answers false, with the
// message, when the file cannot be opened or its size is outside 1..50; the model is then
// unchanged. Any byte sequence ends cleanly.
bool ReadModelFile(const std::string& path, Samling& model, Prompter& prompter);

// Writes the model; a failed write leaves an earlier file of that name untouched and shows
// "Kann  %s nicht öffnen" / "Fehler". Code fields are never written.
bool WriteModelFile(const std::string& path, const Samling& model, Prompter& prompter);

}  // namespace kq
