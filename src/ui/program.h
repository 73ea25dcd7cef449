#pragma once
// Ending the program at once, behind a seam so that tests can see it happen.

#include <functional>

namespace zorvik::ui {

// Ends the program immediately: no further event of any window runs.
[[noreturn]] void endProgram();

// Test seam: replaces what endProgram() does (the handler must not return normally, e.g. it
// throws). Pass nullptr to restore the real end.
void setEndProgramHandler(std::function<void()> handler);

} // namespace zorvik::ui
