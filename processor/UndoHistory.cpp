#include "processor/BomboProcessor.h"

// Stand-ins: the snapshots arrive with the undo history.
void BomboProcessor::pushUndoState() {}
void BomboProcessor::undo() {}
void BomboProcessor::redo() {}
void BomboProcessor::toggleAB() {}
