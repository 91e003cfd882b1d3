// Finishing raw crosswords into PDF, SVG or ipuz files: kq finish, and kq generate --finish
// for every raw crossword it wrote. Used by the command's thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace kq::cli {

enum class FinishFormat { kPdf, kSvg, kIpuz };

// The format an output path's extension names (.pdf, .svg, .ipuz, in any case).
bool FinishOutputFormat(const std::string& path, FinishFormat* format);
// Whether this kq writes PDF and SVG (built with the Qt typesetting).
bool CanTypeset();

struct FinishSettings {
  int language = 2;
  bool language_given = false;  // else an ipuz input keeps its own language
  std::uint64_t seed = 1;
  std::string clue_file;      // the person's clue file; empty: the default place
  std::string solution_word;  // UTF-8; empty: chosen
};

// Opens the clue library and the Qt application once, on first need, for all files.
class Finisher {
 public:
  explicit Finisher(FinishSettings settings);
  ~Finisher();
  // Finishes the raw crossword or ipuz puzzle `in` into `out` and prints its summary line.
  // Answers the exit code: 0 written (words left open included), 1 failed (reported on
  // stderr, naming the file), 2 an output extension of no format.
  int Finish(const std::string& in, const std::string& out);

 private:
  bool OpenLibrary(int language);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kq::cli
