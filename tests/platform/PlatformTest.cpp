#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "platform/DisplayConnection.h"
#include "platform/SingleInstance.h"
#include "platform/WindowSystem.h"
#include "support/TempDir.h"

namespace wl {
namespace {

TEST(NullWindowSystemTest, UnreachableDisplayGivesABackendThatDoesNothing) {
    // A display that cannot be opened: the same as no X server at all.
    const char* old = std::getenv("DISPLAY");
    const std::string saved = old != nullptr ? old : "";
    setenv("DISPLAY", ":7777", 1);
    auto unreachable = CreateWindowSystem();
    if (old != nullptr)
        setenv("DISPLAY", saved.c_str(), 1);
    else
        unsetenv("DISPLAY");

    auto null = CreateNullWindowSystem();
    for (WindowSystem* ws : {unreachable.get(), null.get()}) {
        EXPECT_EQ(ws->ActiveWindow(), 0u);
        EXPECT_EQ(ws->FindTopLevel("CabinetWClass"), 0u);
        EXPECT_EQ(ws->Caption(1, 254), "");
        EXPECT_FALSE(ws->ScreenRect(1));
        ws->SetCaption(1, "x");
        ws->PostClose(1);
    }
}

// Without a reachable X display the lock is a file. The displays named here
// have no server (display numbers far above what a test run starts).
class SingleInstanceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("XDG_RUNTIME_DIR", dir_.Path().c_str(), 1);
        setenv("DISPLAY", ":5905", 1);
    }
    test::TempDir dir_;
};

TEST_F(SingleInstanceTest, SecondHolderIsRefusedUntilTheFirstIsGone) {
    {
        SingleInstance first("WordlarkTest");
        EXPECT_TRUE(first.Acquired());
        EXPECT_TRUE(std::filesystem::exists(dir_.File("WordlarkTest-:5905.lock")));
        SingleInstance second("WordlarkTest");
        EXPECT_FALSE(second.Acquired());
        SingleInstance other("OtherName");
        EXPECT_TRUE(other.Acquired());
    }
    SingleInstance again("WordlarkTest");
    EXPECT_TRUE(again.Acquired());
}

// A connection that could not be opened: the lock falls back to its file and
// the window system does nothing, as without a connection.
TEST_F(SingleInstanceTest, UnopenedConnectionFallsBackToTheFileAndTheNullBackend) {
    DisplayConnection connection;
    ASSERT_FALSE(connection.IsOpen());
    EXPECT_EQ(connection.SyncedErrorCount(), 0u);
    {
        const SingleInstance first("WordlarkTest", connection);
        EXPECT_TRUE(first.Acquired());
        EXPECT_TRUE(std::filesystem::exists(dir_.File("WordlarkTest-:5905.lock")));
        EXPECT_FALSE(SingleInstance("WordlarkTest", connection).Acquired());
        EXPECT_FALSE(SingleInstance("WordlarkTest").Acquired());
    }
    EXPECT_TRUE(SingleInstance("WordlarkTest", connection).Acquired());
    const auto ws = CreateWindowSystem(connection);
    EXPECT_EQ(ws->ActiveWindow(), 0u);
    EXPECT_EQ(ws->FindTopLevel("CabinetWClass"), 0u);
}

TEST_F(SingleInstanceTest, OneCopyPerDisplay) {
    SingleInstance first("WordlarkTest");
    ASSERT_TRUE(first.Acquired());
    setenv("DISPLAY", ":5905.0", 1);  // the same display, another screen
    EXPECT_FALSE(SingleInstance("WordlarkTest").Acquired());
    setenv("DISPLAY", ":5906", 1);
    EXPECT_TRUE(SingleInstance("WordlarkTest").Acquired());
    unsetenv("DISPLAY");
    EXPECT_TRUE(SingleInstance("WordlarkTest").Acquired());
}

TEST_F(SingleInstanceTest, LockOfACrashedProcessIsReleased) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SingleInstance held("WordlarkTest");
        if (!held.Acquired()) _exit(2);
        raise(SIGKILL);  // a crash: no destructor runs
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    SingleInstance next("WordlarkTest");
    EXPECT_TRUE(next.Acquired());
}

}  // namespace
}  // namespace wl
