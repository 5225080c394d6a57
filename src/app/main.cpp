/*
 * Program entry: it keeps the application alive with no window open, builds the window set on the
 * desktop platform, and quits only when the window set asks.
 */
#include "app/WindowSet.h"
#include "shell/Platform.h"
#include "storage/FormKit.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bollavia"));
    QApplication::setQuitOnLastWindowClosed(false);
    FormKit::installFontSubstitutes();

    QtPlatform platform;
    WindowSet windows(platform);
    QObject::connect(&windows, &WindowSet::quitRequested, &app, &QApplication::quit, Qt::QueuedConnection);
    windows.start();
    return app.exec();
}
