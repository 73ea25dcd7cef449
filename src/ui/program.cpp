#include "program.h"

#include <cstdio>
#include <cstdlib>

namespace zorvik::ui {
namespace {

std::function<void()> &handlerSlot()
{
    static std::function<void()> handler;
    return handler;
}

} // namespace

void endProgram()
{
    if (handlerSlot()) handlerSlot()();
    std::fflush(nullptr);
    std::_Exit(0);
}

void setEndProgramHandler(std::function<void()> handler)
{
    handlerSlot() = std::move(handler);
}

} // namespace zorvik::ui
