/*
 * Puts message boxes and file dialogs through their answers, first with one set in advance, then
 * with real dialogs that the test operates, and last loads a chosen image. The chosen name travels
 * in the BitmapInfo, which SelectFileInput fills and Load reads.
 */
#include "sdk/desktop/Dialogs.h"
#include "sdk/desktop/Bitmap.h"

#include "support/DesktopTest.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace {

int Confirm()
{
    return MessageBoxW(0, L"Sure?", L"Question", MB_YESNO);
}

TEST(Dialogs, AnAnswerServesOneDialogAndTheWrongKindDeclines)
{
    host::AnswerNextDialog(true);
    EXPECT_EQ(Confirm(), IDYES);
    // The first box used up the answer, and without one a question counts as declined.
    EXPECT_EQ(Confirm(), IDNO);

    host::AnswerNextDialog(std::string("image.png"));
    EXPECT_EQ(Confirm(), IDNO);

    BitmapInfo info;
    host::AnswerNextDialog(true);
    // A plain yes names no file, so there is nothing to select.
    EXPECT_FALSE(TheManager->SelectFileInput(&info, 0, L"Open File"));
}

using FileDialog = DesktopTest;

TEST_F(FileDialog, AsksUnderItsTitleAndGivesTheChosenFileOrNothing)
{
    host::SetDialogsInteractive(true);
    const QTemporaryDir folder;
    const std::string chosen = folder.filePath("picture.png").toStdString();
    ASSERT_TRUE(QImage(2, 2, QImage::Format_RGB32).save(QString::fromStdString(chosen)));
    std::string title;
    std::string refusal;
    BitmapInfo info;
    {
        // A name of no file is refused with a word of why, and the dialog stays until it is cancelled.
        const DialogAnswers answers({[&](QWidget& dialog) {
                                         title = dialog.windowTitle().toStdString();
                                         ChooseFile(chosen)(dialog);
                                     },
                                     ChooseFile(folder.filePath("missing.png").toStdString()),
                                     ReadAndClose(refusal), ChooseFile("")});
        EXPECT_TRUE(TheManager->SelectFileInput(&info, 0, L"Open File"));
        EXPECT_EQ(info.name, chosen);
        // The three remaining answers all go to this one call: the missing name, the message that
        // refuses it, and the empty choice that cancels. Cancelling must leave the name from the
        // first call in place.
        EXPECT_FALSE(TheManager->SelectFileInput(&info, 0, L"Open File"));
        EXPECT_EQ(info.name, chosen);
    }
    EXPECT_EQ(title, "Open File");
    EXPECT_THAT(refusal, testing::HasSubstr("File not found"));
    EXPECT_FALSE(QSettings(QSettings::UserScope, "QtProject").fileName().startsWith(QDir::homePath()))
        << "the dialog's folder and history would outlive the test";
}

TEST(Bitmaps, LoadTheChosenFileWithSixteenBitsAndStraightAlpha)
{
    const QTemporaryDir folder;
    QImage image(3, 2, QImage::Format_RGBA64);
    image.fill(Qt::black);
    // Each value exposes a different loss. In eight bits a channel, 255 and 256 would both round
    // to 1 and come back equal; with colour multiplied by alpha, the blue of 65535 would come back
    // as 1000.
    image.setPixelColor(2, 1, QColor::fromRgba64(255, 256, 65535, 1000));
    ASSERT_TRUE(image.save(folder.filePath("image.png")));

    BitmapInfo info;
    BMMRES status{};
    host::AnswerNextDialog(folder.filePath("image.png").toStdString());
    ASSERT_TRUE(TheManager->SelectFileInput(&info, 0, L"Open File"));
    const std::unique_ptr<Bitmap> bitmap = TheManager->Load(&info, &status);
    ASSERT_EQ(status, BMMRES_SUCCESS);
    EXPECT_EQ(QSize(bitmap->Width(), bitmap->Height()), image.size());

    BMM_Color_64 pixels[2];
    // The read starts at column 1 of row 1, so the coloured pixel at column 2 lands in the second
    // element.
    bitmap->GetLinearPixels(1, 1, pixels);
    EXPECT_THAT(pixels[1], testing::FieldsAre(255, 256, 65535, 1000));

    info.name += ".missing";
    // The name now leads to no file, so the failure has to show in both the null result and the
    // status.
    EXPECT_EQ(TheManager->Load(&info, &status), nullptr);
    EXPECT_NE(status, BMMRES_SUCCESS);
}

} // namespace
