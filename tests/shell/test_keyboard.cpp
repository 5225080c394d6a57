// The program used with the keyboard alone, on the real windows of the window
// set: every step below is a key press.
#include "Drive.h"
#include "FakePlatform.h"
#include "PdfProbe.h"
#include "ShowActive.h"
#include "app/WindowSet.h"
#include "customers/Clienti.h"
#include "customers/CustomerRecord.h"
#include "ddt/DDT.h"
#include "ddt/DdtRecord.h"
#include "ddt/ImportaMagazzinoDoc.h"
#include "output/Crea_PDF_DDT.h"
#include "platform/Platform.h"
#include "shell/Avvio.h"
#include "shell/Password.h"
#include "shell/PasswordStore.h"
#include "storage/ArchiveForm.h"
#include "storage/RecordFile.h"
#include "warehouse/ProductLists.h"
#include "warehouse/ProductRecord.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The key goes where the focus is, as on a real keyboard.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The key goes to whichever widget holds the focus, so each step relies on focus having moved
    // as it would for a real user. With no focused widget the step fails rather than sending the
    // key nowhere.
    QWidget *target = QApplication::focusWidget();
    ASSERT_TRUE(target) << "no widget has the focus";
    QTest::keyClick(target, key, modifiers);
}

void type(const QString &text)
{
    // Types the whole string into the focused widget, failing when nothing has the focus.
    QWidget *target = QApplication::focusWidget();
    ASSERT_TRUE(target);
    typeText(target, text);
}

// Tab until target has the focus; false when it never does.
bool tabTo(const QWidget *target)
{
    // At most 120 Tab presses. The loop also stops if the focus is lost, and a target outside the
    // tab chain returns false after 120 tries.
    for (int i = 0; i < 120 && QApplication::focusWidget() && QApplication::focusWidget() != target; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    return QApplication::focusWidget() == target;
}

// Each test starts from a logged-in program. A stored password is written to the program folder,
// the window set is started, and the password is typed in lower case though stored in upper case.
// Enter must then bring up the start menu.
class Keyboard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The password file is written before start() so the login window has a stored password to
        // check against.
        ASSERT_EQ(Password::writeStored(platform.programFile(Password::fileName()), QStringLiteral("PAROLA")),
            Password::Write::Done);
        windows = std::make_unique<WindowSet>(platform);
        windows->start();
        ASSERT_TRUE(showActive(windows->login()));
        auto *box = child<QLineEdit>(*windows->login(), "txtPassword");
        // Focus is placed directly on the password box so type() reaches it.
        box->setFocus();
        type(QStringLiteral("parola"));
        press(Qt::Key_Return);
        ASSERT_TRUE(windows->startMenu()->isVisible());
        ASSERT_TRUE(showActive(windows->startMenu()));
    }

    // Enter on the app's tile; the app's window is then the active one.
    QWidget *openApp(const char *tile, QWidget *expected)
    {
        // Focus is set on the tile and Enter pressed, as a keyboard user would. expected is
        // returned so the caller can cast it to the app's window type.
        auto *button = child<QToolButton>(*windows->startMenu(), tile);
        button->setFocus();
        press(Qt::Key_Return);
        EXPECT_TRUE(expected->isVisible()) << tile;
        EXPECT_TRUE(showActive(expected));
        return expected;
    }

    // Declared before windows, so it is built first and destroyed after the window set built on
    // it.
    FakePlatform platform;
    std::unique_ptr<WindowSet> windows;
};

TEST_F(Keyboard, ACustomerIsTypedSavedBrowsedAndLeft)
{
    QWidget *card = openApp("btnApp01", windows->appWindow(TfrmAvvio::App::Clienti));
    auto *customers = qobject_cast<TfrmClienti *>(card);
    ASSERT_TRUE(customers);
    // Opening the customers app must put the focus on the surname field, so typing starts there.
    ASSERT_EQ(QApplication::focusWidget(), customers->control(CustomerRecord::Cognome));

    type(QStringLiteral("Rossi"));
    press(Qt::Key_Return);
    type(QStringLiteral("Mario"));
    // Ctrl+S saves, and the confirmation arrives through the platform's message call, read back as
    // its last text.
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(platform.lastText(), QStringLiteral("La scheda corrente è stata inserita in archivio."));
    press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), customers->control(CustomerRecord::Cognome));
    type(QStringLiteral("Bianchi"));
    press(Qt::Key_Return);
    type(QStringLiteral("Anna"));
    // Alt+S saves too; the second card becomes record number 2.
    press(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(customers->currentNumber(), 2);

    const QString archive = platform.programFile(TfrmClienti::archiveName());
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The archive holds fixed-size records, so two saves give exactly two records, with the
    // first-typed name in the first one.
    ASSERT_EQ(bytes.size(), 2 * CustomerRecord::Size);
    EXPECT_EQ(CustomerRecord::read(bytes.left(CustomerRecord::Size))[CustomerRecord::Nome], QStringLiteral("Mario"));
    EXPECT_EQ(
        CustomerRecord::read(bytes.mid(CustomerRecord::Size))[CustomerRecord::Cognome], QStringLiteral("Bianchi"));

    // The arrows' keys work from inside a typing box too.
    press(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(customers->currentNumber(), 1);
    EXPECT_EQ(customers->text(CustomerRecord::Cognome), QStringLiteral("Rossi"));
    press(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(customers->currentNumber(), 2);
    press(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(customers->currentNumber(), 1);
    press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(customers->text(CustomerRecord::Cognome), QStringLiteral("Bianchi"));

    // Esc leaves, asking first about an unsaved edit: Cancel stays, No leaves.
    customers->control(CustomerRecord::Nome)->setFocus();
    type(QStringLiteral("x"));
    // clear() drops earlier messages so lastText is the unsaved-changes question. answers are the
    // replies given to the next questions, in order.
    platform.clear();
    platform.answers = {Platform::Button::Cancel};
    press(Qt::Key_Escape);
    EXPECT_EQ(platform.lastText(), ArchiveForm::unsavedQuestion());
    EXPECT_TRUE(customers->isVisible());
    platform.answers = {Platform::Button::No};
    press(Qt::Key_Escape);
    EXPECT_FALSE(customers->isVisible());
    EXPECT_TRUE(windows->startMenu()->isVisible());
}

// A product with the given code, a description built from it (code X gives "Articolo X"), a fixed
// price of 10,00 and the given stock.
ProductRecord::Values product(const char *code, const char *stock)
{
    ProductRecord::Values v;
    v[ProductRecord::Codice] = QString::fromLatin1(code);
    v[ProductRecord::Descrizione] = QStringLiteral("Articolo ") + QString::fromLatin1(code);
    v[ProductRecord::Prezzo] = QStringLiteral("10,00");
    v[ProductRecord::Giacenza] = QString::fromLatin1(stock);
    return v;
}

// In the import window: all products listed, the row-th chosen with the arrow
// keys, the quantity proposed by the line kept, and the stock decreased.
void importByKeys(QDialog &dialog, int row)
{
    dialog.show();
    // Showing alone does not give it the keyboard; making it active lets key presses reach its
    // controls.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(tabTo(child(dialog, "btnCerca")));
    // Enter on the search button with no filter typed fills the list with every product.
    press(Qt::Key_Return);
    auto *list = child<QListView>(dialog, "lstRecords");
    ASSERT_TRUE(tabTo(list));
    // Home selects the first row, then row presses of Down reach the chosen one. The list is in
    // code order, so row 0 is the product with 50 in stock and row 1 the one with 100.
    press(Qt::Key_Home);
    for (int i = 0; i < row; ++i)
        press(Qt::Key_Down);
    // The stock shown is what a screen reader reads as the box's value.
    auto *stock = child<QLabel>(dialog, "lblGiacenza");
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(stock);
    ASSERT_TRUE(spoken);
    EXPECT_EQ(spoken->text(QAccessible::Value), row == 0 ? QStringLiteral("50") : QStringLiteral("100"));
    ASSERT_TRUE(tabTo(child(dialog, "txtQuant")));
    // Two Enter presses from the quantity box finish the import, keeping the quantity proposed by
    // the line.
    press(Qt::Key_Return);
    press(Qt::Key_Return);
}

TEST_F(Keyboard, ADocumentWithTwoImportedArticlesIsSavedAndWrittenToPdf)
{
    {
        // The inner scope ends this RecordFile before the program opens the same archive.
        RecordFile products(platform.programFile(ProductLists::archiveName()), ProductRecord::Size);
        ASSERT_TRUE(products.openOrCreate());
        ASSERT_TRUE(products.append(ProductRecord::write(product("VITE-8", "100"))));
        ASSERT_TRUE(products.append(ProductRecord::write(product("DADO-8", "50"))));
    }
    int imports = 0;
    int pdfs = 0;
    // The two replies given, in order, to the questions the run raises.
    platform.answers = {Platform::Button::Yes, Platform::Button::No};
    // Handles every modal window opened during the run. Import windows pick row 0, then row 1, and
    // the PDF window is confirmed with Enter. Each is then hidden and the window beneath made
    // active again.
    platform.onModal = [&](QDialog &dialog) {
        if (qobject_cast<TfrmImportaMagazzinoDoc *>(&dialog)) {
            importByKeys(dialog, imports++);
        } else if (qobject_cast<TfrmCrea_PDF_DDT *>(&dialog)) {
            ++pdfs;
            dialog.show();
            QApplication::setActiveWindow(&dialog);
            QTest::keyClick(&dialog, Qt::Key_Return);
        }
        // Closing a modal window gives the window below it the keyboard again.
        dialog.hide();
        showActive(dialog.parentWidget()->window());
    };

    QWidget *years = openApp("btnApp04", windows->appWindow(TfrmAvvio::App::EmissioneDdt));
    ASSERT_TRUE(years);
    // The year shown is this year's; Enter goes to the open button, Enter opens.
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    TfrmDDT *ddt = nullptr;
    // The document window is found among the top-level widgets by type and visibility, since the
    // year window opens it and no handle to it is returned.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *d = qobject_cast<TfrmDDT *>(w); d && d->isVisible())
            ddt = d;
    }
    ASSERT_TRUE(ddt);
    ASSERT_TRUE(showActive(ddt));
    // Nuovo proposes the number and today's date.
    press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(ddt->fieldText(DdtField::NumFatt), QStringLiteral("1"));
    ASSERT_EQ(QApplication::focusWidget(), ddt->control(DdtField::Cliente));
    type(QStringLiteral("Rossi Mario"));

    for (int n = 1; n <= 2; ++n) {
        ASSERT_TRUE(tabTo(ddt->control(DdtRecord::line(LineStem::Quant, n)))) << n;
        type(n == 1 ? QStringLiteral("3") : QStringLiteral("2"));
        press(Qt::Key_F4);
    }
    EXPECT_EQ(imports, 2);
    // The list is in code order: the first row is DADO-8.
    EXPECT_EQ(ddt->fieldText(DdtRecord::line(LineStem::Codice, 1)), QStringLiteral("DADO-8"));
    EXPECT_EQ(ddt->fieldText(DdtRecord::line(LineStem::Codice, 2)), QStringLiteral("VITE-8"));

    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(ddt->currentNumber(), 1) << platform.lastText().toStdString();
    RecordFile archive(ddt->yearFile(), DdtRecord::Size);
    ASSERT_TRUE(archive.openForReading());
    EXPECT_EQ(archive.count(), 1);
    const QByteArray stock = [&] {
        QFile f(platform.programFile(ProductLists::archiveName()));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_EQ(stock.size(), 2 * ProductRecord::Size);
    EXPECT_EQ(ProductRecord::read(stock.left(ProductRecord::Size))[ProductRecord::Giacenza], QStringLiteral("98"));
    EXPECT_EQ(ProductRecord::read(stock.mid(ProductRecord::Size))[ProductRecord::Giacenza], QStringLiteral("47"));

    // Alt+F opens the PDF window once. The document is written to DDT.pdf in the program folder,
    // and its first page must name both articles and the customer.
    press(Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(pdfs, 1);
    const QString pdf = platform.programFile(QStringLiteral("DDT.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = PdfProbe::pages(pdf).at(0).lines().join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("VITE-8"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("DADO-8")));
    EXPECT_TRUE(text.contains(QStringLiteral("Rossi Mario")));
}

// An information, warning or error box carries OK and Annulla, and Enter and
// Esc both close it.
TEST(MessageBoxes, EnterAndEscCloseAnInformingBox)
{
    // The real platform, so a real message box appears. A zero-delay timer acts on it once the
    // box's own event loop is running.
    QtPlatform platform;
    const struct {
        Platform::MessageKind kind;
        Qt::Key key;
        Platform::Button answer;
    } cases[] = {
        {Platform::MessageKind::Information, Qt::Key_Return, Platform::Button::Ok},
        {Platform::MessageKind::Information, Qt::Key_Escape, Platform::Button::Cancel},
        {Platform::MessageKind::Warning, Qt::Key_Enter, Platform::Button::Ok},
        {Platform::MessageKind::Warning, Qt::Key_Escape, Platform::Button::Cancel},
        {Platform::MessageKind::Error, Qt::Key_Return, Platform::Button::Ok},
        {Platform::MessageKind::Error, Qt::Key_Escape, Platform::Button::Cancel},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.key));
        int buttons = 0;
        QTimer::singleShot(0, [&] {
            QWidget *box = QApplication::activeModalWidget();
            ASSERT_TRUE(box);
            // Two push buttons means the box carries only OK and Annulla.
            buttons = int(box->findChildren<QPushButton *>().size());
            QTest::keyClick(box, c.key);
            // A box still open here would leave the test waiting: close it.
            if (QApplication::activeModalWidget() == box)
                QTimer::singleShot(0, box, &QWidget::close);
        });
        // message() returns only after the box closes and gives back the button that closed it: OK
        // for Enter, Cancel for Esc.
        EXPECT_EQ(platform.message(nullptr, c.kind, QStringLiteral("Scheda salvata.")), c.answer);
        EXPECT_EQ(buttons, 2);
    }
}

} // namespace
