#include "shell/GuidePdf.h"

#include <QDateTime>
#include <QGuiApplication>

#include <cstdio>

// Build step: writes the guide PDF delivered with the program. A failure
// ends with a non-zero status so that the build stops instead of shipping an
// old or missing guide.
int main(int argc, char **argv)
{
    // Runs where no display exists (build machines); fonts need no window system.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fputs("usage: make_guide <output path>\n", stderr);
        return 2;
    }
    const QString path = arguments.at(1);
    const ReportStatus status = GuidePdf::write(path, QDateTime::currentDateTime());
    if (status != ReportStatus::Done) {
        std::fprintf(stderr, "make_guide: cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}
