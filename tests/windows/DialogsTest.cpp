// The real message box on the offscreen platform: each icon kind shows its
// own icon (or none), the caption, the text and an OK button only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <optional>

#include "windows/Dialogs.h"

namespace wl {
namespace {

struct SeenBox {
    QMessageBox::Icon icon;
    QString caption, text;
    QMessageBox::StandardButtons buttons;
};

// Shows a box through QtDialogs and notes what the modal box held
// before closing it.
std::optional<SeenBox> ShowAndClose(MsgIcon icon) {
    std::optional<SeenBox> seen;
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        seen = SeenBox{box->icon(), box->windowTitle(), box->text(), box->standardButtons()};
        box->accept();
    });
    QtDialogs dialogs;
    dialogs.Message("没有检测到声卡,朗读功能不能启动！", "云帆记词", icon);
    return seen;
}

TEST(QtDialogsMessage, EachIconKindShowsItsIconWithOkOnly) {
    const std::pair<MsgIcon, QMessageBox::Icon> cases[] = {
        {MsgIcon::NoIcon, QMessageBox::NoIcon},
        {MsgIcon::Information, QMessageBox::Information},
        {MsgIcon::Warning, QMessageBox::Warning},
    };
    for (const auto& [icon, expected] : cases) {
        const std::optional<SeenBox> seen = ShowAndClose(icon);
        ASSERT_TRUE(seen.has_value()) << static_cast<int>(icon);
        EXPECT_EQ(seen->icon, expected) << static_cast<int>(icon);
        EXPECT_EQ(seen->caption, QStringLiteral("云帆记词"));
        EXPECT_EQ(seen->text, QStringLiteral("没有检测到声卡,朗读功能不能启动！"));
        EXPECT_EQ(seen->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
}

}  // namespace
}  // namespace wl

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
