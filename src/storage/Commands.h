#pragma once

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>
#include <initializer_list>
#include <map>

class QAbstractButton;
class QToolButton;
class QWidget;

// A window's commands as QActions: each one row holding its name, caption,
// picture, status text, shortcuts and handler, so a button, its shortcut and
// its enabling cannot drift apart. Buttons only show an action.
namespace FormKit {

// The action named name (also its button's object name, "cmdSalva"), added to
// window so its shortcuts work wherever the focus is in it. The first shortcut
// is shown in the tip after the status text.
QAction *makeCommand(QWidget *window, const char *name, const QString &caption, const QString &picture,
    const QString &status, const QList<QKeySequence> &keys, std::function<void()> run);

// The command's picture button: caption under the picture, no focus taken.
QToolButton *commandButton(QWidget *parent, QAction *action);
// A button made elsewhere (a text button beside a box) runs action and follows
// its enabled state and tip.
void bindButton(QAbstractButton *button, QAction *action);
// The action bindButton gave button; nullptr for none.
QAction *boundCommand(const QAbstractButton *button);

// Gives a button of a small window shortcuts that press it wherever the focus
// is in its window (while it is shown and enabled), the first one in its tip.
void addShortcuts(QAbstractButton *button, const QList<QKeySequence> &keys);

// The tip of a command: its status text and, when it has one, its first shortcut.
QString commandTip(const QString &status, const QList<QKeySequence> &keys);

template <typename Id> struct Command {
    Id id;
    const char *name;    // object name, "cmdSalva"
    const char *caption; // UTF-8
    const char *picture; // icon() name
    const char *status;  // UTF-8
    QList<QKeySequence> keys;
    std::function<void()> run;
};

// One window's table; Id is the window's own enumeration, so a misspelt
// command does not compile.
template <typename Id> class CommandTable
{
public:
    void build(QWidget *window, std::initializer_list<Command<Id>> rows)
    {
        for (const Command<Id> &c : rows) {
            Q_ASSERT(!m_actions.count(c.id));
            m_actions[c.id] = makeCommand(window, c.name, QString::fromUtf8(c.caption), QString::fromLatin1(c.picture),
                QString::fromUtf8(c.status), c.keys, c.run);
        }
    }
    QAction *operator[](Id id) const { return m_actions.at(id); }
    QList<QAction *> actions(std::initializer_list<Id> ids) const
    {
        QList<QAction *> list;
        for (Id id : ids)
            list << m_actions.at(id);
        return list;
    }

private:
    std::map<Id, QAction *> m_actions;
};

// The shortcuts every window gives the same command.
namespace Keys {
inline QList<QKeySequence> of(QKeyCombination key)
{
    return {QKeySequence(key)};
}
inline QList<QKeySequence> alt(Qt::Key key)
{
    return of(Qt::ALT | key);
}
inline QList<QKeySequence> newCard()
{
    return of(Qt::CTRL | Qt::Key_N);
}
inline QList<QKeySequence> save()
{
    return {QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::ALT | Qt::Key_S)};
}
inline QList<QKeySequence> find()
{
    return of(Qt::CTRL | Qt::Key_F);
}
inline QList<QKeySequence> print()
{
    return of(Qt::CTRL | Qt::Key_P);
}
inline QList<QKeySequence> first()
{
    return of(Qt::CTRL | Qt::Key_Home);
}
inline QList<QKeySequence> previous()
{
    return of(Qt::CTRL | Qt::Key_PageUp);
}
inline QList<QKeySequence> next()
{
    return of(Qt::CTRL | Qt::Key_PageDown);
}
inline QList<QKeySequence> last()
{
    return of(Qt::CTRL | Qt::Key_End);
}
inline QList<QKeySequence> guide()
{
    return of(QKeyCombination(Qt::Key_F1));
}
inline QList<QKeySequence> exit()
{
    return of(QKeyCombination(Qt::Key_Escape));
}
} // namespace Keys

} // namespace FormKit
