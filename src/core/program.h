#pragma once
// Ending the program at once, and the last step when it is ended from under it.

#include <functional>

namespace zorvik::ui {

// Ends the program immediately: no further event of any window runs. The step given to
// atUnexpectedEnd() does not run.
[[noreturn]] void endProgram();

// A step that runs once when the program ends in any other way than endProgram(), _Exit or a
// signal's default action: exit() called from under the program (the windowing system's
// connection to a display that went away ends the program so) or main() returning. It runs
// while the program's objects still live, touches no window and must not call exit() itself.
// An empty function takes the step back.
void atUnexpectedEnd(std::function<void()> step);

// A window needs a display server on X or Wayland, and there is none (neither DISPLAY nor
// WAYLAND_DISPLAY, the platform left to Qt or named as X or Wayland): Qt would abort with
// advice that does not help ("Reinstalling the application may fix this problem"). A platform
// that draws elsewhere (offscreen, minimal, vnc, a framebuffer) needs none.
bool displayMissing();

} // namespace zorvik::ui
