/*
 * Builds the parts the password windows share: a captioned masked box inside a focus frame, the
 * fixed-size centred window frame, and the product banner. watchKeys installs KeyHooks, an event
 * filter that lets a window react to every key release and take over Enter in a box.
 */
#include "PasswordKit.h"

#include "storage/Fonts.h"
#include "storage/FormKit.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace PasswordKit {

namespace {
class KeyHooks : public QObject
{
public:
    KeyHooks(QObject *parent, std::function<void()> onRelease, std::function<void()> onEnter)
        : QObject(parent)
        , m_onRelease(std::move(onRelease))
        , m_onEnter(std::move(onEnter))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Every key release runs onRelease whatever the key, before Enter is tested for.
        if (event->type() == QEvent::KeyRelease)
            m_onRelease();
        if (event->type() != QEvent::KeyPress || !m_onEnter)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        m_onEnter();
        // Returning true consumes the press, so the box itself never receives that Enter.
        return true;
    }

private:
    std::function<void()> m_onRelease;
    std::function<void()> m_onEnter;
};
} // namespace

void watchKeys(QLineEdit *box, std::function<void()> onRelease, std::function<void()> onEnter)
{
    // The filter is a child of box, so it is deleted together with the box.
    box->installEventFilter(new KeyHooks(box, std::move(onRelease), std::move(onEnter)));
}

QLineEdit *addMaskedBox(
    QWidget *window, QBoxLayout *layout, const QString &labelName, const QString &caption, const QString &boxName)
{
    auto *label = new QLabel(caption, window);
    label->setObjectName(labelName);
    label->setFont(Fonts::verdana(11));
    auto *box = new QLineEdit(window);
    box->setObjectName(boxName);
    box->setEchoMode(QLineEdit::Password);
    box->setFont(Fonts::verdana(14, true));
    label->setBuddy(box);
    // The accessible description drops a trailing colon: "Password:" gives "Password".
    FormKit::describe(box, caption.endsWith(QLatin1Char(':')) ? caption.chopped(1) : caption);
    layout->addWidget(label);
    // The frame's name replaces the first three characters of the box name with "eff":
    // "txtPassword" gives "effPassword".
    layout->addWidget(FormKit::withFocusFrame(box, QStringLiteral("eff") + boxName.mid(3)));
    return box;
}

void frameWindow(QWidget *window, const QString &caption)
{
    window->setWindowTitle(caption);
    // Fixed size, no title-bar buttons: the window's own buttons close it.
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The width is fixed at 460 and the height at the size hint, so the layout must be complete
    // before this call; centring comes afterwards so that it uses the final size.
    window->setFixedSize(460, window->sizeHint().height());
    FormKit::centreOnScreen(window);
}

QLabel *productBanner(QWidget *window)
{
    auto *logo = new QLabel(window);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setPixmap(FormKit::productPicture(QSize(420, 90)));
    logo->setAlignment(Qt::AlignCenter);
    FormKit::describe(logo, QStringLiteral("Bollavia"));
    return logo;
}

} // namespace PasswordKit
