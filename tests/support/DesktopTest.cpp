#include "support/DesktopTest.h"

#include <QDeadlineTimer>

#include <chrono>
#include <thread>

using namespace std::chrono_literals;

bool WaitUntil(const std::function<bool()>& condition)
{
    for (const QDeadlineTimer deadline(1min); !deadline.hasExpired(); std::this_thread::sleep_for(1ms)) {
        host::Settle();
        if (condition())
            return true;
    }
    return false;
}

DesktopTest::~DesktopTest()
{
    host::ClearDialogAnswer();
    host::SetDialogsInteractive(false);
}
