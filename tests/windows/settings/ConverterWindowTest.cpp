// The word list conversion dialog on the offscreen platform: opened once
// below the bar, "转存" with an unreadable input, a cancelled and an
// unwritable output, and a successful conversion.
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "SettingsFixture.h"
#include "base/AtomicFile.h"
#include "base/Errors.h"
#include "windows/ConverterWindow.h"

namespace wl {
namespace {

using namespace settings_test;

using Converter = SettingsWindows;

TEST_F(Converter, DialogOrderCancelAndFailures) {
    const std::string list = dir.Write("list.km", "go\t/g2u/\tv. \xC8\xA5\r\n");
    tools.OpenConverter();
    ConverterWindow* d = tools.Converter();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("词库转换"));
    EXPECT_FALSE(d->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(d->windowFlags() & Qt::WindowType_Mask, Qt::Window);
    EXPECT_EQ(d->size(), QSize(290, 109));
    EXPECT_EQ(d->pos(), QPoint(120, 70));
    EXPECT_EQ(d->PathEdit()->text(), QStringLiteral("原字库路径"));
    tools.OpenConverter();
    EXPECT_EQ(tools.Converter(), d);

    // The path field's initial text names no file: the error comes before the
    // save dialog.
    const QString out = QString::fromStdString(dir.File("out.dst"));
    AnswerNextFileDialog(out);
    EXPECT_THROW(d->Convert(), IoError);
    EXPECT_TRUE(AnswerPending(out));

    d->PathEdit()->setText(QString::fromStdString(" " + list + " "));
    bar.dialogs.nextFileNames.clear();  // the save dialog is cancelled
    d->Convert();
    EXPECT_FALSE(FileExists(dir.File("out.dst")));

    std::filesystem::create_directory(dir.File("taken.dst"));
    for (const std::string& bad : {dir.File("missing/out.dst"), dir.File("taken.dst")}) {
        AnswerNextFileDialog(QString::fromStdString(bad));
        EXPECT_THROW(d->Convert(), IoError) << bad;
    }
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
    EXPECT_TRUE(std::filesystem::is_empty(dir.File("taken.dst")));
    // Nothing else was written: only the list and the folder are there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              2);

    AnswerNextFileDialog(out);
    d->ConvertButton()->click();
    EXPECT_EQ(dir.Read("out.dst"), "go[g2u]v. \xC8\xA5\r\n");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "转存成功完成!");
    EXPECT_EQ(boxes[0].caption, "提示");
    EXPECT_EQ(boxes[0].icon, MsgIcon::Information);
    EXPECT_EQ(boxes[0].owner, d);

    d->CloseButton()->click();
    EXPECT_EQ(tools.Converter(), nullptr);
    DeleteClosed();
    EXPECT_TRUE(bar.window.findChildren<ConverterWindow*>().isEmpty());
}

}  // namespace
}  // namespace wl
