#include "support/DesktopTest.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <gtest/gtest.h>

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

DialogAnswers::DialogAnswers(std::vector<Answer> answers) : left(std::move(answers))
{
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [this] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible())
            return;
        if (left.empty()) {
            ADD_FAILURE() << "an unexpected dialog: " << dialog->windowTitle().toStdString();
            dialog->close();
            return;
        }
        const Answer answer = left.front();
        left.erase(left.begin());
        answer(*dialog);
    });
    poll.start();
}

DialogAnswers::~DialogAnswers()
{
    EXPECT_TRUE(left.empty()) << left.size() << " of the dialogs answered did not come";
}

DialogAnswers::Answer ChooseFile(const std::string& file)
{
    return [file](QWidget& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        if (file.empty())
            return files.reject();
        files.selectFile(QString::fromStdString(file));
        QMetaObject::invokeMethod(&files, "accept");
    };
}

DesktopTest::~DesktopTest()
{
    host::ClearDialogAnswer();
    host::SetDialogsInteractive(false);
}
