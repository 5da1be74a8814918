#include "processor/BomboProcessor.h"

#include <gtest/gtest.h>

TEST(Placeholder, Builds)
{
    SUCCEED();
}
