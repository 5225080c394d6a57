/*
 * Checks a document before Save writes it, and builds Save's texts. ReadDate moves a DateReader
 * cursor through a date text and reads up to three numbers. It widens a short year around
 * currentYear and lets the calendar helpers decide whether the date exists; IsValidDate and
 * refusal both rest on it. nextFreeNumber counts the number's last run of digits on, as text,
 * until taken() lets a candidate go.
 */
#include "ddt/DdtSave.h"

#include "storage/FixedText.h"

namespace {

class DateReader
{
public:
    explicit DateReader(const QString &text)
        : m_text(text)
    {
    }

    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char(' '))
            ++m_pos;
    }

    bool take(QChar c)
    {
        if (m_pos < m_text.size() && m_text.at(m_pos) == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    bool atEnd() const { return m_pos == m_text.size(); }

    // Digits are taken while the value so far is below 1000, so a number has at
    // most four digits after its leading zeros. digits counts the zeros too.
    bool number(int *value, int *digits)
    {
        skipBlanks();
        *value = 0;
        *digits = 0;
        // For "0007" the loop reads four digits and gives 7. For "20245" it stops after 2024 and
        // leaves "5", so the caller later fails atEnd.
        while (*value < 1000 && m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos);
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                break;
            *value = *value * 10 + (c.unicode() - '0');
            ++*digits;
            ++m_pos;
        }
        return *digits > 0;
    }

private:
    const QString &m_text;
    qsizetype m_pos = 0;
};

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// Rounds the quotient toward negative infinity, so a pivot below zero still finds its century:
// floorDiv(-20, 100) is -1, where plain division gives 0.
int floorDiv(int a, int b)
{
    const int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

std::optional<QDate> ReadDate(const QString &text, int currentYear)
{
    const QChar slash = QLatin1Char('/');
    DateReader in(text);
    // year starts as currentYear, so a day and month alone get the current year. digits is reused
    // and ends as the count for the last number read.
    int day = 0, month = 0, year = currentYear, digits = 0;
    if (!in.number(&day, &digits))
        return std::nullopt;
    in.skipBlanks();
    if (!in.take(slash) || !in.number(&month, &digits))
        return std::nullopt;
    in.skipBlanks();
    // A slash after the month must be followed by a year; the optional trailing slash is only
    // reached after that.
    if (in.take(slash)) {
        if (!in.number(&year, &digits))
            return std::nullopt;
        // Leading zeros count, so "024" stays year 24 while "24" is widened. With currentYear 2024
        // the pivot is 1974: "25" gives 1925, which is below the pivot, so it becomes 2025. "80"
        // stays 1980, so the window is 1974 to 2073.
        if (digits <= 2) {
            const int pivot = currentYear - 50;
            year += 100 * floorDiv(pivot, 100);
            if (year < pivot)
                year += 100;
        }
    }
    in.skipBlanks();
    in.take(slash);
    in.skipBlanks();
    if (!in.atEnd())
        return std::nullopt;
    // The month test comes before daysInMonth in the || chain, which keeps its table lookup within
    // the twelve entries.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return std::nullopt;
    return QDate(year, month, day);
}

bool IsValidDate(const QString &text, int currentYear)
{
    return ReadDate(text, currentYear).has_value();
}

namespace DdtSave {

std::optional<Refusal> refusal(const DdtDocument &document, int currentYear)
{
    // Only the first failing check is returned, so a document missing both customer and number
    // reports the customer.
    if (FixedText::trimLow(document.text(DdtField::Cliente)).isEmpty())
        return Refusal{DdtField::Cliente,
            QStringLiteral("Attenzione: per salvare la scheda \u00E8 necessario indicare il "
                           "nome o la ragione sociale del cliente.")};
    if (FixedText::trimLow(document.text(DdtField::NumFatt)).isEmpty())
        return Refusal{DdtField::NumFatt,
            QStringLiteral("Attenzione: per salvare la scheda \u00E8 necessario indicare il "
                           "numero del Documento di Trasporto.")};
    const QString date = document.text(DdtField::Data);
    if (FixedText::trimLow(date).isEmpty())
        return Refusal{DdtField::Data,
            QStringLiteral("Attenzione: per salvare la scheda \u00E8 necessario indicare la "
                           "data del Documento di Trasporto.")};
    if (!IsValidDate(date, currentYear))
        return Refusal{DdtField::Data,
            QStringLiteral("Attenzione: la data indicata non esiste.\n\r\n\r"
                           "Per poter salvare la scheda \u00E8 necessario indicare una data "
                           "valida nel formato gg/mm/anno.")};
    return std::nullopt;
}

namespace {

bool asciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

QString nextFreeNumber(const QString &number, const std::function<bool(const QString &)> &taken)
{
    // end lands just after the last digit and begin at the start of that run; any text after the
    // run is kept as a suffix. For "DDT-099/A" the run is "099" and the suffix is "/A".
    qsizetype end = number.size();
    while (end > 0 && !asciiDigit(number.at(end - 1)))
        --end;
    qsizetype begin = end;
    while (begin > 0 && asciiDigit(number.at(begin - 1)))
        --begin;
    QString candidate = number;
    // Each step counts on the previous candidate, not the original: "099" gives "100" and then
    // "101". With no digits, the candidates are number-2, number-3 and so on.
    for (qint64 step = 1;; ++step) {
        if (begin == end) {
            candidate = number + QLatin1Char('-') + QString::number(step + 1);
        } else {
            // Digit by digit, so a run of any length counts on without overflow.
            QString digits = candidate.mid(begin, candidate.size() - (number.size() - end) - begin);
            // The slice above takes the run from the candidate, whose run may have grown by a
            // leading '1', by leaving out the prefix and the original suffix. Starting from its
            // end, nines become zeros until one digit can go up.
            qsizetype i = digits.size() - 1;
            while (i >= 0 && digits.at(i) == QLatin1Char('9'))
                digits[i--] = QLatin1Char('0');
            if (i < 0)
                digits.prepend(QLatin1Char('1'));
            else
                digits[i] = QChar(digits.at(i).unicode() + 1);
            candidate = number.left(begin) + digits + number.mid(end);
        }
        if (!taken(candidate))
            return candidate;
    }
}

QString duplicateNumberMessage(const QString &number, const QString &proposed)
{
    return QStringLiteral("Attenzione: un Documento di Trasporto con il numero %1 \u00E8 gi\u00E0 presente in "
                          "archivio, inserito da un'altra postazione.\r\n\r\n"
                          "Il numero della scheda corrente \u00E8 stato cambiato in %2: premere Salva per "
                          "inserirla in archivio con il nuovo numero.")
        .arg(number, proposed);
}

QString updatedMessage()
{
    return QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
}

QString insertedMessage()
{
    return QStringLiteral("La scheda corrente \u00E8 stata inserita in archivio.");
}

} // namespace DdtSave
