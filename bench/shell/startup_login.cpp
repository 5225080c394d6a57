#include "FirstPaint.h"

#include "app/Application.h"
#include "app/WindowSet.h"
#include "shell/Password.h"

#include <memory>

// The program's own start-up, ending once the login window has been painted.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::unique_ptr<FirstPaint> done;
    return runBollavia(app,
        [&done](WindowSet &windows) { done = std::make_unique<FirstPaint>(windows.login(), "login window shown"); });
}
