#pragma once

#include "ddt/DdtRecord.h"
#include "storage/InputRule.h"

#include <QWidget>

#include <array>

class QStackedWidget;
class QToolButton;

// The thirty article lines of the document window, five to a page on six
// pages with arrows between them. A line is quantity, article code,
// description, price, discount, computed amount, exempt box and warehouse
// import; its number boxes normalise their text on leaving.
class ArticleLines : public QWidget
{
    Q_OBJECT
public:
    // Space between the rows of every page: a tall window spreads its lines.
    void setRowSpacing(int pixels);
    int rowSpacing() const;
    static constexpr int LineCount = DdtRecord::LineCount;
    static constexpr int LinesPerPage = 5;
    static constexpr int PageCount = LineCount / LinesPerPage;
    static_assert(PageCount * LinesPerPage == LineCount);

    explicit ArticleLines(QWidget *parent = nullptr);

    // The control of stem on line (1 to LineCount).
    QWidget *control(LineStem stem, int line) const;
    QString text(LineStem stem, int line) const;
    void setText(LineStem stem, int line, const QString &text);
    // Empties the computed amount of line.
    void blankAmount(int line);
    // Normalises the number box that has the focus, as leaving it would;
    // false when its text was refused (numberRefused was sent).
    bool finishEditing();

    // The line (1 to LineCount) whose box has the focus; 0 for none.
    int focusedLine() const;

    // 0 to PageCount - 1.
    int currentPage() const;
    static int pageOf(int line);
    // Shows page and moves the focus to column of its first line; a page
    // outside 0 to PageCount - 1 changes nothing.
    void showPage(int page, LineStem column = LineStem::Quant);
    void showPageOf(int line);

signals:
    // A key, Enter included, was pressed in the quantity, price or discount
    // box of line: its amount and the totals no longer hold.
    void amountKeyPressed(int line);
    // The warehouse picture of line was pressed.
    void importRequested(int line);
    // The stem box of line was left with a text that is ambiguous or no
    // number (FormKit::checkLeaving); it keeps the text as shown.
    void numberRefused(int line, LineStem stem, FormKit::DecimalCheck check, const QString &text);

private:
    QWidget *buildPage(int page);
    QToolButton *pageArrow(int page, int target);
    // Page Up and Page Down in a control of column; true when the key was one of them.
    bool turnPage(int key, int page, LineStem column);
    // The check and normalising of a number box being left; false when refused.
    bool leaveNumberBox(int line, LineStem stem);

    QStackedWidget *m_pages = nullptr;
    std::array<std::array<QWidget *, DdtRecord::LineStemCount>, LineCount> m_controls{};
    std::array<std::array<QWidget *, DdtRecord::LineStemCount>, LineCount> m_hosts{};
};
