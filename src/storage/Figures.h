#pragma once

#include <QString>

class QLabel;

// Labels that show a figure the program computes (an amount, a total, a stock,
// a count line): a screen reader reads the figure shown as the label's value,
// after its name ("Importo tot. 1", "12,50"), and hears it change.
namespace FormKit {

void showsFigure(QLabel *label);
// Shows text in a label marked by showsFigure and tells assistive technology.
void setFigure(QLabel *label, const QString &text);

} // namespace FormKit
