/*
 * The evaluation page: category, selection, year and commands on the left, the list view over
 * liste_ and the year totals on the right. Choosing a category refills the selection box from
 * AuswertungsAuswahl. The raw entries are kept in auswahlWerte_ beside the one-line texts the box
 * shows. Zeigen reads the evaluation into gezeigt_ and fills the grid and the totals. Printing and
 * the chart call Zeigen first and then hand gezeigt_ to the listeDrucken hook or the chart dialog.
 */
#include "evaluations/ui/auswertungsseite.h"

#include "base/befehle.h"
#include "base/datum.h"
#include "base/meldung.h"
#include "base/textformen.h"
#include "base/ui/eingaben.h"
#include "base/ui/hilfefenster.h"
#include "base/ui/listenmodell.h"
#include "base/ui/oberflaeche.h"
#include "evaluations/ui/diagrammdialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <initializer_list>

namespace lumora {

namespace {

// The text an entry shows: a customer's or article's entry keeps its tab in the core's text, a
// treatment's description its line breaks; the list shows them on one line.
QString zeigbar(const std::string& eintrag) {
    QString t = U(eintrag);
    // The CR-LF pair is replaced before single line feeds so it yields one space, not two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    t.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return t;
}

} // namespace

AuswertungsSeite::AuswertungsSeite(QWidget* parent) : ModulSeite(parent) {
    setObjectName(QStringLiteral("Auswertungen"));
    AuswertungListeAnlegen(liste_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);

    // Left: what to evaluate and the commands.
    auto* links = new QVBoxLayout;
    links->addWidget(SeitenTitel(QStringLiteral("Auswertungen"), this));
    auto* wahl = new QGroupBox(QStringLiteral("Auswertung"), this);
    auto* form = new QFormLayout(wahl);
    kategorie_ = new QComboBox(wahl);
    kategorie_->setObjectName(QStringLiteral("Kategorie"));
    for (const auto& k : AuswertungsKategorien())
        kategorie_->addItem(U(k));
    auswahl_ = new QComboBox(wahl);
    auswahl_->setObjectName(QStringLiteral("Auswahl"));
    auswahl_->setMinimumWidth(240);
    auswahl_->setMaxVisibleItems(20);
    // The list as the window opens: the business's kinds of turnover.
    auswahlSetzen(AuswertungsAuswahl(AW_FIRMENUMSATZ));
    jahr_ = new QSpinBox(wahl);
    jahr_->setObjectName(QStringLiteral("Jahr"));
    // The same range the message AW_JAHR_UNGUELTIG asks for; without group separators the year
    // shows as 2025, not 2.025.
    jahr_->setRange(1900, 2999);
    jahr_->setGroupSeparatorShown(false);
    jahr_->setValue(HeuteLokal().wYear);
    form->addRow(QStringLiteral("Art:"), kategorie_);
    form->addRow(QStringLiteral("Auswahl:"), auswahl_);
    form->addRow(QStringLiteral("Jahr:"), jahr_);
    links->addWidget(wahl);

    auto* befehle = new QVBoxLayout;
    // Each command is a member pointer connected to its button. knoepfe_ keys each button by its
    // text with the ampersand, so lookups use "&Zeigen", while the object name drops it.
    for (const auto& [text, tun] : std::initializer_list<std::pair<const char*, void (AuswertungsSeite::*)()>>{
             {"&Zeigen", &AuswertungsSeite::Zeigen},
             {"&Liste drucken", &AuswertungsSeite::ListeDrucken},
             {"&Nur Grafik", &AuswertungsSeite::NurGrafik}}) {
        auto* k = new QPushButton(QString::fromUtf8(text), this);
        k->setObjectName(QString::fromUtf8(text).remove(QLatin1Char('&')));
        connect(k, &QPushButton::clicked, this, tun);
        befehle->addWidget(k);
        knoepfe_[text] = k;
    }
    auto* hilfe = new QPushButton(QStringLiteral("Hilfe"), this);
    connect(hilfe, &QPushButton::clicked, this, [this] { HilfeFenster::Zeigen(this, HilfeThema()); });
    befehle->addWidget(hilfe);
    knoepfe_["Hilfe"] = hilfe;
    knoepfe_.at("&Zeigen")->setDefault(true);
    links->addLayout(befehle);
    links->addStretch();
    layout->addLayout(links);

    // Right: the rows and the year totals under them.
    auto* rechts = new QVBoxLayout;
    ansicht_ = new ListenAnsicht(liste_, this);
    ansicht_->setObjectName(QStringLiteral("Auswertungsliste"));
    ansicht_->LeerHinweisSetzen(QStringLiteral("Wählen Sie Art, Auswahl und Jahr und klicken Sie auf \"Zeigen\"."));
    rechts->addWidget(ansicht_, 1);
    auto* summen = new QHBoxLayout;
    summen->addWidget(new QLabel(QStringLiteral("Jahressumme:"), this));
    summen->addStretch();
    for (const char* name : {"Anzahl", "Netto", "Brutto", "Gezahlt", "Offen"}) {
        summen->addWidget(new QLabel(QString::fromUtf8(name) + QLatin1Char(':'), this));
        auto* feld = SummenFeld(QString::fromUtf8(name), 110, this);
        if (std::string(name) == "Anzahl")
            feld->setMinimumWidth(70);
        summen->addWidget(feld);
        summen_[name] = feld;
    }
    rechts->addLayout(summen);
    layout->addLayout(rechts, 1);

    // activated is emitted only for a user's choice, not for index changes made from code.
    connect(kategorie_, &QComboBox::activated, this, [this] { KategorieGewaehlt(); });
}

std::string AuswertungsSeite::auswahl() const {
    // The box and auswahlWerte_ share indices; an empty box has index -1, and the selection is
    // then an empty string.
    const int i = auswahl_->currentIndex();
    return i >= 0 && i < static_cast<int>(auswahlWerte_.size()) ? auswahlWerte_[static_cast<std::size_t>(i)]
                                                                 : std::string();
}

void AuswertungsSeite::Gezeigt() {
    // Without the listeDrucken hook the print button is disabled and explains itself in a tooltip.
    if (auto* k = knoepfe_.at("&Liste drucken")) {
        k->setEnabled(static_cast<bool>(listeDrucken));
        k->setToolTip(listeDrucken ? QString() : QStringLiteral("Druck folgt"));
    }
    if (!geladen_) {
        // The lists of customers and articles may have changed while the window was away.
        if (S(kategorie_->currentText()) != AW_FIRMENUMSATZ)
            KategorieGewaehlt();
        geladen_ = true;
    }
}

bool AuswertungsSeite::Befehl(int id) {
    switch (id) {
    // Print and preview both lead to the list printout; false leaves other commands to the caller.
    case CMD_DRUCKEN:
    case CMD_VORSCHAU:
        ListeDrucken();
        return true;
    default:
        return false;
    }
}

void AuswertungsSeite::keyPressEvent(QKeyEvent* ereignis) {
    // Return and Enter show the evaluation; other keys go to the base class.
    if (ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter) {
        Zeigen();
        return;
    }
    ModulSeite::keyPressEvent(ereignis);
}

void AuswertungsSeite::auswahlSetzen(std::vector<std::string> eintraege) {
    // All entries in one step: a studio's customers or articles may be a hundred thousand.
    QStringList texte;
    texte.reserve(static_cast<qsizetype>(eintraege.size()));
    for (const auto& e : eintraege)
        texte << zeigbar(e);
    // The raw entries move into auswahlWerte_ in the same order as the texts, which auswahl()
    // relies on; clear() comes first so no old items stay.
    auswahlWerte_ = std::move(eintraege);
    auswahl_->clear();
    auswahl_->addItems(texte);
    if (auswahl_->count() > 0)
        auswahl_->setCurrentIndex(0);
}

void AuswertungsSeite::KategorieGewaehlt() {
    BeginnWait();
    const auto eintraege = AuswertungsAuswahl(S(kategorie_->currentText()));
    auswahlSetzen(eintraege);
    EndWait();
}

void AuswertungsSeite::Zeigen() {
    BeginnWait();
    // %.4i pads the year to four digits; the spin box range already keeps it at four.
    Auswertung a = AuswertungLesen(S(kategorie_->currentText()), auswahl(), Format("%.4i", jahr_->value()));
    EndWait();
    // An empty year means AuswertungLesen rejected it; the list, the totals and gezeigt_ stay as
    // they were.
    if (a.Jahr.empty())
        return;
    gezeigt_ = std::move(a);
    AddAllAuswertungenInList(liste_, gezeigt_);
    const AuswertungsSummen s = Auswertungen_GesamtWert(gezeigt_);
    summen_.at("Anzahl")->setText(U(s.Anzahl));
    summen_.at("Netto")->setText(U(s.Netto));
    summen_.at("Brutto")->setText(U(s.Brutto));
    summen_.at("Gezahlt")->setText(U(s.Gezahlt));
    summen_.at("Offen")->setText(U(s.Offen));
}

void AuswertungsSeite::ListeDrucken() {
    if (!listeDrucken)
        return;
    // Zeigen refreshes gezeigt_ from the current choices first; while gezeigt_ has no year,
    // nothing is printed.
    Zeigen();
    if (!gezeigt_.Jahr.empty())
        listeDrucken(this, gezeigt_);
}

void AuswertungsSeite::NurGrafik() {
    Zeigen();
    if (gezeigt_.Jahr.empty())
        return;
    // The dialog lives on the stack for this call; when diagrammAusfuehren is set it gets the
    // dialog instead of the modal exec().
    DiagrammDialog d(gezeigt_, this);
    if (diagrammAusfuehren)
        diagrammAusfuehren(d);
    else
        d.exec();
}

} // namespace lumora
