#pragma once
// The two progress tapes of the lesson window, as arithmetic on twips held in 32-bit floats.
// The reading tape counts a plan row's reading time down one step per second; the plan tape
// moves one step each time a row's time has run out.

#include "layout.h"

namespace zorvik::lesson {

struct TapeGeometry
{
    float usedTop = 0;    // top edge of Shape_Lenta(1)
    float timeHeight = 0; // height of Shape_Lenta(0)
    float usedHeight = 0; // height of Shape_Lenta(1)
    float timeStep = 0;   // height moved per second
    float restLeft = 0;   // left edge of Shape_Lenta(2)
    float restWidth = 0;  // width of Shape_Lenta(2)
    float doneWidth = 0;  // width of Shape_Lenta(3)
    float doneCount = 0;  // steps the plan tape has made
    float doneStep = 0;   // width moved per covered row
    // The inner size the fields above are measured against: the reading fields against the
    // height at their last restart, the plan fields against the width at start-up, each
    // followed by every resize since.
    float readingHeight = 0;
    float planWidth = 0;
};

// Resets the reading tape to full length and divides it into `steps` one-second steps.
// A step count below 1 (no reading time) makes one step of the whole tape.
void restartReadingTape(TapeGeometry &tape, const LayoutRatio &ratio, int row, float innerHeight,
                        int steps);

// The plan tape's start: red part full, green part at its start width, one step per entry.
// A lesson without plan entries has no step.
void startPlanTape(TapeGeometry &tape, const LayoutRatio &ratio, int row, float innerWidth,
                   int planCount);

// A resize of the window: both tapes keep the fractions of their tracks. Every field of the
// reading tape is scaled by the change of the inner height and every field of the plan tape by
// the change of the inner width; an unchanged size changes nothing. A size of zero (a minimised
// window) keeps the fields as they are until a real size comes back.
void rescaleTapes(TapeGeometry &tape, float innerWidth, float innerHeight);

// One second of reading: the upper part shrinks and the lower part grows by one step.
void stepReadingTape(TapeGeometry &tape);

// One covered row: returns false when the tape has already made planCount steps.
// `redHidden` tells whether the red part has shrunk below 10 twips and is to be hidden.
bool stepPlanTape(TapeGeometry &tape, int planCount, bool &redHidden);

} // namespace zorvik::lesson
