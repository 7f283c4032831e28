/*
 * Builds the open-items window: a header with list mode and period, the list view, command buttons
 * and the net and gross sum labels. It wires a mode choice, OK, Return in either date field and a
 * double-click to reloading or paying. Laden checks the period, refills the list, reselects the
 * earlier row by its invoice key and recomputes the sums. The commands read the selected row and
 * pass it to the callbacks set from outside (mahnen, vorgangZeigen, drucken, zahlungAusfuehren).
 * Gezeigt loads only while geladen_ is false, and Neuladen clears that flag so the next showing
 * reloads.
 */
#include "receivables/ui/offenepostenseite.h"

#include "base/befehle.h"
#include "base/datum.h"
#include "base/meldung.h"
#include "base/programm.h"
#include "base/textformen.h"
#include "base/ui/eingaben.h"
#include "base/ui/hilfefenster.h"
#include "base/ui/listenmodell.h"
#include "base/ui/oberflaeche.h"
#include "receivables/offeneposten.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumora {

OffenePostenSeite::OffenePostenSeite(QWidget* parent) : ModulSeite(parent) {
    setObjectName(QStringLiteral("Offene Posten"));
    // liste_ is prepared here, before the ListenAnsicht further down is built over it.
    OffenePostenListeAnlegen(liste_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(SeitenTitel(QStringLiteral("Offene Posten"), this));
    kopf->addSpacing(24);
    modus_ = new QComboBox(this);
    modus_->setObjectName(QStringLiteral("Liste"));
    for (const auto& m : OffenePostenModi())
        modus_->addItem(U(m));
    // setCurrentText only selects an entry whose text matches, so OP_FORDERUNGEN has to be among
    // the texts OffenePostenModi returned.
    modus_->setCurrentText(U(OP_FORDERUNGEN));
    kopf->addWidget(new QLabel(QStringLiteral("Liste:"), this));
    kopf->addWidget(modus_);
    kopf->addSpacing(16);
    // Claims fall time-barred after three years from the end of their year: the period starts
    // with the oldest year that can still be open and ends with this year.
    const DatumZeit heute = HeuteLokal();
    von_ = new DatumEingabe(QStringLiteral("Von"), this);
    von_->setObjectName(QStringLiteral("Von"));
    // With a current year Y, the period runs from 01.01. of Y-3 to 31.12. of Y, so it covers four
    // calendar years.
    von_->setText(U(Format("01.01.%.4i", heute.wYear - 3)));
    bis_ = new DatumEingabe(QStringLiteral("Bis"), this);
    bis_->setObjectName(QStringLiteral("Bis"));
    bis_->setText(U(Format("31.12.%.4i", heute.wYear)));
    for (auto* d : {von_, bis_})
        d->setMaximumWidth(120);
    kopf->addWidget(new QLabel(QStringLiteral("Zeitraum von:"), this));
    kopf->addWidget(von_);
    kopf->addWidget(new QLabel(QStringLiteral("bis:"), this));
    kopf->addWidget(bis_);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("OK"));
    kopf->addWidget(ok);
    kopf->addStretch();
    layout->addLayout(kopf);

    auto* hinweis =
        new QLabel(QStringLiteral("In der Liste sehen Sie nur die Rechnungen, die als \"abgeschlossen\" markiert sind."), this);
    layout->addWidget(hinweis);

    ansicht_ = new ListenAnsicht(liste_, this);
    ansicht_->setObjectName(QStringLiteral("OP-Liste"));
    layout->addWidget(ansicht_, 1);

    auto* fuss = new QHBoxLayout;
    // Each button's text also becomes its object name, which Knopf searches by, so Gezeigt finds
    // the print button only while this text and its lookup stay equal.
    const std::pair<const char*, void (OffenePostenSeite::*)()> knoepfe[] = {
        {"Zahlung ERFASSEN", &OffenePostenSeite::ZahlungErfassen},
        {"Die gewählte Rechnung MAHNEN", &OffenePostenSeite::Mahnen},
        {"Gehe z.d. Vorgang", &OffenePostenSeite::ZumVorgang},
        {"Liste der Vorgänge DRUCKEN", &OffenePostenSeite::Drucken}};
    for (const auto& [text, befehl] : knoepfe) {
        auto* k = new QPushButton(QString::fromUtf8(text), this);
        k->setObjectName(QString::fromUtf8(text));
        connect(k, &QPushButton::clicked, this, befehl);
        fuss->addWidget(k);
    }
    auto* hilfe = new QPushButton(QStringLiteral("Hilfe"), this);
    connect(hilfe, &QPushButton::clicked, this, [this] { HilfeFenster::Zeigen(this, HilfeThema()); });
    fuss->addWidget(hilfe);
    fuss->addStretch();
    netto_ = SummenFeld(QStringLiteral("Netto"), 120, this);
    brutto_ = SummenFeld(QStringLiteral("Brutto"), 120, this);
    fuss->addWidget(new QLabel(QStringLiteral("Netto:"), this));
    fuss->addWidget(netto_);
    fuss->addWidget(new QLabel(QStringLiteral("Brutto:"), this));
    fuss->addWidget(brutto_);
    layout->addLayout(fuss);

    // activated fires only on a user's choice, so setting the mode from code does not reload.
    connect(modus_, &QComboBox::activated, this, [this] { Laden(); });
    connect(ok, &QPushButton::clicked, this, [this] { Laden(); });
    for (auto* d : {von_, bis_})
        connect(d, &QLineEdit::returnPressed, this, [this] { Laden(); });
    connect(ansicht_, &QAbstractItemView::doubleClicked, this, [this] { ZahlungErfassen(); });
}

QPushButton* OffenePostenSeite::Knopf(const QString& text) const { return findChild<QPushButton*>(text); }

// The visible combo text itself is the mode handed to AddAllOPInList and to drucken.
std::string OffenePostenSeite::modus() const { return S(modus_->currentText()); }

// The print button is enabled only while a drucken callback is set; the list loads on the first
// showing and again after Neuladen.
void OffenePostenSeite::Gezeigt() {
    // The list printout needs the registry's print command.
    if (auto* k = Knopf(QStringLiteral("Liste der Vorgänge DRUCKEN"))) {
        k->setEnabled(static_cast<bool>(drucken));
        k->setToolTip(drucken ? QString() : QStringLiteral("Druck folgt"));
    }
    if (!geladen_)
        Laden();
}

bool OffenePostenSeite::Befehl(int id) {
    switch (id) {
    case CMD_OP_NEU_LADEN:
        Laden();
        return true;
    // Print and preview both go to Drucken, and any other id returns false so the caller handles
    // it.
    case CMD_DRUCKEN:
    case CMD_VORSCHAU:
        Drucken();
        return true;
    default:
        return false;
    }
}

void OffenePostenSeite::Laden() {
    std::string von = S(von_->text()), bis = S(bis_->text());
    // An invalid date stops here, leaving the list and sums as they were.
    if (!DatumEingabePruefen(von, "Von", false) || !DatumEingabePruefen(bis, "Bis", false))
        return;
    // Refilling replaces the rows, so the selected row's invoice key is kept here and looked up
    // again afterwards.
    const std::string gewaehlt = liste_.Auswahl() >= 0 ? std::string(liste_.Zelle(liste_.Auswahl(), OP_ID_R)) : "";
    AddAllOPInList(liste_, modus(), von, bis);
    if (!gewaehlt.empty())
        liste_.AuswahlSetzen(liste_.ZeileZuSchluessel(gewaehlt));
    const OPSummen s = OP_GesamtWert(liste_);
    netto_->setText(U(BetragZuAnzeige(s.Netto)));
    brutto_->setText(U(BetragZuAnzeige(s.Brutto)));
    // The flag is set only after a successful load, so a rejected period makes Gezeigt try again
    // on the next showing.
    geladen_ = true;
}

void OffenePostenSeite::ZahlungErfassen() {
    const int id_r = OPZahlungErfassenPruefen(liste_);
    // A result of zero or less means there is no row to pay.
    if (id_r <= 0)
        return;
    // The list reloads only when a payment was booked, so that paid amounts and sums are current.
    if (ZahlungEingeben(this, id_r, zahlungAusfuehren))
        Laden();
}

void OffenePostenSeite::Mahnen() {
    const int id_r = OPRechnungGewaehlt(liste_);
    if (id_r <= 0)
        return;
    const int zeile = liste_.Auswahl();
    // Without the callback the user gets a message, whereas ZumVorgang just does nothing.
    if (!mahnen) {
        ZEPMBox("Das Mahnwesen steht noch nicht zur Verfügung.", MB_INFO);
        return;
    }
    // The invoice number is stored program-wide in MyProg.MahnenFromOP and also passed to mahnen.
    MyProg.MahnenFromOP = std::string(liste_.Zelle(zeile, OP_NUMMER));
    mahnen(AtoI(liste_.Zelle(zeile, OP_ID_K)), id_r, MyProg.MahnenFromOP);
}

void OffenePostenSeite::ZumVorgang() {
    const int id_r = OPRechnungGewaehlt(liste_);
    if (id_r <= 0 || !vorgangZeigen)
        return;
    vorgangZeigen(AtoI(liste_.Zelle(liste_.Auswahl(), OP_ID_K)), id_r);
}

void OffenePostenSeite::Drucken() {
    // The raw period texts are passed without the date checks that Laden makes.
    if (drucken)
        drucken(this, modus(), S(von_->text()), S(bis_->text()));
}

} // namespace lumora
