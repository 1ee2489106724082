/*
 * Fits a picture into an output and maps picture columns to output columns through the resulting
 * plan. A 640 x 480 picture in 1920 x 1080 becomes 1440 x 1080 at Left 240, enlarged 3 times and
 * smoothed down.
 */
#include "platform/scaling.h"

#include <algorithm>
#include <cstdint>

namespace platform {

ScalePlan ChooseScale(int outW, int outH, int picW, int picH) {
    ScalePlan plan;
    if (outW <= 0 || outH <= 0 || picW <= 0 || picH <= 0) return plan;
    // The side that limits the fit takes the whole output; the other keeps the aspect, rounded.
    const int64_t ow = outW, oh = outH, pw = picW, ph = picH;
    // Compares outW / picW with outH / picH by cross-multiplying, in 64 bits so the products do
    // not overflow.
    if (ow * ph <= oh * pw) {
        plan.Width = outW;
        plan.Height = static_cast<int>((ow * ph * 2 + pw) / (pw * 2));
    } else {
        plan.Height = outH;
        plan.Width = static_cast<int>((oh * pw * 2 + ph) / (ph * 2));
    }
    // A very flat or narrow picture can round to 0: 1000 x 1 in 100 x 100 gives height 0, raised
    // to 1.
    plan.Width = std::max(plan.Width, 1);
    plan.Height = std::max(plan.Height, 1);
    plan.Left = (outW - plan.Width) / 2;
    plan.Top = (outH - plan.Height) / 2;
    const bool whole =
        plan.Width % picW == 0 && plan.Height % picH == 0 && plan.Width / picW == plan.Height / picH;
    const auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
    plan.Scale = std::max(ceilDiv(plan.Width, picW), ceilDiv(plan.Height, picH));
    plan.Smooth = !whole;
    return plan;
}

ColumnBand OutputColumns(const ScalePlan& plan, int picW, ColumnBand band) {
    if (picW <= 0) return ColumnBand{plan.Left, plan.Left};
    const auto at = [&](int column) {
        column = std::clamp(column, 0, picW);
        // Rounds down, so bands that meet in the picture also meet in the output.
        return plan.Left + static_cast<int>(static_cast<int64_t>(column) * plan.Width / picW);
    };
    return ColumnBand{at(band.Left), at(band.Right)};
}

} // namespace platform
