/*
 * Edits the invoice settings for the current year. The constructor loads them through
 * InvoiceSettings::load and fills the widgets; save() reads the widgets back through shown(),
 * checks the two numbers and the unit, writes through InvoiceSettings::save, and closes the dialog
 * with accept only when the write succeeds. The payment-method combo shows a caption but stores
 * its code as item data, and the empty code stands for the automatic choice.
 */
#include "invoices/ImpostazioniFatture.h"

#include "platform/Platform.h"
#include "storage/FormKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The methods offered, the first standing for "by the IBAN".
const std::pair<const char *, const char *> kMethods[] = {
    {"", "Automatica: bonifico (MP05) se è indicato l'IBAN, altrimenti contanti (MP01)"},
    {"MP01", "MP01 - Contanti"},
    {"MP05", "MP05 - Bonifico"},
    {"MP08", "MP08 - Carta di pagamento"},
    {"MP12", "MP12 - RIBA"},
};

// A stored value that is not among the codes leaves the first item selected, because
// setCurrentText on a non-editable combo only selects existing items.
QComboBox *codeBox(QWidget *parent, const QString &name, const QString &caption, const QStringList &codes)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(codes);
    FormKit::describe(box, caption);
    return box;
}

// maxLength caps typed and pasted text; setText from the loaded settings is also truncated to it.
QLineEdit *textBox(QWidget *parent, const QString &name, const QString &caption, int maxLength)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    FormKit::describe(box, caption);
    return box;
}

} // namespace

TfrmImpostazioniFatture::TfrmImpostazioniFatture(Platform &platform, QWidget *parent)
    : QDialog(parent)
    , m_platform(platform)
{
    setObjectName(QStringLiteral("frmImpostazioniFatture"));
    setWindowTitle(QStringLiteral(" Bollavia - Impostazioni fatture"));
    m_regime = codeBox(this, QStringLiteral("cboRegime"), QStringLiteral("Regime fiscale"), InvoiceSettings::regimes());
    m_natura = codeBox(
        this, QStringLiteral("cboNatura"), QStringLiteral("Natura delle righe esenti"), InvoiceSettings::naturas());
    m_reference = textBox(this, QStringLiteral("txtRiferimento"), QStringLiteral("Riferimento normativo"), 100);
    m_method = new QComboBox(this);
    m_method->setObjectName(QStringLiteral("cboPagamento"));
    for (const auto &[code, caption] : kMethods)
        m_method->addItem(QString::fromUtf8(caption), QString::fromLatin1(code));
    FormKit::describe(m_method, QStringLiteral("Modalità di pagamento"));
    m_stamp = new QCheckBox(QStringLiteral("Bollo virtuale di 2,00 euro oltre 77,47 euro di righe esenti"), this);
    m_stamp->setObjectName(QStringLiteral("chkBollo"));
    FormKit::describe(m_stamp, m_stamp->text());
    m_unit = textBox(this, QStringLiteral("txtUnita"), QStringLiteral("Unità di misura"), 10);
    m_start = textBox(this, QStringLiteral("txtInizio"), QStringLiteral("Numero della prima fattura dell'anno"), 5);
    // Digits only, at most five, matching the 1 to 99999 range that save() checks.
    FormKit::applyRule(m_start, FormKit::InputRule::DigitsOnly, 5);
    m_transmission
        = textBox(this, QStringLiteral("txtProgressivo"), QStringLiteral("Prossimo progressivo di invio"), 5);
    FormKit::applyRule(m_transmission, FormKit::InputRule::DigitsOnly, 5);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Regime fiscale:"), m_regime);
    form->addRow(QStringLiteral("Natura delle righe esenti:"), m_natura);
    form->addRow(QStringLiteral("Riferimento normativo:"), m_reference);
    form->addRow(QStringLiteral("Modalità di pagamento:"), m_method);
    form->addRow(QString(), m_stamp);
    form->addRow(QStringLiteral("Unità di misura delle righe:"), m_unit);
    // The year in the label is today's year, the same year the settings are loaded and saved for.
    form->addRow(QStringLiteral("Numero della prima fattura del %1:").arg(platform.today().year()), m_start);
    form->addRow(QStringLiteral("Prossimo progressivo di invio:"), m_transmission);
    QPushButton *save = FormKit::button(this, QStringLiteral("btnSalva"), QStringLiteral("Salva"));
    QPushButton *cancel = FormKit::button(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"));
    auto *root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addLayout(FormKit::buttonRow({save, cancel}));
    connect(save, &QPushButton::clicked, this, [this] { static_cast<void>(this->save()); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    const InvoiceSettings::Settings s
        = InvoiceSettings::load(platform.programFile(InvoiceSettings::fileName()), platform.today().year());
    m_regime->setCurrentText(s.regime);
    m_natura->setCurrentText(s.natura);
    m_reference->setText(s.normativeReference);
    // findData gives -1 for a stored code that is not offered; max with 0 then falls back to the
    // automatic entry.
    m_method->setCurrentIndex(std::max(0, m_method->findData(s.paymentMethod)));
    m_stamp->setChecked(s.virtualStamp);
    m_unit->setText(s.unit);
    m_start->setText(s.start);
    m_transmission->setText(s.transmission);
}

void TfrmImpostazioniFatture::open(Platform &platform, QWidget *parent)
{
    // The dialog lives on the stack, so it must be shown modally and the call must block until it
    // closes.
    TfrmImpostazioniFatture window(platform, parent);
    platform.runModal(window);
}

InvoiceSettings::Settings TfrmImpostazioniFatture::shown() const
{
    InvoiceSettings::Settings s;
    // The year comes from today, matching the year used by the constructor's load.
    s.year = m_platform.today().year();
    s.regime = m_regime->currentText();
    s.natura = m_natura->currentText();
    s.normativeReference = m_reference->text().trimmed();
    s.paymentMethod = m_method->currentData().toString();
    s.virtualStamp = m_stamp->isChecked();
    s.unit = m_unit->text().trimmed();
    s.start = m_start->text().trimmed();
    s.transmission = m_transmission->text().trimmed();
    return s;
}

bool TfrmImpostazioniFatture::save()
{
    const InvoiceSettings::Settings s = shown();
    // m_start is checked before m_transmission, and the first box that wholeNumber rejects gets
    // the focus.
    for (QLineEdit *box : {m_start, m_transmission}) {
        if (!InvoiceSettings::wholeNumber(box->text())) {
            m_platform.message(this, Platform::MessageKind::Warning,
                QStringLiteral("Attenzione: indicare un numero intero da 1 a 99999."));
            box->setFocus();
            return false;
        }
    }
    // The unit is trimmed in shown(), so a field of only spaces counts as empty.
    if (s.unit.isEmpty()) {
        m_platform.message(this, Platform::MessageKind::Warning,
            QStringLiteral("Attenzione: indicare l'unità di misura delle righe (ad esempio PZ)."));
        m_unit->setFocus();
        return false;
    }
    // On a failed write the dialog stays open with the entered values, so the user can retry.
    if (!InvoiceSettings::save(m_platform.programFile(InvoiceSettings::fileName()), s)) {
        m_platform.message(this, Platform::MessageKind::Error,
            QStringLiteral("Attenzione: impossibile salvare le impostazioni in %1.").arg(InvoiceSettings::fileName()));
        return false;
    }
    accept();
    return true;
}
