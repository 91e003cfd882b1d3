// What the builder and the drawer (Rivizari) agree on: the drawer's window, the registered
// messages between the suite's programs, and the shared block that carries a raw crossword's
// path. Constants only, so that the drawer includes it without linking anything of the builder.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kq::drawer {

// The drawer's main window is found by this class and this exact title.
inline constexpr char kWindowClass[] = "OWL_Window";
inline constexpr char kWindowTitle[] = "RätselZeichner";
// The drawer's program name (an installation may add ".exe").
inline constexpr char kProgram[] = "Rivizari";

// The registered message the builder sends the drawer; its first parameter says what it means.
inline constexpr char kMessage[] = "FraByggerMsg";
// A raw crossword is ready: its full path is in the shared block while the message is handled.
// Second parameter: the builder's thread id.
inline constexpr uint64_t kRawCrosswordReady = 1;
// Come to the front (the batch is complete, or the person asked for the drawer). Second
// parameter: the handle of the builder's active window.
inline constexpr uint64_t kComeToFront = 2;

// A registered message the builder only answers (with 2).
inline constexpr char kLarkMessage[] = "LarkAndPmqMsg";

// The shared block: at offset 0 the NUL-terminated full path of the raw crossword.
inline constexpr char kMappingName[] = "FraByggerMappingId";
inline constexpr size_t kMappingSize = 2000;

}  // namespace kq::drawer
