#pragma once

#include "model/radio_model.h"

namespace rqm47::test {

// A model as start-up leaves it: built-in bands, default image, snapshot taken.
RadioModel StartedModel();

// A started model with all 128 channels in use: alternating VHF and UHF frequencies, tones
// from across the list, mixed flags and a name each. The fixture tests/data/full.dat holds it.
RadioModel FullChannelModel();

}  // namespace rqm47::test
