#include "processor/PresetManager.h"

// Stand-in: the factory preset table arrives with the preset manager.
std::vector<Preset> getFactoryPresets()
{
    return {};
}
