#pragma once

#include "sdk/core/Types.h"

#include <optional>
#include <string>
#include <variant>

constexpr unsigned MB_YESNO = 0x04;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

/// Asks a yes-or-no question in a modal dialog; returns `IDYES` or `IDNO`.
int MessageBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, unsigned type);

namespace host {

/// Yes, no, or the name of a file.
using DialogAnswer = std::variant<bool, std::string>;

/// The next dialog takes `answer` and is not shown. An answer of the wrong kind declines it.
void AnswerNextDialog(DialogAnswer answer);
/// Forgets an answer that no dialog has taken.
void ClearDialogAnswer();
/// While this is off, as at the start, a dialog without an answer is declined instead of shown.
void SetDialogsInteractive(bool interactive);

/// Asks in a modal dialog for an existing file that matches `filter`, a Qt name filter. Nothing when
/// declined.
std::optional<std::string> AskForFile(HWND owner, const wchar_t* title, const std::string& filter);

} // namespace host
