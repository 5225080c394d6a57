#include "FirstPaint.h"

#include "app/WindowSet.h"
#include "shell/Password.h"
#include "shell/Platform.h"
#include "storage/FormKit.h"

// The program's own start-up, as the executable's main runs it, ending once
// the login window has been painted.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bollavia"));
    QApplication::setQuitOnLastWindowClosed(false);
    FormKit::installFontSubstitutes();

    QtPlatform platform;
    WindowSet windows(platform);
    QObject::connect(&windows, &WindowSet::quitRequested, &app, &QApplication::quit, Qt::QueuedConnection);
    FirstPaint done(windows.login(), "login window shown");
    windows.start();
    return app.exec();
}
