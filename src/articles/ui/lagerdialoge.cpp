/*
 * Three dialogs of the article window that copy core forms into line edits and back.
 * LieferantDialog fills a ListGrid with every supplier and, once one is taken, writes it into the
 * caller's ArtikelForm. LagerbewegungDialog shows a LagerBewegungForm and closes only after
 * LagerBewegungPruefen accepts the values read back by Form(). LagerbewegungenFenster lists the
 * movements of article id_a_ and loads the selected row into its edit fields. It records user
 * edits in MyProg.Lagerbewegung.Changed, while laedt_ keeps its own field filling from counting as
 * an edit, and it enables change and delete only for manual movements.
 */
#include "articles/ui/lagerdialoge.h"

#include "base/programm.h"
#include "base/textformen.h"
#include "base/ui/eingaben.h"
#include "base/ui/listenmodell.h"
#include "base/ui/oberflaeche.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace lumora {

LieferantDialog::LieferantDialog(ArtikelForm &form, QWidget *parent) : QDialog(parent), form_(form) {
    setWindowTitle(QStringLiteral("Lieferant wählen"));
    resize(760, 420);
    // The list's columns are laid out before the supplier rows are added to it.
    LieferantenListeAnlegen(liste_);
    AddAllLieferantenInList(liste_);
    auto *layout = new QVBoxLayout(this);
    auto *ansicht = new ListenAnsicht(liste_, this);
    layout->addWidget(ansicht);
    auto *knoepfe = new QDialogButtonBox(this);
    auto *ok = knoepfe->addButton(QStringLiteral("&Übernehmen"), QDialogButtonBox::AcceptRole);
    knoepfe->addButton(QStringLiteral("Ab&brechen"), QDialogButtonBox::RejectRole);
    layout->addWidget(knoepfe);
    ok->setObjectName(QStringLiteral("Uebernehmen"));
    // The button and a double-click both go through Uebernehmen, so the dialog closes only when
    // LieferantUebernehmen reports that a supplier was taken.
    connect(ok, &QPushButton::clicked, this, [this] { Uebernehmen(); });
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ansicht, &QTableView::doubleClicked, this, [this] { Uebernehmen(); });
}

void LieferantDialog::Uebernehmen() {
    if (LieferantUebernehmen(form_, liste_))
        accept();
}

namespace {
// Each row's object name is what Eingabe() later looks the edit up by, e.g. "Menge".
QLineEdit *zeile(QFormLayout *form, const QString &beschriftung, const std::string &wert, const char *name,
                 QWidget *parent) {
    auto *e = new QLineEdit(U(wert), parent);
    e->setObjectName(QString::fromUtf8(name));
    form->addRow(beschriftung, e);
    return e;
}

// The date row is always named "Datum", so there is one such row per dialog.
DatumEingabe *datumZeile(QFormLayout *form, const std::string &wert, QWidget *parent) {
    auto *e = new DatumEingabe(QStringLiteral("Datum"), parent);
    e->setText(U(wert));
    e->setObjectName(QStringLiteral("Datum"));
    form->addRow(QStringLiteral("Datum"), e);
    return e;
}
} // namespace

LagerbewegungDialog::LagerbewegungDialog(const std::string &art, const LagerBewegungForm &f, QWidget *parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("Lagerbewegung eingeben"));
    setWindowTitle(U(LagerDialogTitel(art)));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    datum_ = datumZeile(form, f.Datum, this);
    nummer_ = zeile(form, QStringLiteral("Artikel-Nr."), f.ArtikelNr, "ArtikelNr", this);
    // The article number is shown and read back by Form(), but cannot be typed over.
    nummer_->setReadOnly(true);
    bezeichnung_ = zeile(form, QStringLiteral("Bezeichnung"), f.Bezeichnung, "Bezeichnung", this);
    menge_ = zeile(form, QStringLiteral("Menge"), f.Menge, "Menge", this);
    preis_ = zeile(form, QStringLiteral("Preis"), f.Preis, "Preis", this);
    lieferschein_ = zeile(form, QStringLiteral("LieferschNr."), f.LieferschNr, "LieferschNr", this);
    bezeichnung_->setMinimumWidth(280);
    layout->addLayout(form);
    auto *knoepfe = new QDialogButtonBox(this);
    knoepfe->addButton(QStringLiteral("B&uchen"), QDialogButtonBox::AcceptRole);
    knoepfe->addButton(QStringLiteral("Ab&brechen"), QDialogButtonBox::RejectRole);
    layout->addWidget(knoepfe);
    // The accepted signal goes to Buchen rather than to accept, so pressing "B&uchen" does not
    // close the dialog by itself.
    connect(knoepfe, &QDialogButtonBox::accepted, this, [this] { Buchen(); });
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The quantity gets the focus with its text selected, so typing replaces the value.
    menge_->setFocus();
    menge_->selectAll();
}

void LagerbewegungDialog::Buchen() {
    // A refused entry keeps the dialog open with what was typed, so it can be corrected.
    LagerBewegungForm f = Form();
    // On refusal the focus goes to the date with its text selected, and every other input keeps
    // what was typed.
    if (!LagerBewegungPruefen(f)) {
        datum_->setFocus();
        datum_->selectAll();
        return;
    }
    // The date in f is written back into the field before closing, so the field shows the date as
    // f holds it after the check.
    datum_->setText(U(f.Datum));
    accept();
}

LagerBewegungForm LagerbewegungDialog::Form() const {
    LagerBewegungForm f;
    f.Datum = S(datum_->text());
    f.ArtikelNr = S(nummer_->text());
    f.Bezeichnung = S(bezeichnung_->text());
    f.Menge = S(menge_->text());
    f.Preis = S(preis_->text());
    f.LieferschNr = S(lieferschein_->text());
    return f;
}

// findChild returns nullptr when no child edit carries that name.
QLineEdit *LagerbewegungDialog::Eingabe(const char *feld) const {
    return findChild<QLineEdit *>(QString::fromUtf8(feld));
}

LagerbewegungenFenster::LagerbewegungenFenster(int id_a, QWidget *parent, std::function<void(QWidget *, int)> drucken)
    : QDialog(parent), id_a_(id_a) {
    setWindowTitle(QStringLiteral("Lagerbewegungen des aktuellen Artikels"));
    resize(900, 520);
    LagerListeAnlegen(liste_);
    auto *layout = new QVBoxLayout(this);
    auto *tabs = new QTabWidget(this);
    ansicht_ = new ListenAnsicht(liste_, tabs);
    tabs->addTab(ansicht_, QStringLiteral("Lagerbewegungen dieses Artikels"));
    layout->addWidget(tabs, 1);

    auto *box = new QGroupBox(QStringLiteral("Lagerbewegung"), this);
    auto *form = new QFormLayout(box);
    // The edit fields start empty and are filled only by zeileGewaehlt.
    nummer_ = zeile(form, QStringLiteral("Artikel-Nr."), "", "ArtikelNr", box);
    nummer_->setReadOnly(true);
    bezeichnung_ = zeile(form, QStringLiteral("Bezeichnung"), "", "Bezeichnung", box);
    menge_ = zeile(form, QStringLiteral("Menge"), "", "Menge", box);
    preis_ = zeile(form, QStringLiteral("Preis"), "", "Preis", box);
    datum_ = datumZeile(form, "", box);
    layout->addWidget(box);
    // textEdited fires for typing only, not for setText, and laedt_ also blocks the change mark
    // while a row is being loaded; the button state is refreshed after every keystroke.
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{bezeichnung_, menge_, preis_, datum_})
        connect(e, &QLineEdit::textEdited, this, [this] {
            if (!laedt_)
                MyProg.Lagerbewegung.Changed = 1;
            zustand();
        });

    auto *knoepfe = new QHBoxLayout;
    aendern_ = new QPushButton(QStringLiteral("Ä&ndern"), this);
    loeschen_ = new QPushButton(QStringLiteral("&Löschen"), this);
    auto *druckKnopf = new QPushButton(QStringLiteral("&Vorschau/Drucken"), this);
    druckKnopf->setObjectName(QStringLiteral("VorschauDrucken"));
    // Without a callback the button stays disabled and nothing is connected; the callback gets
    // this window and the article id.
    druckKnopf->setEnabled(static_cast<bool>(drucken));
    if (drucken)
        connect(druckKnopf, &QPushButton::clicked, this, [this, drucken] { drucken(this, id_a_); });
    auto *beenden = new QPushButton(QStringLiteral("&Beenden"), this);
    for (auto *k : {aendern_, loeschen_, druckKnopf})
        knoepfe->addWidget(k);
    knoepfe->addStretch();
    knoepfe->addWidget(beenden);
    layout->addLayout(knoepfe);
    connect(aendern_, &QPushButton::clicked, this, [this] { Aendern(); });
    connect(loeschen_, &QPushButton::clicked, this, [this] { Loeschen(); });
    connect(beenden, &QPushButton::clicked, this, &QDialog::accept);
    connect(ansicht_, &ListenAnsicht::AuswahlGeaendert, this, [this](int z) { zeileGewaehlt(z); });
    // Loading runs last because zeileGewaehlt and zustand use every edit and button created above.
    laden();
}

QLineEdit *LagerbewegungenFenster::Eingabe(const char *feld) const {
    return findChild<QLineEdit *>(QString::fromUtf8(feld));
}

void LagerbewegungenFenster::laden() {
    // After the list is refilled, the fields are emptied and the movement state is reset through
    // row -1.
    AddAllLagerInList(liste_, id_a_);
    zeileGewaehlt(-1);
}

void LagerbewegungenFenster::zeileGewaehlt(int zeile) {
    LagerBewegungForm f;
    laedt_ = true;
    // SetLagerBewegung receives the list, not the row number; when it fails, the fields are
    // cleared just as for row -1.
    if (zeile >= 0 && SetLagerBewegung(liste_, f)) {
        nummer_->setText(U(f.ArtikelNr));
        bezeichnung_->setText(U(f.Bezeichnung));
        menge_->setText(U(f.Menge));
        preis_->setText(U(f.Preis));
        datum_->setText(U(f.Datum));
    } else {
        for (QLineEdit *e : std::initializer_list<QLineEdit *>{nummer_, bezeichnung_, menge_, preis_, datum_})
            e->clear();
        // Resetting the slot clears both New and Changed, which disables "Ä&ndern" in zustand.
        MyProg.Lagerbewegung = tagSTATUS{};
    }
    laedt_ = false;
    zustand();
}

void LagerbewegungenFenster::zustand() {
    const int zeile = liste_.Auswahl();
    // Column 6 holds the movement kind; only a manual movement unlocks the fields and delete, and
    // change also needs a pending edit.
    const bool manuell = zeile >= 0 && LagerbewegungManuell(liste_.Zelle(zeile, 6));
    aendern_->setEnabled(manuell && MyProg.Lagerbewegung.Changed);
    loeschen_->setEnabled(manuell);
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{bezeichnung_, menge_, preis_, datum_})
        e->setEnabled(manuell);
}

void LagerbewegungenFenster::Aendern() {
    const int zeile = liste_.Auswahl();
    if (zeile < 0 || !LagerbewegungManuell(liste_.Zelle(zeile, 6)))
        return;
    LagerBewegungForm f;
    f.Bezeichnung = S(bezeichnung_->text());
    f.Menge = S(menge_->text());
    f.Preis = S(preis_->text());
    f.Datum = S(datum_->text());
    // The record is written as changed and not new; the kind comes from column 6 and the key from
    // column 1, and a nonzero result leaves the list as it was.
    MyProg.Lagerbewegung.Changed = 1;
    MyProg.Lagerbewegung.New = 0;
    // The key is copied as a string because laden refills the list, and the changed row is found
    // again by this key.
    const std::string schluessel(liste_.Zelle(zeile, 1));
    if (GetLagerRecord(std::string(liste_.Zelle(zeile, 6)), f, id_a_, AtoI(schluessel)) != 0)
        return;
    laden();
    const int neu = liste_.ZeileZuSchluessel(schluessel);
    // When the key is no longer in the refilled list, nothing is selected.
    if (neu >= 0)
        liste_.AuswahlSetzen(neu);
}

void LagerbewegungenFenster::Loeschen() {
    const int zeile = liste_.Auswahl();
    if (zeile < 0)
        return;
    // The list is reloaded only when the delete reports success.
    if (LagerbewegungLoeschen(AtoI(liste_.Zelle(zeile, 1)), std::string(liste_.Zelle(zeile, 6))))
        laden();
}

} // namespace lumora
