/*
 * Starts the program with no window able to end it by closing, since quitting comes only from the
 * window set's quitRequested signal. It installs fonts and translations, lets beforeStart see the
 * windows, then shows the login window.
 */
#include "app/Application.h"

#include "app/WindowSet.h"
#include "platform/Platform.h"
#include "storage/Fonts.h"
#include "storage/FormKit.h"

#include <QApplication>

int runBollavia(QApplication &app, const std::function<void(WindowSet &)> &beforeStart)
{
    QApplication::setApplicationName(QStringLiteral("Bollavia"));
    QApplication::setQuitOnLastWindowClosed(false);
    Fonts::installSubstitutes();
    installQtTranslations();

    QtPlatform platform;
    WindowSet windows(platform);
    // Queued, so the quit runs from the event loop after the emitting slot has returned.
    QObject::connect(&windows, &WindowSet::quitRequested, &app, &QApplication::quit, Qt::QueuedConnection);
    if (beforeStart)
        beforeStart(windows);
    windows.start();
    return app.exec();
}
