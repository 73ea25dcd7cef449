#pragma once
// The system ending the program: SIGTERM, SIGHUP, SIGINT and SIGQUIT (a logout, the classroom
// computers shut down by the teacher, Ctrl+C or Ctrl+\ in a terminal).

#include <functional>

class QObject;

namespace zorvik::ui {

// From now on those signals no longer end the program at once: each runs `handler` on the
// event loop of the main thread (also inside a message box's loop), as long as `context` lives.
// Nothing but a byte written to a pipe happens in the signal handler itself. After the first
// such signal the signals' own default action is back, so a second one ends the program even
// if the handler hangs.
void onTerminationSignal(QObject *context, std::function<void()> handler);

} // namespace zorvik::ui
