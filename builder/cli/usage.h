// Usage texts, --help and --version, and the failure reports shared by the kq commands.
#pragma once

#include <optional>
#include <string>

#include "builder/cli/args.h"

namespace kq::cli {

inline constexpr char kVersionText[] = "kq 1.0\n";
inline constexpr char kExitCodesText[] =
    "exit codes: 0 done, 1 nothing found or failed, 2 usage error\n";
inline constexpr char kLanguagesText[] =
    "languages (--lang N): 0 Danish, 2 German (default), 3 Swedish, 4 Norwegian,\n"
    "  5 Icelandic, 9 Spanish, 10 English; any other number means English, except 6 (French)\n"
    "  and 7 (Dutch), which are not available yet and keep the alphabet in force\n";

// Prints "kq: ERROR" (when error is not empty), the usage text and the exit codes to stderr;
// answers 2, the exit code of a usage error.
int UsageError(const char* usage, const std::string& error);

// When the words hold --help or -h: prints the usage text, the exit codes and the language
// numbers to stdout and answers 0; when they hold --version: prints the version and answers
// 0. Otherwise nothing.
std::optional<int> HelpOrVersion(const Argv& argv, const char* usage);

// "kq: cannot read the WHAT PATH" on stderr, with the reason when one can be found (the
// file is missing, a folder, may not be read, ...).
void ReportReadFailure(const char* what, const std::string& path);
// "kq: cannot write the WHAT PATH" on stderr, with `reason` or, when that is empty, what
// stands in the way of writing there.
void ReportWriteFailure(const char* what, const std::string& path, const std::string& reason = "");

// Ends a command's output: flushes stdout and answers code, or 1 with a message when the
// output could not be written (a full disk, a closed pipe).
int FinishOutput(int code);

}  // namespace kq::cli
