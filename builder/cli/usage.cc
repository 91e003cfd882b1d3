// Usage texts, --help and --version, and the failure reports of the kq commands.
#include "builder/cli/usage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/safe_write.h"
#include "platform/text_file.h"

namespace kq::cli {

int UsageError(const char* usage, const std::string& error) {
  if (!error.empty()) std::fprintf(stderr, "kq: %s\n", error.c_str());
  std::fputs(usage, stderr);
  std::fputs(kExitCodesText, stderr);
  return 2;
}

std::optional<int> HelpOrVersion(const Argv& argv, const char* usage) {
  for (const std::string& word : argv) {
    if (word == "--help" || word == "-h") {
      std::fputs(usage, stdout);
      std::fputs(kExitCodesText, stdout);
      std::fputs(kLanguagesText, stdout);
      return 0;
    }
    if (word == "--version") {
      std::fputs(kVersionText, stdout);
      return 0;
    }
  }
  return std::nullopt;
}

void ReportReadFailure(const char* what, const std::string& path) {
  const std::string why = ReadObstacle(path);
  if (why.empty()) {
    std::fprintf(stderr, "kq: cannot read the %s %s\n", what, path.c_str());
  } else {
    std::fprintf(stderr, "kq: cannot read the %s: %s\n", what, why.c_str());
  }
}

void ReportWriteFailure(const char* what, const std::string& path, const std::string& reason) {
  const std::string why = reason.empty() ? WriteObstacle(path) : reason;
  if (why.empty()) {
    std::fprintf(stderr, "kq: cannot write the %s %s\n", what, path.c_str());
  } else {
    std::fprintf(stderr, "kq: cannot write the %s: %s\n", what, why.c_str());
  }
}

int FinishOutput(int code) {
  errno = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    const int error = errno;
    std::fprintf(stderr, "kq: cannot write to standard output: %s\n",
                 error != 0 ? std::strerror(error) : "write error");
    return 1;
  }
  return code;
}

}  // namespace kq::cli
