#pragma once

#include <functional>

class QApplication;
class WindowSet;

// Runs the program in app: the desktop platform, the window set, the login
// window first. beforeStart sees the window set just before the login window
// is shown (the start-up benchmark watches it). Returns the exit code.
int runBollavia(QApplication &app, const std::function<void(WindowSet &)> &beforeStart = {});
