#include "processor/BomboProcessor.h"

// Stand-in until randomisation is built.
void BomboProcessor::randomise() {}
