/*
 * Computes the geometry of the two tapes in twips. The restart and start functions take each size
 * as the inner size divided by layout ratios of the given row and the next one, and the step
 * functions move by one step. rescaleTapes scales the fields by how much the size has changed
 * since they were measured. readingHeight and planWidth hold that measured size and start at 0, so
 * rescaleTapes changes nothing until the restart and start functions have run.
 */
#include "tapes.h"

#include "core/numtext.h"

namespace zorvik::lesson {

void restartReadingTape(TapeGeometry &tape, const LayoutRatio &ratio, int row, float innerHeight,
                        int steps)
{
    tape.usedTop = innerHeight / ratio.at(row + 1, 1);
    tape.timeHeight = innerHeight / ratio.at(row, 3);
    tape.usedHeight = innerHeight / ratio.at(row + 1, 3);
    const auto whole = ui::roundHalfEven(tape.timeHeight);
    // Example: a whole height of 1200 twips over 60 steps gives 20 twips per second.
    tape.timeStep = float(steps >= 1 ? whole / steps : whole);
    tape.readingHeight = innerHeight;
}

void startPlanTape(TapeGeometry &tape, const LayoutRatio &ratio, int row, float innerWidth,
                   int planCount)
{
    tape.restLeft = innerWidth / ratio.at(row, 0);
    tape.restWidth = innerWidth / ratio.at(row, 2);
    tape.doneWidth = innerWidth / ratio.at(row + 1, 2);
    tape.doneCount = 0;
    const auto whole = ui::roundHalfEven(tape.restWidth);
    tape.doneStep = float(planCount >= 1 ? whole / planCount : 0);
    tape.planWidth = innerWidth;
}

void rescaleTapes(TapeGeometry &tape, float innerWidth, float innerHeight)
{
    if (innerHeight > 0 && tape.readingHeight > 0 && innerHeight != tape.readingHeight) {
        const float f = innerHeight / tape.readingHeight;
        tape.usedTop *= f;
        tape.timeHeight *= f;
        tape.usedHeight *= f;
        tape.timeStep *= f;
        tape.readingHeight = innerHeight;
    }
    if (innerWidth > 0 && tape.planWidth > 0 && innerWidth != tape.planWidth) {
        const float f = innerWidth / tape.planWidth;
        tape.restLeft *= f;
        tape.restWidth *= f;
        tape.doneWidth *= f;
        tape.doneStep *= f;
        tape.planWidth = innerWidth;
    }
}

void stepReadingTape(TapeGeometry &tape)
{
    tape.usedTop -= tape.timeStep;
    tape.timeHeight -= tape.timeStep;
    // A height under one twip, including a negative one, becomes 0.
    if (tape.timeHeight < 1) tape.timeHeight = 0;
    tape.usedHeight += tape.timeStep;
}

bool stepPlanTape(TapeGeometry &tape, int planCount, bool &redHidden)
{
    redHidden = false;
    // doneCount counts the steps made. Example: with 4 entries, steps one to four run and the
    // fifth returns false.
    if (tape.doneCount > float(planCount - 1)) return false;
    tape.doneCount += 1;
    tape.restLeft += tape.doneStep;
    tape.restWidth -= tape.doneStep;
    if (tape.restWidth < 10) {
        tape.restWidth = 0;
        redHidden = true;
    }
    tape.doneWidth += tape.doneStep;
    return true;
}

} // namespace zorvik::lesson
