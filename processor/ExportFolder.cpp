/*
 * Leaves the ownership checks and the fallback name to findPrivateTemporaryFolder.
 */
#include "processor/ExportFolder.h"
#include "processor/PrivateFolder.h"

juce::File findExportFolder()
{
    return findPrivateTemporaryFolder("BOMBO");
}
