/*
 * Builds window commands as QActions and ties buttons to them. makeCommand adds each action to its
 * window with a window-wide shortcut. Once per window, it also installs an application-wide filter
 * that lets enabled command shortcuts beat keys a focused child would claim. bindButton makes
 * another button trigger an action, follow its state and remember it for boundCommand.
 */
#include "storage/Commands.h"

#include "storage/FormKit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>
#include <QWidget>

namespace FormKit {

namespace {

const char kBoundCommand[] = "bollaviaCommand";

// A typing box claims some command keys for itself (Ctrl+Home and Ctrl+End
// move to its ends), and a claimed key never reaches the command: in this
// window the commands' keys are the commands'.
class CommandKeysFirst : public QObject
{
public:
    explicit CommandKeysFirst(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        setObjectName(QStringLiteral("commandKeysFirst"));
        // Installed on the application, so it sees the ShortcutOverride events of every widget; as
        // a child of window it lives as long as the window.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        auto *w = qobject_cast<QWidget *>(watched);
        // Only events aimed at this window or a widget inside it are considered, so other windows
        // keep their own keys.
        if (!w || (w != m_window && !m_window->isAncestorOf(w)))
            return false;
        const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
        for (const QAction *a : m_window->actions()) {
            if (a->isEnabled() && a->shortcuts().contains(pressed)) {
                // Ignoring the override refuses the key to the focused widget, so the shortcut
                // system delivers it to the action.
                event->ignore();
                return true;
            }
        }
        return false;
    }

private:
    QWidget *m_window;
};

} // namespace

QString commandTip(const QString &status, const QList<QKeySequence> &keys)
{
    if (keys.isEmpty())
        return status;
    return QStringLiteral("%1 (%2)").arg(status, keys.first().toString(QKeySequence::NativeText));
}

QAction *makeCommand(QWidget *window, const char *name, const QString &caption, const QString &picture,
    const QString &status, const QList<QKeySequence> &keys, std::function<void()> run)
{
    auto *action = new QAction(icon(picture), caption, window);
    action->setObjectName(QLatin1String(name));
    action->setStatusTip(status);
    action->setToolTip(commandTip(status, keys));
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    // One filter per window: its object name marks it among the window's direct children.
    if (!window->findChild<QObject *>(QStringLiteral("commandKeysFirst"), Qt::FindDirectChildrenOnly))
        new CommandKeysFirst(window);
    window->addAction(action);
    // With window as the context, the handler is disconnected when the window is destroyed.
    QObject::connect(action, &QAction::triggered, window, [run = std::move(run)] { run(); });
    return action;
}

QToolButton *commandButton(QWidget *parent, QAction *action)
{
    QToolButton *b = pictureButton(parent, action->objectName(), action->text(), action->icon(), action->statusTip());
    b->setDefaultAction(action);
    b->setToolTip(action->toolTip());
    b->setAccessibleDescription(action->toolTip());
    return b;
}

QAction *boundCommand(const QAbstractButton *button)
{
    return button->property(kBoundCommand).value<QAction *>();
}

void bindButton(QAbstractButton *button, QAction *action)
{
    button->setProperty(kBoundCommand, QVariant::fromValue(action));
    button->setToolTip(action->toolTip());
    button->setAccessibleDescription(action->toolTip());
    button->setEnabled(action->isEnabled());
    QObject::connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
    // The line above copies the current state; this connection keeps the button following later
    // changes.
    QObject::connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
}

void addShortcuts(QAbstractButton *button, const QList<QKeySequence> &keys)
{
    auto *action = new QAction(button);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    button->addAction(action);
    QObject::connect(action, &QAction::triggered, button, &QAbstractButton::click);
    // The tip starts from the status text, else the existing tip, else the accessible name.
    const QString status = statusText(button).isEmpty() ? button->toolTip() : statusText(button);
    button->setToolTip(commandTip(status.isEmpty() ? button->accessibleName() : status, keys));
}

} // namespace FormKit
