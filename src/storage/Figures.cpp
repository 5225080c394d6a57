/*
 * Gives figure labels an accessibility interface. showsFigure marks a label with a property and,
 * on its first call, installs a factory that serves marked QLabels. setFigure changes the text and
 * sends a value-change event to assistive technology.
 */
#include "storage/Figures.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace FormKit {

namespace {

const char kFigure[] = "bollaviaFigure";

class FigureAccessible : public QAccessibleWidget
{
public:
    explicit FigureAccessible(QLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        const auto *label = static_cast<const QLabel *>(widget());
        switch (t) {
        case QAccessible::Name:
            // The name falls back to the shown text when no accessible name is set; the value is
            // always the text.
            return label->accessibleName().isEmpty() ? label->text() : label->accessibleName();
        case QAccessible::Value:
            return label->text();
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

QAccessibleInterface *figureFactory(const QString &className, QObject *object)
{
    auto *label = qobject_cast<QLabel *>(object);
    if (className != QLatin1String("QLabel") || !label || !label->property(kFigure).toBool())
        return nullptr;
    return new FigureAccessible(label);
}

} // namespace

void showsFigure(QLabel *label)
{
    // The static initializer installs the factory once per process.
    static const bool installed = [] {
        QAccessible::installFactory(figureFactory);
        return true;
    }();
    Q_UNUSED(installed);
    label->setProperty(kFigure, true);
}

void setFigure(QLabel *label, const QString &text)
{
    // Unchanged text returns early, so no value-change event is sent for it.
    if (label->text() == text)
        return;
    label->setText(text);
    if (!label->property(kFigure).toBool())
        return;
    QAccessibleValueChangeEvent event(label, text);
    QAccessible::updateAccessibility(&event);
}

} // namespace FormKit
