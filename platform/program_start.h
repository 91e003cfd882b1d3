// Starting other programs: the drawer, and the desktop's viewer or editor for a file.
#pragma once

#include <string>
#include <vector>

namespace kq {

// Starts program (a path; no search along PATH unless it holds no '/') with args, in folder
// `folder` ("" keeps the caller's), with its standard input from /dev/null. Does not wait.
// Answers the process id, or -1 when the program could not be started.
int StartProgram(const std::string& program, const std::vector<std::string>& args,
                 const std::string& folder = "");

// Whether the started process pid has ended (it is then reaped).
bool ProgramEnded(int pid);

// Opens path with the desktop's default application for its type (xdg-open; the help file
// in the HTML viewer, a text file in the text editor). $KQ_OPEN_COMMAND, when set, names the
// program used instead (tests record the call that way). False when nothing could be started.
bool OpenWithDesktop(const std::string& path);

}  // namespace kq
