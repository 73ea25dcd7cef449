#pragma once
// Ending the program at once.

namespace zorvik::ui {

// Ends the program immediately: no further event of any window runs.
[[noreturn]] void endProgram();

} // namespace zorvik::ui
