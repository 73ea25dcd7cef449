/*
 * Flushes every C output stream, then exits with status 0 without running destructors.
 */
#include "program.h"

#include <cstdio>
#include <cstdlib>

namespace zorvik::ui {

void endProgram()
{
    std::fflush(nullptr);
    std::_Exit(0);
}

} // namespace zorvik::ui
