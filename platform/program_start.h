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

// Reaps the started process pid once it ends, whenever that is (a thread of its own waits for
// it), so that a program left running leaves no defunct entry behind when it ends.
void ReapWhenEnded(int pid);

// The program that opens files with the desktop's default application: $KQ_OPEN_COMMAND when
// set (tests record the calls that way), else xdg-open.
std::string DesktopOpener();

// Opens path with the desktop's default application for its type (DesktopOpener; the help
// file in the HTML viewer, a text file in the text editor), which is reaped when it ends.
// False when the opener could not be started (it is missing).
bool OpenWithDesktop(const std::string& path);

}  // namespace kq
