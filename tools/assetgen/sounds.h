// The sound effects, synthesised.
#pragma once

#include <vector>

namespace assetgen {

// The mono signal of effect file i of EffectFiles (-1..1 at EffectRate), with soft ends.
std::vector<float> SynthesiseEffect(int index);

} // namespace assetgen
