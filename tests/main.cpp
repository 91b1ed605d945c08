#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <tbb/global_control.h>

int main(int argc, char** argv)
{
#ifdef __SANITIZE_THREAD__
    // The system's oneTBB is not instrumented, so its hand-overs between threads would count as races.
    // The limit is never lifted, because that would start the workers after all.
    new tbb::global_control(tbb::global_control::max_allowed_parallelism, 1);
#endif
    // Qt keeps what a file dialog last showed in the user's settings. Each test process, and each host that
    // it starts, keeps its own, so that no run reads another's and none writes to the home folder.
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
