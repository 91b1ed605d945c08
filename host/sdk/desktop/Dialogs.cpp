/*
 * Puts a question to a prepared answer first, then to the user, and otherwise declines it.
 * MessageBoxW and AskForFile both hand Ask a callable that builds and shows the dialog, so no
 * widget is created when the user isn't asked. The prepared answer and the interactive switch are
 * shared by both kinds of dialog.
 */
#include "sdk/desktop/Dialogs.h"

#include "sdk/core/BusyScope.h"
#include "sdk/desktop/EventPump.h"

#include <QFileDialog>
#include <QMessageBox>

#include <cassert>
#include <utility>

namespace {

std::optional<host::DialogAnswer> nextAnswer;
bool dialogsInteractive = false;

/// The answer that was given beforehand, else what `show` gets from the user, else no.
template <class Show>
host::DialogAnswer Ask(Show&& show)
{
    // The exchange empties the slot, so one answer serves one dialog.
    if (nextAnswer)
        return *std::exchange(nextAnswer, std::nullopt);
    if (!dialogsInteractive || !host::EventPump::Current())
        return false;
    // The dialog runs its own event loop; being busy keeps the pump from handing input to plugins
    // meanwhile.
    const host::BusyScope busy;
    return show();
}

void RunModal(QDialog& dialog)
{
    dialog.show();
    // Without a window manager nothing else gives the dialog the keyboard.
    dialog.activateWindow();
    dialog.exec();
}

} // namespace

int MessageBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, unsigned type)
{
    assert(type & MB_YESNO);
    const host::DialogAnswer answer = Ask([&] {
        QMessageBox box(type & MB_ICONQUESTION ? QMessageBox::Question : QMessageBox::NoIcon,
                        QString::fromWCharArray(caption), QString::fromWCharArray(text),
                        QMessageBox::Yes | QMessageBox::No, QWidget::find(owner));
        RunModal(box);
        return box.standardButton(box.clickedButton()) == QMessageBox::Yes;
    });
    // A variant that holds a file name differs from one that holds true, so it counts as No.
    return answer == host::DialogAnswer(true) ? IDYES : IDNO;
}

namespace host {

void AnswerNextDialog(DialogAnswer answer)
{
    nextAnswer = std::move(answer);
}

void ClearDialogAnswer()
{
    nextAnswer.reset();
}

void SetDialogsInteractive(bool interactive)
{
    dialogsInteractive = interactive;
}

std::optional<std::string> AskForFile(HWND owner, const wchar_t* title, const std::string& filter)
{
    const DialogAnswer answer = Ask([&]() -> DialogAnswer {
        QFileDialog dialog(QWidget::find(owner), QString::fromWCharArray(title), {},
                           QString::fromStdString(filter));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setModal(true);
        RunModal(dialog);
        if (dialog.result() != QDialog::Accepted)
            return false;
        return dialog.selectedFiles().value(0).toStdString();
    });
    const std::string* name = std::get_if<std::string>(&answer);
    // Either bool, even a prepared true, means that no file was chosen.
    return name ? std::optional(*name) : std::nullopt;
}

} // namespace host
