// The command line of one kq command: options with values, switches and positional words.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace kq::cli {

// The words after the command name.
using Argv = std::vector<std::string>;

class Args {
 public:
  // `value_options` are the options that take the next word as their value ("-o DIR");
  // every other word that starts with '-' is a switch.
  Args(const Argv& argv, std::initializer_list<const char*> value_options);

  // The value of an option, if given (the last one counts when it is given twice).
  std::optional<std::string> Value(const std::string& name) const;
  // The value of an option as a whole number, or `fallback` when it is not given. A value
  // that is no whole number makes ok() false and error() say so.
  long long Int(const std::string& name, long long fallback);
  // True when the switch was given.
  bool Flag(const std::string& name) const;
  // The switches given that are not among `known`, in command-line order.
  std::vector<std::string> UnknownFlags(std::initializer_list<const char*> known) const;

  const std::vector<std::string>& positional() const { return positional_; }
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  std::vector<std::pair<std::string, std::string>> values_;
  std::vector<std::string> flags_;
  std::vector<std::string> positional_;
  std::string error_;
};

}  // namespace kq::cli
