/*
 * Answers modal dialogs from timers, because a modal dialog holds up the code that opened it while
 * its own event loop still lets timers fire. One timer hands the dialog that is up to the next
 * answer in the list, and a second one watches for dialogs that come up inside an answer. The
 * functions that make answers return closures, which run later than the call that made them.
 */
#include "support/DesktopTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFileDialog>
#include <QScopedValueRollback>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace std::chrono_literals;

namespace {

/// Fails the test and closes the dialog. A message box without an Escape button refuses close(), so a
/// dialog is ended as a rejection.
void CloseAsFailure(QWidget& dialog, const std::string& why)
{
    ADD_FAILURE() << why << ": " << dialog.windowTitle().toStdString();
    if (auto* modal = qobject_cast<QDialog*>(&dialog))
        modal->done(QDialog::Rejected);
    else
        dialog.close();
}

} // namespace

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds bound)
{
    // The sleep comes only after a test that failed. With a bound of zero the deadline has expired
    // at once, and the condition is not tested.
    for (const QDeadlineTimer deadline(bound); !deadline.hasExpired(); std::this_thread::sleep_for(1ms)) {
        host::Settle();
        if (condition())
            return true;
    }
    return false;
}

// It stands in the global namespace, as QString does, because GoogleTest finds PrintTo by
// argument-dependent lookup.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '{';
    for (int i = 0; i < texts.size(); ++i) {
        *out << (i > 0 ? ", " : "");
        PrintTo(texts[i], out);
    }
    *out << '}';
}

DialogAnswers::DialogAnswers(std::vector<Answer> answers) : left(std::move(answers))
{
    const auto closeUnexpected = [](QWidget& dialog) { CloseAsFailure(dialog, "an unexpected dialog"); };
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [this, closeUnexpected] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible())
            return;
        if (left.empty())
            return closeUnexpected(*dialog);
        // Copied out first, since the erase destroys the element in the list.
        const Answer answer = left.front();
        left.erase(left.begin());
        // Set back to null when the answer returns, even by an exception.
        const QScopedValueRollback<QWidget*> inAnswer(answering, dialog);
        answer(*dialog);
    });
    // A timer does not fire again while it is in its own call, so another one closes what an answer brings
    // up.
    nested.setInterval(1);
    // Idle outside an answer, when `answering` is null, so that it does not close a dialog that
    // the first timer has yet to answer.
    QObject::connect(&nested, &QTimer::timeout, [this, closeUnexpected] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (answering && dialog && dialog != answering && dialog->isVisible())
            closeUnexpected(*dialog);
    });
    poll.start();
    nested.start();
}

DialogAnswers::~DialogAnswers()
{
    EXPECT_TRUE(left.empty()) << left.size() << " of the dialogs answered did not come";
}

DialogAnswers::Answer ChooseFile(const std::string& file)
{
    return [file](QWidget& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        if (!files)
            return CloseAsFailure(dialog, "not a file dialog");
        if (file.empty())
            return files->reject();
        files->selectFile(QString::fromStdString(file));
        // Queued, so that a dialog that the acceptance brings up is the next to be answered.
        QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
    };
}

DialogAnswers::Answer PressButton(QMessageBox::StandardButton button)
{
    return [button](QWidget& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        if (!box || !box->button(button))
            return CloseAsFailure(dialog, "not a message box with that button");
        box->button(button)->click();
    };
}

DialogAnswers::Answer ReadAndClose(std::string& shown)
{
    // `shown` is held by reference and written when the dialog comes, so the string must still be
    // alive then.
    return [&shown](QWidget& box) {
        // Read as a property, so that no cast is needed; a widget without one gives an empty text.
        shown = box.windowTitle().toStdString() + ": " + box.property("text").toString().toStdString();
        box.close();
    };
}

DesktopTest::~DesktopTest()
{
    // Both settings belong to the host and not to this object, so they would last into the next
    // test.
    host::ClearDialogAnswer();
    host::SetDialogsInteractive(false);
}
