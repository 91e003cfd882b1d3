// Where the installer's system folders are on this machine, and its system checks.
#pragma once

#include <string>

#include "platform/registry.h"
#include "setup/choices.h"

namespace kq::setup {

// Registry places the installer reads; each falls back to this machine's folder when the
// value is missing or empty. Every folder returned ends with '/'.
//   ProgramFilesDir   HKLM SOFTWARE\Microsoft\Windows\CurrentVersion     ~/.local/opt/
//   Programs          HKCU ...\Explorer\Shell Folders ~/.local/share/applications/ Fonts HKCU
//   ...\Explorer\Shell Folders                     ~/.local/share/fonts/
std::string ProgramFilesFolder(const Registry& registry);
std::string ProgramsFolder(const Registry& registry);
std::string FontsFolder(const Registry& registry);

constexpr const char* kCurrentVersionKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
constexpr const char* kShellFoldersKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// The registry form of an open-command check: the default value of HKCR\ext names a class
// whose "SHELL\OPEN\COMMAND" default value is not empty. kUnknown when HKCR\ext is missing.
enum class Answer { kNo, kYes, kUnknown };
Answer RegistryOpenCommand(const Registry& registry, const char* extension);
// "EnableDCOM" of HKLM SOFTWARE\MICROSOFT\OLE, trimmed, starting with Y or y; kUnknown when
// the value is missing.
Answer RegistryDcom(const Registry& registry);

// Whether a desktop application is registered for the MIME type (a .desktop file in the
// applications folders of the data folders whose MimeType lists it).
bool DesktopHandlesMimeType(const char* mime_type);

// The four checks, each from the registry stand-in when it holds the Windows answer, otherwise
// from this machine: Windows 95 never; an HTML open command when a desktop application handles
// text/html; a CHM handler when one handles CHM or, as the suite's help files are HTML pages
// that the HTML viewer shows, when there is an HTML handler; DCOM always (nothing here needs it).
SystemFacts ReadSystemFacts(const Registry& registry);

// The folder that holds the running installer, with a trailing '/'.
std::string MediumFolder();
// The medium "drive": the medium folder up to its first colon, else the whole folder.
std::string MediumDrive(const std::string& medium_folder);

}  // namespace kq::setup
