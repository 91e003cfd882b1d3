// A model file read only to be shown (the wizard's pictures): no message, no alphabet in force.
#pragma once

#include <optional>
#include <string>

#include "builder/model/samling.h"

namespace kq {

// The model in path, or nullopt when it cannot be read. Threads: any.
std::optional<Samling> ReadModelPreview(const std::string& path);

}  // namespace kq
