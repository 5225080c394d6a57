#include "FirstPaint.h"

// The yardstick: a Qt widgets process showing one empty window.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(400, 300);
    FirstPaint done(&window, "bare window shown");
    window.show();
    return app.exec();
}
