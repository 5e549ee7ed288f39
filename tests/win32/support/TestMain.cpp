// The main routine of the GoogleTest programs: the tests run inside the same
// bracket as the program does, with COM started for the main thread.
#include "units/Program.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const TProgram program;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
