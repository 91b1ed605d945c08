#include <gmock/gmock.h>
#include <tbb/global_control.h>

int main(int argc, char** argv)
{
#ifdef __SANITIZE_THREAD__
    // The system's oneTBB is not instrumented, so its hand-overs between threads would count as races.
    // The limit is never lifted, because that would start the workers after all.
    new tbb::global_control(tbb::global_control::max_allowed_parallelism, 1);
#endif
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
