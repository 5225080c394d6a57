/*
 * Checks an 11-digit VAT number and turns the office code inside it into a name. isValid works on
 * the number alone. officeCode cuts three characters out of the number and officeName looks them
 * up in a fixed table, so those two are called in that order, and neither of them checks validity.
 */
#include "validation/PartitaIva.h"

namespace PartitaIva {

namespace {

struct Office {
    int code;
    const char *name; // UTF-8
};

// Codes 120 and 121 are later second offices of Bologna and Napoli.
constexpr Office kOffices[] = {
    {1, "Torino"},
    {2, "Vercelli"},
    {3, "Novara"},
    {4, "Cuneo"},
    {5, "Asti"},
    {6, "Alessandria"},
    {7, "Aosta"},
    {8, "Imperia"},
    {9, "Savona"},
    {10, "Genova 1"},
    {11, "La Spezia"},
    {12, "Varese"},
    {13, "Como"},
    {14, "Sondrio"},
    {15, "Milano 1"},
    {16, "Bergamo"},
    {17, "Brescia 1"},
    {18, "Pavia"},
    {19, "Cremona"},
    {20, "Mantova"},
    {21, "Bolzano"},
    {22, "Trento"},
    {23, "Verona"},
    {24, "Vicenza"},
    {25, "Belluno"},
    {26, "Treviso"},
    {27, "Venezia"},
    {28, "Padova"},
    {29, "Rovigo"},
    {30, "Udine"},
    {31, "Gorizia"},
    {32, "Trieste"},
    {33, "Piacenza"},
    {34, "Parma"},
    {35, "Reggio Emilia"},
    {36, "Modena"},
    {37, "Bologna 1"},
    {38, "Ferrara"},
    {39, "Ravenna"},
    {40, "Forlì"},
    {41, "Pesaro"},
    {42, "Ancona"},
    {43, "Macerata"},
    {44, "Ascoli Piceno"},
    {45, "Massa Carrara"},
    {46, "Lucca"},
    {47, "Pistoia"},
    {48, "Firenze 1"},
    {49, "Livorno"},
    {50, "Pisa"},
    {51, "Arezzo"},
    {52, "Siena"},
    {53, "Grosseto"},
    {54, "Perugia"},
    {55, "Terni"},
    {56, "Viterbo"},
    {57, "Rieti"},
    {58, "Roma 1"},
    {59, "Latina"},
    {60, "Frosinone"},
    {61, "Caserta"},
    {62, "Benevento"},
    {63, "Napoli 1"},
    {64, "Avellino"},
    {65, "Salerno"},
    {66, "Aquila"},
    {67, "Teramo"},
    {68, "Pescara"},
    {69, "Chieti"},
    {70, "Campobasso"},
    {71, "Foggia"},
    {72, "Bari"},
    {73, "Taranto"},
    {74, "Brindisi"},
    {75, "Lecce"},
    {76, "Potenza"},
    {77, "Matera"},
    {78, "Cosenza"},
    {79, "Catanzaro"},
    {80, "Reggio Calabria"},
    {81, "Trapani"},
    {82, "Palermo"},
    {83, "Messina"},
    {84, "Agrigento"},
    {85, "Caltanissetta"},
    {86, "Enna"},
    {87, "Catania"},
    {88, "Ragusa"},
    {89, "Siracusa"},
    {90, "Sassari"},
    {91, "Nuoro"},
    {92, "Cagliari"},
    {93, "Pordenone"},
    {94, "Isernia"},
    {95, "Oristano"},
    {96, "Monza (Milano 2)"},
    {97, "Prato (Firenze 2)"},
    {98, "Brescia 2"},
    {99, "Chiavari (Genova 2)"},
    {100, "Roma 2"},
    {101, "Bologna 2"},
    {102, "Napoli 2"},
    {120, "Bologna 2"},
    {121, "Napoli 2"},
};

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

// Length and digits are checked first, so the arithmetic below only ever sees digit values 0 to 9.
bool isValid(const QString &number)
{
    if (number.size() != Length)
        return false;
    for (const QChar c : number) {
        if (!isDigit(c))
            return false;
    }
    int sum = 0;
    for (int i = 0; i < Length - 1; ++i) {
        const int d = number.at(i).unicode() - '0';
        // i counts from 0: odd i are the even positions, whose doubled digit
        // counts by its digit sum.
        sum += i % 2 == 0 ? d : (2 * d < 10 ? 2 * d : 2 * d - 9);
    }
    // The check digit brings the total to a multiple of 10, and the outer % 10 turns 10 into 0.
    // For 1234567890 the ten terms are 1, 4, 3, 8, 5, 3, 7, 7, 9 and 0, which sum to 47. The last
    // digit must then be 3, so 12345678903 passes.
    return number.at(Length - 1).unicode() - '0' == (10 - sum % 10) % 10;
}

QString officeCode(const QString &number)
{
    // Takes indexes 7 to 9 of the string: for 12345678903 this is 890, a code with no office. No
    // length or digit check is made here.
    return number.mid(7, 3);
}

QString officeName(const QString &code)
{
    if (code.size() != 3 || !isDigit(code.at(0)) || !isDigit(code.at(1)) || !isDigit(code.at(2)))
        return QString();
    // The guard above lets only three ASCII digits reach toInt, so leading zeros are fine: 058
    // reads as 58, which is Roma 1. The table is searched in order and the first match wins.
    const int value = code.toInt();
    for (const Office &office : kOffices) {
        if (office.code == value)
            return QString::fromUtf8(office.name);
    }
    return QString();
}

} // namespace PartitaIva
