/*
 * Runs the dialog that edits one appointment. The constructor builds the inputs and buttons and
 * fills them with Zeigen. Lesen starts from the kept form_ and overwrites only what the inputs
 * hold, so fields without an input carry through. The customer and treatment buttons read the
 * inputs, let a core function change the form, and show the result again, which keeps unsaved
 * edits. Speichern hands the form to TerminSpeichern and accepts the dialog only for a positive
 * key.
 */
#include "appointments/ui/termindialog.h"

#include "base/textformen.h"
#include "base/ui/eingaben.h"
#include "base/ui/oberflaeche.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace lumora {

namespace {

// The subject and comment are stored with "\r\n" between lines; the inputs use "\n".
QString mehrzeilig(std::string text) {
    // Converts stored line breaks to the "\n" the text inputs use.
    StrReplace(text, "\r\n", "\n");
    return U(text);
}
// Turns any line breaks back into "\r\n". Existing "\r\n" pairs are reduced to "\n" first so they
// are not doubled: "a\r\nb\nc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
std::string gespeichert(const QString &text) {
    std::string s = S(text);
    StrReplace(s, "\r\n", "\n");
    StrReplace(s, "\n", "\r\n");
    return s;
}

QTimeEdit *zeitEingabe(QWidget *parent) {
    auto *z = new QTimeEdit(parent);
    // The display format matches the "HH:mm" strings that Zeigen parses and Lesen writes.
    z->setDisplayFormat(QStringLiteral("HH:mm"));
    return z;
}

} // namespace

TerminDialog::TerminDialog(const TerminForm &form, TerminModus modus, QWidget *parent)
    : QDialog(parent), form_(form), modus_(modus) {
    setObjectName(QStringLiteral("Termin"));
    setWindowTitle(modus == TerminModus::Aendern ? QStringLiteral("Termin ändern") : QStringLiteral("Neuer Termin"));
    auto *layout = new QVBoxLayout(this);
    auto *formular = new QFormLayout;
    mitarbeiter_ = new QComboBox(this);
    for (const auto &m : TerminMitarbeiterListe())
        mitarbeiter_->addItem(U(m));
    formular->addRow(QStringLiteral("Mitarbeiter"), mitarbeiter_);
    betreff_ = new QPlainTextEdit(this);
    betreff_->setTabChangesFocus(true);
    betreff_->setMinimumHeight(90);
    formular->addRow(QStringLiteral("Betreff"), betreff_);
    tag_ = new DatumEingabe(QStringLiteral("Termin am"), this);
    formular->addRow(QStringLiteral("Termin am"), tag_);
    auto *zeiten = new QHBoxLayout;
    vom_ = zeitEingabe(this);
    bis_ = zeitEingabe(this);
    zeiten->addWidget(vom_);
    zeiten->addWidget(new QLabel(QStringLiteral("bis"), this));
    zeiten->addWidget(bis_);
    zeiten->addStretch();
    formular->addRow(QStringLiteral("Von"), zeiten);
    erledigt_ = new QCheckBox(QStringLiteral("Erledigt"), this);
    formular->addRow(QString(), erledigt_);
    erinnern_ = new QSpinBox(this);
    // The lead time can be 0 to 1440 minutes, that is up to one day.
    erinnern_->setRange(0, 24 * 60);
    erinnern_->setSuffix(QStringLiteral(" Minuten vorher"));
    formular->addRow(QStringLiteral("Erinnern"), erinnern_);
    auto *kundeZeile = new QHBoxLayout;
    kunde_ = new QLineEdit(this);
    // The customer name is shown only; it changes through "&Wählen" and "&Entfernen".
    kunde_->setReadOnly(true);
    auto *waehlen = new QPushButton(QStringLiteral("&Wählen"), this);
    auto *entfernen = new QPushButton(QStringLiteral("&Entfernen"), this);
    kundeZeile->addWidget(kunde_, 1);
    kundeZeile->addWidget(waehlen);
    kundeZeile->addWidget(entfernen);
    formular->addRow(QStringLiteral("Kunde"), kundeZeile);
    kommentar_ = new QPlainTextEdit(this);
    kommentar_->setTabChangesFocus(true);
    kommentar_->setMaximumHeight(70);
    formular->addRow(QStringLiteral("Kommentar"), kommentar_);
    layout->addLayout(formular);

    auto *knoepfe = new QHBoxLayout;
    auto *behandlung = new QPushButton(QStringLiteral("&Behandlung"), this);
    auto *speichern = new QPushButton(QStringLiteral("&Speichern"), this);
    auto *abbrechen = new QPushButton(QStringLiteral("Ab&brechen"), this);
    // Enter in the dialog triggers "&Speichern".
    speichern->setDefault(true);
    knoepfe->addWidget(behandlung);
    knoepfe->addStretch();
    knoepfe->addWidget(speichern);
    knoepfe->addWidget(abbrechen);
    layout->addLayout(knoepfe);

    connect(waehlen, &QPushButton::clicked, this, &TerminDialog::KundeWaehlen);
    connect(entfernen, &QPushButton::clicked, this, &TerminDialog::KundeEntfernen);
    connect(behandlung, &QPushButton::clicked, this, &TerminDialog::BehandlungWaehlen);
    connect(speichern, &QPushButton::clicked, this, &TerminDialog::Speichern);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    Zeigen(form_);
    resize(520, 460);
}

void TerminDialog::Zeigen(const TerminForm &form) {
    form_ = form;
    const QString mitarbeiter = U(form.Mitarbeiter);
    if (!form.Mitarbeiter.empty() && mitarbeiter_->findText(mitarbeiter) < 0)
        mitarbeiter_->addItem(mitarbeiter); // a stored name the staff list no longer holds
    // max(0, ...) falls back to the first entry when the name is not found, for example when it is
    // empty.
    mitarbeiter_->setCurrentIndex(std::max(0, mitarbeiter_->findText(mitarbeiter)));
    betreff_->setPlainText(mehrzeilig(form.Bemerkung));
    tag_->setText(U(form.Termin_am));
    vom_->setTime(QTime::fromString(U(form.Termin_vom), QStringLiteral("HH:mm")));
    bis_->setTime(QTime::fromString(U(form.Termin_bis), QStringLiteral("HH:mm")));
    erledigt_->setChecked(form.Status != 0);
    erinnern_->setValue(AtoI(form.Erinnern));
    kunde_->setText(U(form.Kundenname));
    kommentar_->setPlainText(mehrzeilig(form.Kommentar));
}

TerminForm TerminDialog::Lesen() const {
    // Starting from form_ keeps the members that have no input, such as keys and the linked
    // customer.
    TerminForm f = form_;
    f.Mitarbeiter = S(mitarbeiter_->currentText());
    f.Bemerkung = gespeichert(betreff_->toPlainText());
    f.Termin_am = S(tag_->text());
    f.Termin_vom = S(vom_->time().toString(QStringLiteral("HH:mm")));
    f.Termin_bis = S(bis_->time().toString(QStringLiteral("HH:mm")));
    f.Status = erledigt_->isChecked() ? 1 : 0;
    // The reminder lead time is stored as decimal text.
    f.Erinnern = Format("%i", erinnern_->value());
    f.Kommentar = gespeichert(kommentar_->toPlainText());
    return f;
}

void TerminDialog::Speichern() {
    TerminForm f = Lesen();
    // TerminSpeichern gets the form read from the inputs and may rewrite it. A result of 0 or less
    // keeps the dialog open with the inputs as they are.
    const int id = TerminSpeichern(f, modus_);
    tag_->setText(U(f.Termin_am)); // the date as the check wrote it out
    if (id <= 0)
        return;
    gespeichert_ = id;
    accept();
}

void TerminDialog::KundeWaehlen() {
    if (!kundeSuchen)
        return;
    const int id_k = kundeSuchen(this);
    if (id_k <= 0)
        return;
    // The inputs are read before linking, so edits not yet saved survive the Zeigen that follows.
    TerminForm f = Lesen();
    if (TerminKundeVerknuepfen(f, id_k))
        Zeigen(f);
}

void TerminDialog::KundeEntfernen() {
    TerminForm f = Lesen();
    if (TerminKundeEntfernen(f))
        Zeigen(f);
}

void TerminDialog::BehandlungWaehlen() {
    // Without a search hook the button does nothing. The callback may run several times, and each
    // call takes one treatment into the form.
    if (behandlungSuchen)
        behandlungSuchen(this, [this](int id_b) { BehandlungNehmen(id_b); });
}

void TerminDialog::BehandlungNehmen(int id_b) {
    TerminForm f = Lesen();
    if (TerminBehandlungUebernehmen(f, id_b))
        Zeigen(f);
}

} // namespace lumora
