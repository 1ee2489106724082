// How a picture is scaled onto the screen: fitted with its aspect kept and centred; sharp at a
// whole-number scale, and otherwise enlarged sharply to the next whole multiple and smoothed down
// from there, so pixels keep crisp edges without shimmering.
#pragma once

#include "platform/surface.h"

namespace platform {

struct ScalePlan {
    int Left = 0, Top = 0, Width = 0, Height = 0; // the fitted picture in the output
    int Scale = 1;                                // the whole-number nearest-neighbour enlargement
    bool Smooth = false; // then filtered down from Scale times the picture to the fitted size
};

// The plan for a picture of picW x picH shown in an output of outW x outH pixels.
ScalePlan ChooseScale(int outW, int outH, int picW, int picH);

// The output columns [Left, Right) that show the picture's columns band (clipped to the picture).
ColumnBand OutputColumns(const ScalePlan& plan, int picW, ColumnBand band);

} // namespace platform
