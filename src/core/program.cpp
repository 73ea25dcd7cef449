#include "program.h"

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
