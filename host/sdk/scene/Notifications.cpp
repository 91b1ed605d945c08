/*
 * Keeps procedures with their parameter and code, and runs the matching ones during the broadcast
 * itself, not from a queue.
 */
#include "sdk/scene/Notifications.h"

#include "sdk/core/BusyScope.h"
#include "sdk/scene/CallbackList.h"

namespace {

struct Notification
{
    NotifyProc proc;
    void* parameter;
    NotifyCode code;

    // `Remove` and the check in `ForEach` compare all three fields, so one procedure can be
    // registered with two parameters and lose only one of them.
    bool operator==(const Notification&) const = default;
};

host::CallbackList<Notification> notifications;

} // namespace

void RegisterNotification(NotifyProc proc, void* parameter, NotifyCode code)
{
    notifications.Add({proc, parameter, code});
}

void UnRegisterNotification(NotifyProc proc, void* parameter, NotifyCode code)
{
    notifications.Remove({proc, parameter, code});
}

void host::BroadcastNotification(NotifyCode code)
{
    const BusyScope busy;
    notifications.ForEach([code](const Notification& notification) {
        if (notification.code == code)
            notification.proc(notification.parameter);
    });
}

int host::NumNotifications()
{
    return notifications.Count();
}
