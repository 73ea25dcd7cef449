#include "program.h"

#include <QByteArrayList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace zorvik::ui {
namespace {

std::function<void()> &unexpectedEndStep()
{
    // Never destroyed: the step is looked up by the exit handler after static objects may
    // already be gone.
    static auto *step = new std::function<void()>;
    return *step;
}

extern "C" void runUnexpectedEndStep()
{
    if (const std::function<void()> step = std::exchange(unexpectedEndStep(), nullptr)) step();
}

} // namespace

bool displayMissing()
{
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return false;
    // "wayland;xcb" names the platforms tried in turn, each with its options after a colon.
    const QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    if (platforms.isEmpty()) return true; // Qt's default here is xcb
    for (const QByteArray &platform : platforms.split(';')) {
        const QByteArray name = platform.split(':').constFirst().trimmed();
        if (name != "xcb" && !name.startsWith("wayland")) return false;
    }
    return true;
}

void endProgram()
{
    std::fflush(nullptr);
    std::_Exit(0);
}

void atUnexpectedEnd(std::function<void()> step)
{
    static const bool registered = std::atexit(runUnexpectedEndStep) == 0;
    (void)registered;
    unexpectedEndStep() = std::move(step);
}

} // namespace zorvik::ui
