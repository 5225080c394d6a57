#include <QApplication>
#include <QThreadPool>
#include <gtest/gtest.h>

// Every test binary runs headless with a QApplication, whatever the host has.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // Archive scans run on the shared pool: its threads end before the
    // process does, so the leak check at exit finds no thread still running.
    QThreadPool::globalInstance()->waitForDone();
    return result;
}
