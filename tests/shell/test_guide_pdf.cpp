#include "shell/GuidePdf.h"

#include "PdfProbe.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>

// Texts in failure messages instead of raw bytes.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

const QDateTime today(QDate(2026, 3, 5), QTime(10, 30));

// The guide's page: A4 with 20 mm margins.
constexpr double pageHeight = 297;
constexpr double margin = 20;
constexpr double tolerance = 0.5; // mm

QString squeezed(const QString &text)
{
    QString out;
    for (QChar c : text)
        if (!c.isSpace())
            out += c;
    return out;
}

struct PlacedWord {
    int page; // 0-based
    PdfWord word;
};

// Every word of the document in reading order: page by page, line by line.
std::vector<PlacedWord> readingOrder(const std::vector<PdfPage> &pages)
{
    std::vector<PlacedWord> out;
    for (size_t p = 0; p < pages.size(); ++p) {
        std::vector<PdfWord> words = pages[p].words;
        std::stable_sort(words.begin(), words.end(), [](const PdfWord &a, const PdfWord &b) {
            if (std::abs(a.top - b.top) > 0.3)
                return a.top < b.top;
            return a.left < b.left;
        });
        for (const PdfWord &w : words)
            out.push_back({int(p), w});
    }
    return out;
}

QString writtenGuide(const QTemporaryDir &dir, const std::vector<GuideTopic> &topics)
{
    const QString path = dir.filePath(QStringLiteral("Guida.pdf"));
    EXPECT_EQ(GuidePdf::write(path, topics, today), ReportStatus::Done);
    return path;
}

TEST(GuidePdf, TitlePageThenEveryTopicWholeAndInOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Guida.pdf"));
    ASSERT_EQ(GuidePdf::write(path, today), ReportStatus::Done);
    const std::vector<PdfPage> pages = PdfProbe::pages(path);
    ASSERT_GT(pages.size(), 2u);
    for (const PdfPage &page : pages) {
        EXPECT_NEAR(page.width, 210, 0.2);
        EXPECT_NEAR(page.height, pageHeight, 0.2);
    }

    EXPECT_EQ(pages[0].lines().join(QLatin1Char('|')).toStdString(),
        "Bollavia|Guida all'utilizzo del software|Clienti, magazzino, inventario e documenti di trasporto");

    // Blanks removed, a line end or a page break anywhere reads the same: what
    // follows the title page must be the topics exactly, nothing lost or repeated.
    QString printed;
    for (size_t p = 1; p < pages.size(); ++p)
        printed += squeezed(pages[p].lines().join(QString()));
    qsizetype at = 0;
    for (const GuideTopic &topic : GuideTopics::all()) {
        SCOPED_TRACE(topic.title.toStdString());
        const QString title = squeezed(topic.title);
        ASSERT_EQ(printed.mid(at, title.size()).toStdString(), title.toStdString());
        at += title.size();
        for (const QString &paragraph : GuideTopics::splitParagraphs(topic.text)) {
            const QString text = squeezed(paragraph);
            ASSERT_EQ(printed.mid(at, text.size()).toStdString(), text.toStdString())
                << "paragraph: " << paragraph.left(60).toStdString();
            at += text.size();
        }
    }
    EXPECT_EQ(at, printed.size());
}

TEST(GuidePdf, DocumentInformationAndEmbeddedFonts)
{
    QTemporaryDir dir;
    const QString path = writtenGuide(dir, GuideTopics::all());
    const QMap<QString, QString> info = PdfProbe::info(path);
    EXPECT_EQ(info.value(QStringLiteral("Title")), QStringLiteral("Guida all'utilizzo del software"));
    EXPECT_EQ(info.value(QStringLiteral("Subject")), QStringLiteral("Guida"));
    EXPECT_EQ(info.value(QStringLiteral("Author")), QStringLiteral("Bollavia"));
    EXPECT_EQ(info.value(QStringLiteral("Creator")), QStringLiteral("Bollavia"));

    const std::vector<PdfFontRow> fonts = PdfProbe::fonts(path);
    std::set<QString> names;
    for (const PdfFontRow &font : fonts) {
        EXPECT_TRUE(font.embedded) << font.name.toStdString();
        names.insert(font.name);
    }
    EXPECT_TRUE(names.count(QStringLiteral("LiberationSans"))) << "body text";
    EXPECT_TRUE(names.count(QStringLiteral("LiberationSans-Bold"))) << "headings";
}

// A topic of known words: a first paragraph of `filler` lines (each word is
// wider than half a line, so it takes a line of its own), then a paragraph of
// ordinary words; a second topic follows.
struct SweepGuide {
    std::vector<GuideTopic> topics;
    QStringList words;         // every word of the guide after the title page, in order
    QStringList longParagraph; // the words of the ordinary paragraph
};

SweepGuide sweepGuide(int filler)
{
    SweepGuide g;
    QStringList fillerWords;
    for (int i = 1; i <= filler; ++i)
        fillerWords << QStringLiteral("riga%1").arg(i, 2, 10, QLatin1Char('0')) + QString(30, QLatin1Char('m'));
    for (int i = 1; i <= 110; ++i)
        g.longParagraph << QStringLiteral("voce%1").arg(i, 3, 10, QLatin1Char('0')) + QString(i % 6, QLatin1Char('k'));
    QStringList closing;
    for (int i = 1; i <= 60; ++i)
        closing << QStringLiteral("fine%1").arg(i, 2, 10, QLatin1Char('0'));

    g.topics = {
        {QStringLiteral("Primo argomento"),
            GuideTopics::joinParagraphs({fillerWords.join(QLatin1Char(' ')), g.longParagraph.join(QLatin1Char(' '))})},
        {QStringLiteral("Secondo argomento"), closing.join(QLatin1Char(' '))},
    };
    g.words << QStringLiteral("Primo") << QStringLiteral("argomento") << fillerWords << g.longParagraph
            << QStringLiteral("Secondo") << QStringLiteral("argomento") << closing;
    return g;
}

// The filler moves the ordinary paragraph and the second heading one line at
// a time across the end of the first topic page, so that across the cases
// each begins on each of the last lines of a page.
TEST(GuidePdf, ParagraphsAndHeadingsNearAPageEnd)
{
    std::set<int> linesBeforeTheBreak; // of the ordinary paragraph, when it breaks
    std::set<int> secondHeadingPages;
    for (int filler = 30; filler <= 62; ++filler) {
        SCOPED_TRACE(testing::Message() << "filler lines: " << filler);
        const SweepGuide g = sweepGuide(filler);
        QTemporaryDir dir;
        const std::vector<PdfPage> pages = PdfProbe::pages(writtenGuide(dir, g.topics));
        ASSERT_GE(pages.size(), 2u);

        std::vector<PlacedWord> placed = readingOrder(pages);
        placed.erase(std::remove_if(placed.begin(), placed.end(), [](const PlacedWord &w) { return w.page == 0; }),
            placed.end());
        QStringList printed;
        for (const PlacedWord &w : placed)
            printed << w.word.text;
        ASSERT_EQ(printed.join(QLatin1Char(' ')).toStdString(), g.words.join(QLatin1Char(' ')).toStdString());

        for (const PlacedWord &w : placed) {
            EXPECT_GE(w.word.left, margin - tolerance) << w.word.text.toStdString();
            EXPECT_LE(w.word.right, 210 - margin + tolerance) << w.word.text.toStdString();
            EXPECT_GE(w.word.top, margin - tolerance) << w.word.text.toStdString();
            EXPECT_LE(w.word.bottom, pageHeight - margin + tolerance) << w.word.text.toStdString();
        }

        // Text runs on to the page end; only a heading with its first lines
        // (about 30 mm) that does not fit may leave room at the bottom.
        for (size_t p = 1; p + 1 < pages.size(); ++p) {
            double lowest = 0;
            for (const PdfWord &w : pages[p].words)
                lowest = std::max(lowest, w.bottom);
            EXPECT_GT(lowest, pageHeight - margin - 32) << "page " << p + 1 << " ends early";
        }

        // The ordinary paragraph: where it breaks, its last line on one page
        // is that page's last and it goes on with the next page's first.
        const auto first = std::find_if(
            placed.begin(), placed.end(), [&](const PlacedWord &w) { return w.word.text == g.longParagraph.first(); });
        const auto last = std::find_if(
            placed.begin(), placed.end(), [&](const PlacedWord &w) { return w.word.text == g.longParagraph.last(); });
        ASSERT_TRUE(first != placed.end() && last != placed.end());
        if (first->page != last->page) {
            ASSERT_EQ(last->page, first->page + 1);
            const PdfPage &before = pages[size_t(first->page)];
            const QStringList beforeLines = before.lines();
            const QString firstLine = beforeLines.filter(g.longParagraph.first()).value(0);
            const int onFirstPage = int(beforeLines.size() - beforeLines.indexOf(firstLine));
            linesBeforeTheBreak.insert(onFirstPage);
            const auto breakAt = std::find_if(first, last, [&](const PlacedWord &w) { return w.page != first->page; });
            EXPECT_NEAR(breakAt->word.top, margin, 1.5) << "continues at the top of the next page";
            EXPECT_GT(std::prev(breakAt)->word.bottom, pageHeight - margin - 6) << "ends at the bottom of its page";
        }

        // A heading never ends a page: two text lines stay with it.
        bool headingFound = false;
        for (size_t p = 1; p < pages.size(); ++p) {
            const QStringList lines = pages[p].lines();
            const qsizetype heading = lines.indexOf(QStringLiteral("Secondo argomento"));
            if (heading < 0)
                continue;
            headingFound = true;
            secondHeadingPages.insert(int(p));
            ASSERT_GE(lines.size(), heading + 3);
            EXPECT_TRUE(lines.at(heading + 1).startsWith(QStringLiteral("fine01")));
        }
        EXPECT_TRUE(headingFound);
    }
    // The sweep really reached the cases that matter.
    for (int lines : {1, 2, 3})
        EXPECT_TRUE(linesBeforeTheBreak.count(lines)) << "no case with " << lines << " line(s) before the break";
    EXPECT_GE(secondHeadingPages.size(), 2u) << "the second heading never crossed a page end";
}

TEST(GuidePdf, UnwritablePathReportsCannotWrite)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("cartella")));
    const QString cases[] = {
        dir.filePath(QStringLiteral("manca/Guida.pdf")), // folder does not exist
        dir.filePath(QStringLiteral("cartella")),        // a folder stands at the path
    };
    for (const QString &path : cases) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(GuidePdf::write(path, today), ReportStatus::CannotWrite);
        EXPECT_FALSE(QFileInfo(path).isFile());
    }
}

// The build step: its exit status is what stops a build with a broken guide.
struct MakeGuideRun {
    int exitCode;
    QString errors;
};

MakeGuideRun runMakeGuide(const QStringList &arguments)
{
    QProcess process;
    // No display setting at all, as on a build machine: the program must choose one itself.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(MAKE_GUIDE_PATH), arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        QString::fromLocal8Bit(process.readAllStandardError())};
}

TEST(MakeGuide, WritesTheGuideWithoutADisplay)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Guida.pdf"));
    const MakeGuideRun run = runMakeGuide({path});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(PdfProbe::info(path).value(QStringLiteral("Title")), QStringLiteral("Guida all'utilizzo del software"));

    // The same pages as the guide the library writes.
    const QString reference = dir.filePath(QStringLiteral("Riferimento.pdf"));
    ASSERT_EQ(GuidePdf::write(reference, today), ReportStatus::Done);
    const auto text = [](const QString &pdf) {
        QStringList pages;
        for (const PdfPage &page : PdfProbe::pages(pdf))
            pages << page.lines().join(QLatin1Char('\n'));
        return pages.join(QStringLiteral("\n--\n")).toStdString();
    };
    EXPECT_EQ(text(path), text(reference));
}

TEST(MakeGuide, FailsWithAMessage)
{
    QTemporaryDir dir;
    struct Case {
        QStringList arguments;
        int exitCode;
        const char *message;
    };
    const Case cases[] = {
        {{}, 2, "usage: make_guide <output path>"},
        {{dir.filePath(QStringLiteral("a")), dir.filePath(QStringLiteral("b"))}, 2, "usage: make_guide <output path>"},
        {{dir.filePath(QStringLiteral("manca/Guida.pdf"))}, 1, "make_guide: cannot write"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const MakeGuideRun run = runMakeGuide(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.errors.contains(QLatin1String(c.message))) << run.errors.toStdString();
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

} // namespace
