#pragma once

enum NotifyCode
{
    NOTIFY_SYSTEM_POST_RESET = 6,
    NOTIFY_SYSTEM_POST_NEW = 8,
    NOTIFY_FILE_POST_OPEN = 10,
    NOTIFY_SCENE_UNDO = 97,
    NOTIFY_SCENE_REDO = 98,
};

using NotifyProc = void (*)(void* parameter);

void RegisterNotification(NotifyProc proc, void* parameter, NotifyCode code);
void UnRegisterNotification(NotifyProc proc, void* parameter, NotifyCode code);

namespace host {

/// Calls at once, in order of registration, every procedure that is registered for `code`.
void BroadcastNotification(NotifyCode code);
int NumNotifications();

} // namespace host
