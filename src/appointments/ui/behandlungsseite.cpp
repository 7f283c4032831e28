#include "appointments/ui/behandlungsseite.h"

#include "base/befehle.h"
#include "base/programm.h"
#include "base/textformen.h"
#include "base/ui/eingaben.h"
#include "base/ui/listenmodell.h"
#include "base/ui/oberflaeche.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace lumora {

namespace {

struct Feld {
    const char *name;
    const char *beschriftung;
    std::string BehandlungForm::*feld;
};

const Feld kFelder[] = {
    {"Kuerzel", "Kürzel", &BehandlungForm::Kuerzel},
    {"Dauer", "Dauer (Minuten)", &BehandlungForm::Dauer},
    {"Bezeichnung", "Bezeichnung", &BehandlungForm::Bezeichnung},
};

} // namespace

BehandlungsSeite::BehandlungsSeite(QWidget *parent) : ModulSeite(parent) {
    setObjectName(QStringLiteral("Behandlungsverwaltung"));
    BehandlungListeAnlegen(liste_);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    aktionen_ = DatensatzLeiste(this, layout,
                                {CMD_NEU, CMD_SPEICHERN, CMD_ABBRECHEN, CMD_SUCHEN, CMD_LOESCHEN, CMD_ERSTER,
                                 CMD_VORHERIGER, CMD_NAECHSTER, CMD_LETZTER});

    auto *teiler = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(teiler, 1);

    listenTabs_ = new QTabWidget(teiler);
    ansicht_ = new ListenAnsicht(liste_, listenTabs_);
    ansicht_->ListeninfoSetzen(&MyProg.IBehandlung);
    listenTabs_->addTab(ansicht_, QStringLiteral("Alle Behandlunge im System"));
    teiler->addWidget(listenTabs_);
    connect(ansicht_, &ListenAnsicht::AuswahlGeaendert, this, [this](int z) { zeileGewaehlt(z); });

    formBereich_ = new QWidget(teiler);
    auto *rechts = new QVBoxLayout(formBereich_);
    rechts->setContentsMargins(0, 0, 0, 0);
    auto *box = new QGroupBox(QStringLiteral("Behandlung"), formBereich_);
    auto *form = new QFormLayout(box);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    for (const auto &f : kFelder) {
        auto *e = new QLineEdit(box);
        e->setObjectName(QString::fromUtf8(f.name));
        connect(e, &QLineEdit::textEdited, this, [this] { geaendert(); });
        eingaben_[f.name] = e;
        form->addRow(QString::fromUtf8(f.beschriftung), e);
    }
    eingaben_["Dauer"]->setMaximumWidth(90);
    eingaben_["Dauer"]->setAlignment(Qt::AlignRight);
    rechts->addWidget(box);
    rechts->addStretch();
    teiler->addWidget(formBereich_);
    teiler->setStretchFactor(0, 3);
    teiler->setStretchFactor(1, 2);
    teiler->setSizes({600, 420});

    zustandAktualisieren();
}

QLineEdit *BehandlungsSeite::Eingabe(const std::string &feld) const {
    auto it = eingaben_.find(feld);
    return it == eingaben_.end() ? nullptr : it->second;
}

BehandlungForm BehandlungsSeite::FormLesen() const {
    BehandlungForm f;
    if (!MyProg.Behandlung.New)
        f.ID_B = geladen_.ID_B;
    for (const auto &feld : kFelder)
        f.*feld.feld = S(eingaben_.at(feld.name)->text());
    return f;
}

void BehandlungsSeite::formZeigen(const BehandlungForm &form) {
    laedt_ = true;
    for (const auto &feld : kFelder)
        eingaben_.at(feld.name)->setText(U(form.*feld.feld));
    laedt_ = false;
}

void BehandlungsSeite::Laden() {
    laedt_ = true;
    AddAllAlleBehandlungInList(liste_);
    laedt_ = false;
    if (liste_.Zeilen() > 0) {
        auswaehlen(0);
    } else {
        MyProg.IBehandlung.Cursor = 0;
        SetBehandlungRecord(geladen_, 0, 1);
        formZeigen(geladen_);
        zustandAktualisieren();
    }
}

void BehandlungsSeite::Gezeigt() {
    zustandAktualisieren();
}

void BehandlungsSeite::zeileGewaehlt(int zeile) {
    if (laedt_ || zeile < 0 || MyProg.Behandlung.New || MyProg.Behandlung.Changed)
        return;
    MyProg.IBehandlung.Cursor = zeile + 1;
    SetBehandlungRecord(geladen_, AtoI(liste_.Zelle(zeile, 1)), 1);
    formZeigen(geladen_);
    zustandAktualisieren();
}

void BehandlungsSeite::auswaehlen(int zeile) {
    laedt_ = true;
    liste_.AuswahlSetzen(zeile);
    laedt_ = false;
    zeileGewaehlt(zeile);
}

void BehandlungsSeite::BehandlungZeigen(int id_b) {
    const int zeile = liste_.ZeileZuSchluessel(Format("%i", id_b));
    if (zeile >= 0)
        auswaehlen(zeile);
}

void BehandlungsSeite::geaendert() {
    if (laedt_)
        return;
    BehandlungGeaendert();
    zustandAktualisieren();
}

void BehandlungsSeite::zustandAktualisieren() {
    const bool gezeigt = !geladen_.ID_B.empty();
    const BehandlungBefehle b = BehandlungBefehlsZustand(gezeigt);
    const std::pair<int, bool> zustand[] = {{CMD_NEU, b.Neu},
                                            {CMD_SPEICHERN, b.Speichern},
                                            {CMD_ABBRECHEN, b.Abbrechen},
                                            {CMD_SUCHEN, b.Suchen && static_cast<bool>(suche)},
                                            {CMD_LOESCHEN, b.Loeschen},
                                            {CMD_ERSTER, b.Erster},
                                            {CMD_VORHERIGER, b.Vorheriger},
                                            {CMD_NAECHSTER, b.Naechster},
                                            {CMD_LETZTER, b.Letzter}};
    for (const auto &[id, an] : zustand)
        aktionen_[id]->setEnabled(an);
    listenTabs_->setEnabled(b.Liste);
    formBereich_->setEnabled(MyProg.Behandlung.New || gezeigt);
}

bool BehandlungsSeite::Befehl(int id) {
    switch (id) {
    case CMD_NEU:
        neu();
        return true;
    case CMD_SPEICHERN:
        speichern();
        return true;
    case CMD_ABBRECHEN:
        abbrechen();
        return true;
    case CMD_SUCHEN:
        suchen();
        return true;
    case CMD_LOESCHEN:
        loeschen();
        return true;
    case CMD_ERSTER:
    case CMD_VORHERIGER:
    case CMD_NAECHSTER:
    case CMD_LETZTER:
        navigieren(id);
        return true;
    default:
        return false;
    }
}

void BehandlungsSeite::neu() {
    if (!BehandlungBefehlsZustand(!geladen_.ID_B.empty()).Neu)
        return;
    BehandlungForm form;
    if (!BehandlungNeu(form))
        return;
    formZeigen(form);
    zustandAktualisieren();
    eingaben_["Bezeichnung"]->setFocus();
}

void BehandlungsSeite::speichern() {
    if (!BehandlungBefehlsZustand(!geladen_.ID_B.empty()).Speichern)
        return;
    BehandlungForm form = FormLesen();
    const int id = BehandlungSpeichern(form);
    if (id <= 0)
        return;
    laedt_ = true;
    AddAllAlleBehandlungInList(liste_);
    liste_.SchluesselAuswaehlen(id, &MyProg.IBehandlung);
    laedt_ = false;
    SetBehandlungRecord(geladen_, id, 1);
    formZeigen(geladen_);
    zustandAktualisieren();
}

void BehandlungsSeite::abbrechen() {
    BehandlungAbbrechen();
    const int zeile = liste_.Auswahl();
    if (zeile >= 0)
        zeileGewaehlt(zeile);
    else
        Laden();
    zustandAktualisieren();
}

void BehandlungsSeite::loeschen() {
    if (!BehandlungBefehlsZustand(!geladen_.ID_B.empty()).Loeschen ||
        !BehandlungLoeschen(AtoI(geladen_.ID_B)))
        return;
    laedt_ = true;
    AddAllAlleBehandlungInList(liste_);
    laedt_ = false;
    const int zeile = MyProg.IBehandlung.Cursor - 1;
    if (zeile >= 0 && zeile < liste_.Zeilen())
        auswaehlen(zeile);
    else
        Laden();
}

void BehandlungsSeite::navigieren(int befehl) {
    const int zeile = BehandlungNavigation(befehl);
    if (zeile >= 0 && zeile < liste_.Zeilen())
        auswaehlen(zeile);
}

void BehandlungsSeite::suchen() {
    if (!BehandlungBefehlsZustand(!geladen_.ID_B.empty()).Suchen || !suche)
        return;
    const int id = suche(this);
    if (id > 0)
        BehandlungZeigen(id);
}

} // namespace lumora
