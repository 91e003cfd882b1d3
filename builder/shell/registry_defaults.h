// Registry defaults of the builder's settings, the configured-folder file lookup and the
// file-type registration.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/prompter.h"
#include "platform/registry.h"

namespace kq {

// Keys under HKEY_CLASSES_ROOT that hold the installer's folder defaults.
namespace regkey {
constexpr std::string_view kGemmested = "kq.Application\\Gemmested";
constexpr std::string_view kDictionary = "kq.Application\\Dictionary";
constexpr std::string_view kModelOgVej = "kq.Application\\ModelOgVej";
constexpr std::string_view kSkabelon = "kq.Application\\Skabelon";
constexpr std::string_view kCdRom = "kq.Application\\CDRom";
}  // namespace regkey

// The first value (index 0) of key as text when it is a string or expandable string (not
// expanded), cut to 259 characters; otherwise "". A key that exists but cannot be read shows
// "Error to open registry code %d" / "DisplayKeyData()"; a first value of another type shows
// "defualt-type %d" / "default fra givkey". A missing key is quietly empty: on this platform
// the defaults are optional, there is no installer-written registry to expect.
std::string DisplayKeyData(const Registry& registry, std::string_view key, Prompter& prompter,
                           RegRoot root = RegRoot::kClassesRoot);

// Rewrites path (in place) to a path inside folder, for a file a template names that is not
// where the template says. First makes sure folder holds an ordinary file: otherwise, when the
// registry's CD drive letter equals folder's first character, asks "Einsetzen der Rätsel-CD" /
// "Problem" (OK tests again, Cancel gives up), else shows the "Fehlen" message and gives up;
// giving up leaves path unchanged. A full path (a drive colon, a leading "\\" or "//", or a
// native absolute path) keeps only its name and extension; a relative path keeps all of it.
// Both separators count; the result is native. The new path is not tested for existence.
void FindInFolder(std::string& path, const std::string& folder, const Registry& registry,
                  Prompter& prompter);

// The command line's decision: true when an option ("-" or "--" then text) is, compared without
// regard to case over its own length, the beginning of "unregister" ("-u", "-UNREG").
bool WantsUnregister(const std::vector<std::string>& args);

// Writes the file-type keys: "Kq.Application\DefaultIcon" = program, ".skb" = "Kq.Document.1"
// (the document type, so the extension leads to its icon), "Kq.Document.1\DefaultIcon" =
// program + ",1".
void RegisterFileTypes(Registry& registry, const std::string& program);
// Deletes "Kq.Application\DefaultIcon", "Kq.Document.1\DefaultIcon", "Kq.Application",
// "Kq.Document.1" and ".skb", in that order; failures (a key that still has subkeys) ignored.
void UnregisterFileTypes(Registry& registry);
// RegisterFileTypes or UnregisterFileTypes as the command line asks; true when it unregistered.
bool ProcessCommandLine(const std::vector<std::string>& args, Registry& registry,
                        const std::string& program);

}  // namespace kq
