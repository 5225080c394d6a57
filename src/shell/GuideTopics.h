#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The help topics the guide window shows. A topic's text is a run of
// paragraphs separated by one blank line ("\r\n\r\n"); the guide PDF is built
// by walking all() in order, so every topic the program can show is listed there.
struct GuideTopic {
    QString title;
    QString text;
};

namespace GuideTopics {

enum class Id {
    General,         // start menu
    Customers,       // customer card window
    Products,        // product card window
    Inventory,       // inventory menu and inventory list
    Documents,       // year selection window and document window
    ExportCustomers, // spreadsheet export windows
    ExportProducts,
    ExportDocuments,
    Invoices, // deferred invoices app
};

// The separator between two paragraphs of a topic's text.
QString paragraphSeparator();
QString joinParagraphs(const QStringList &paragraphs);
QStringList splitParagraphs(const QString &text);

GuideTopic topic(Id id);

// Every topic, general topic first, then the four apps, the three exports and
// the deferred invoices.
std::vector<GuideTopic> all();

} // namespace GuideTopics
