// The builder's folders, owned in one place: the folder the program started in, the output
// folder the runs write raw crosswords into, and the folder its working files lie in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kq {

// The three folders as the configuration holds them. start is absolute; output may be
// relative to start (as a template or the settings give it) or empty (start itself);
// working is where "tvang.txt", "bygtmp.dic", "anagram.txt" and "verbs.txt" are named.
struct Folders {
  std::string start;
  std::string output;
  std::string working;

  // A path as the program opens it: absolute as it is, relative taken against start.
  std::string InStart(std::string_view path) const;
  // A working file's path.
  std::string Working(std::string_view name) const;
  // The output folder as an absolute native path (not checked, not made).
  std::string OutputAbsolute() const;
};

// What stands in the way of a run's raw crosswords, for front ends that word it themselves.
enum class FolderProblem {
  kNone,
  kNotMade,      // missing and cannot be made (a file in the way, no permission)
  kNotWritable,  // a folder, but no new file can be made in it (no permission, disk full)
  kNotEntered,   // a folder that cannot be entered
};

// The caption of the message of an output folder that cannot take raw crosswords.
inline constexpr char kOutputFolderCaption[] = "Generieren";

// What preparing the output folder came to: the absolute folder, made when missing, or the
// German message that names the folder and the reason it cannot take raw crosswords.
struct PreparedFolder {
  // Absolute and native, also when not ok: the canonical form (links resolved) when the
  // folder can be entered, else Folders::OutputAbsolute().
  std::string folder;
  std::string message;  // set when not ok
  FolderProblem problem = FolderProblem::kNone;
  std::string reason;  // when not ok: the system's reason, in English (the command line's words)
  bool ok() const { return message.empty(); }
};

// Prepares the output folder for a run, the same for every front end: absolute (relative
// names taken against folders.start), made when missing, and a folder that can be entered
// and written into. Threads: any.
PreparedFolder PrepareOutputFolder(const Folders& folders);

}  // namespace kq
