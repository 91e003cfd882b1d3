#include "builder/cli/args.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace kq::cli {

Args::Args(const Argv& argv, std::initializer_list<const char*> value_options) {
  auto takes_value = [&](const std::string& word) {
    return std::any_of(value_options.begin(), value_options.end(),
                       [&](const char* name) { return word == name; });
  };
  for (size_t i = 0; i < argv.size(); ++i) {
    const std::string& word = argv[i];
    if (word.size() < 2 || word[0] != '-') {
      positional_.push_back(word);
    } else if (takes_value(word)) {
      if (i + 1 == argv.size()) {
        if (error_.empty()) error_ = word + " needs a value";
      } else {
        values_.emplace_back(word, argv[++i]);
      }
    } else {
      flags_.push_back(word);
    }
  }
}

std::optional<std::string> Args::Value(const std::string& name) const {
  for (auto it = values_.rbegin(); it != values_.rend(); ++it) {
    if (it->first == name) return it->second;
  }
  return std::nullopt;
}

long long Args::Int(const std::string& name, long long fallback) {
  const auto text = Value(name);
  if (!text) return fallback;
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text->c_str(), &end, 10);
  if (text->empty() || *end != '\0' || errno == ERANGE) {
    if (error_.empty()) error_ = name + " takes a whole number, not '" + *text + "'";
    return fallback;
  }
  return value;
}

bool Args::Flag(const std::string& name) const {
  return std::find(flags_.begin(), flags_.end(), name) != flags_.end();
}

std::vector<std::string> Args::UnknownFlags(std::initializer_list<const char*> known) const {
  std::vector<std::string> unknown;
  for (const std::string& flag : flags_) {
    if (std::none_of(known.begin(), known.end(), [&](const char* k) { return flag == k; })) {
      unknown.push_back(flag);
    }
  }
  return unknown;
}

}  // namespace kq::cli
