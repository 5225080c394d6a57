#include "FirstPaint.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// A second yardstick: the plainest login-like window, one caption, one masked
// box and two buttons in the default style, to show what drawing any text costs.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Immetti la password e premi OK.")));
    auto *box = new QLineEdit;
    box->setEchoMode(QLineEdit::Password);
    layout->addWidget(box);
    layout->addWidget(new QPushButton(QStringLiteral("OK")));
    layout->addWidget(new QPushButton(QStringLiteral("Esci")));
    FirstPaint done(&window, "text window shown");
    window.show();
    return app.exec();
}
