/*
 * Provides the invoice choice dialog and the dunning page built on the record-window base. A new
 * letter is primed by MahnungNeu; an invoice is then picked from MahnbareRechnungen and taken with
 * RechnungUebernehmen, and MahnungFuerRechnung does the same from outside for one given invoice.
 * kBindungen copies seventeen text fields between MahnungForm and the widgets. form_ keeps the
 * loaded letter, so keys without a widget carry into a save. Choosing a level rewrites the
 * level-dependent values and the total, while editing the fee or the interest recomputes only the
 * total; laedt_ keeps filling by code from marking the letter changed.
 */
#include "receivables/ui/mahnungsseite.h"

#include "appointments/mitarbeiter.h"
#include "base/befehle.h"
#include "base/programm.h"
#include "base/textformen.h"
#include "base/ui/eingaben.h"
#include "base/ui/listenmodell.h"
#include "base/ui/oberflaeche.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace lumora {

// ---- Invoice choice -------------------------------------------------------------------------

RechnungsAuswahlDialog::RechnungsAuswahlDialog(std::vector<MahnbareRechnung> rechnungen, QWidget *parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("RechnungWaehlen"));
    setWindowTitle(QStringLiteral("Rechnung wählen"));
    // Six columns; ID_R has width 0 and stays hidden.
    liste_.Anlegen(6);
    liste_.KopfSetzen({"Nummer", "Datum", "Brutto", "Zahlung", "Rest", "ID_R"});
    liste_.BreitenSetzen({90, 80, 80, 80, 80, 0});
    // Rows keep the order of rechnungen, so a row index is also the index into that vector.
    for (const MahnbareRechnung &r : rechnungen)
        liste_.ZeileAnhaengen({r.Nummer, r.Datum, ListenBetrag(r.Brutto), ListenBetrag(r.Zahlung), ListenBetrag(r.Rest),
                               Format("%i", r.ID_R)});
    auto *layout = new QVBoxLayout(this);
    ansicht_ = new ListenAnsicht(liste_, this);
    layout->addWidget(ansicht_);
    auto *knoepfe = new QDialogButtonBox(this);
    // Only Uebernehmen is connected to this button, and the box's accepted signal is not
    // connected. A click with nothing chosen therefore leaves the dialog open.
    auto *nehmen = knoepfe->addButton(QStringLiteral("&Übernehmen"), QDialogButtonBox::AcceptRole);
    nehmen->setObjectName(QStringLiteral("Uebernehmen"));
    knoepfe->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole);
    connect(nehmen, &QPushButton::clicked, this, &RechnungsAuswahlDialog::Uebernehmen);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Follows the list selection; the preselected row stands until the user picks another.
    connect(ansicht_, &ListenAnsicht::AuswahlGeaendert, this, [this](int zeile) { gewaehlt_ = zeile; });
    layout->addWidget(knoepfe);
    // The first row is preselected when there is one. An empty list gives -1, so Übernehmen does
    // nothing.
    gewaehlt_ = liste_.Zeilen() > 0 ? 0 : -1;
    resize(520, 300);
}

int RechnungsAuswahlDialog::Gewaehlt() const { return gewaehlt_; }

void RechnungsAuswahlDialog::Uebernehmen() {
    if (gewaehlt_ >= 0)
        accept();
}

// ---- Page -----------------------------------------------------------------------------------

namespace {

// The two editable amounts whose edits recompute Gesamt.
const char *const kBetraege[] = {"Mahnkosten", "R_Zinsen"};

} // namespace

MahnungsSeite::MahnungsSeite(QWidget *parent) : DatensatzSeite(MahnungModul(), parent) {
    setObjectName(QStringLiteral("Mahnwesen F4"));
    MahnungsListeAnlegen(liste_);
    MahnungsListeAnlegen(alle_);
    auto *teiler = geruestAnlegen({CMD_NEU, CMD_SPEICHERN, CMD_ABBRECHEN, CMD_SUCHEN, CMD_LOESCHEN, CMD_ERSTER,
                                   CMD_VORHERIGER, CMD_NAECHSTER, CMD_LETZTER},
                                  QStringLiteral("Mahnungen des Kunden"));
    alleListeAnlegen(alle_, QStringLiteral("Alle Mahnungen"), QStringLiteral("AlleMahnungen"), AddAllAlleMahnungInList);

    rollbarerFormBereich(teiler, [this](QWidget *bereich) {
        auto *layout = new QVBoxLayout(bereich);
        auto feld = [this](const char *name, QWidget *w) {
            w->setObjectName(QString::fromUtf8(name));
            felder_[name] = w;
            return w;
        };
        // Read-only fields get no edit signal because they are filled only by code.
        auto zeile = [&](const char *name, QWidget *eltern, bool nurLesen = false) {
            auto *e = new QLineEdit(eltern);
            e->setReadOnly(nurLesen);
            if (!nurLesen)
                connect(e, &QLineEdit::textEdited, this, [this] { geaendert(); });
            return feld(name, e);
        };
        // activated fires only on a user choice. An editable combo also reports typing through its
        // line edit.
        auto liste = [&](const char *name, const std::vector<std::string> &eintraege, bool editierbar, QWidget *eltern) {
            auto *c = new QComboBox(eltern);
            c->setEditable(editierbar);
            for (const auto &e : eintraege)
                c->addItem(U(e));
            connect(c, &QComboBox::activated, this, [this] { geaendert(); });
            if (editierbar)
                connect(c->lineEdit(), &QLineEdit::textEdited, this, [this] { geaendert(); });
            return feld(name, c);
        };

        auto *kopf = new QGroupBox(QStringLiteral("Mahnung"), bereich);
        auto *kf = new QFormLayout(kopf);
        kf->addRow(QStringLiteral("Nummer"), zeile("Nummer", kopf));
        auto *datum = new DatumEingabe(QStringLiteral("Datum"), kopf);
        connect(datum, &QLineEdit::textEdited, this, [this] { geaendert(); });
        kf->addRow(QStringLiteral("Datum"), feld("Datum", datum));
        // The level list is not editable, and its index 0 to 3 is the level because MAHNSTUFEN is
        // "", "1", "2", "3". A user choice here fires both the geaendert from liste and
        // stufeGewaehlt.
        auto *stufe = static_cast<QComboBox *>(liste("Mahnstufe", MAHNSTUFEN, false, kopf));
        connect(stufe, &QComboBox::activated, this, [this](int i) { stufeGewaehlt(i); });
        kf->addRow(QStringLiteral("Mahnstufe"), stufe);
        kf->addRow(QStringLiteral("Mahnkosten"), zeile("Mahnkosten", kopf));
        auto *mitarbeiter = new AuswahlFeld({}, [] { return AddAllMitarbeiter(0); }, true, kopf);
        connect(mitarbeiter, &QComboBox::activated, this, [this] { geaendert(); });
        connect(mitarbeiter->lineEdit(), &QLineEdit::textEdited, this, [this] { geaendert(); });
        kf->addRow(QStringLiteral("Mitarbeiter"), feld("Mitarbeiter", mitarbeiter));
        kf->addRow(QStringLiteral("Betreff"), liste("Betreff", MAHN_BETREFFE, true, kopf));
        kf->addRow(QStringLiteral("Status"), liste("Status", MAHNUNG_STATUS, false, kopf));
        kf->addRow(QStringLiteral("Bemerkung"), zeile("Bemerkung", kopf));
        layout->addWidget(kopf);

        auto *rechnung = new QGroupBox(QStringLiteral("Rechnung"), bereich);
        auto *rg = new QGridLayout(rechnung);
        // The fields are laid out two per row: entry i goes to row i / 2, with its label in column
        // (i % 2) * 2 and the field beside it. R_Offen (i 4) sits in row 2, columns 0 and 1, and
        // Gesamt (i 6) is alone in row 3.
        const std::pair<const char *, const char *> rfelder[] = {
            {"R_Nummer", "RechnungsNr."}, {"R_Datum", "Datum"}, {"R_Betrag", "Betrag"}, {"R_Bezahlt", "Bezahlt"},
            {"R_Offen", "Offen"},         {"R_Zinsen", "Zinsen"}, {"Gesamt", "Gesamt"}};
        int i = 0;
        for (const auto &[name, titel] : rfelder) {
            // Every invoice field is read-only except R_Zinsen.
            auto *e = static_cast<QLineEdit *>(zeile(name, rechnung, std::string(name) != "R_Zinsen"));
            if (std::string(name) != "R_Nummer" && std::string(name) != "R_Datum")
                e->setAlignment(Qt::AlignRight);
            rg->addWidget(new QLabel(QString::fromUtf8(titel), rechnung), i / 2, (i % 2) * 2);
            rg->addWidget(e, i / 2, (i % 2) * 2 + 1);
            ++i;
        }
        // This connection is made after zeile's own, so an edit first marks the letter changed and
        // then recomputes Gesamt.
        for (const char *b : kBetraege)
            connect(static_cast<QLineEdit *>(felder_[b]), &QLineEdit::textEdited, this, [this] { betraegeGeaendert(); });
        layout->addWidget(rechnung);

        auto *brief = new QGroupBox(QStringLiteral("Mahnung"), bereich);
        auto *bl = new QVBoxLayout(brief);
        auto *anredeZeile = new QHBoxLayout;
        anredeZeile->addWidget(new QLabel(QStringLiteral("Anrede"), brief));
        anredeZeile->addWidget(zeile("Anrede", brief));
        bl->addLayout(anredeZeile);
        auto *text = new QPlainTextEdit(brief);
        text->setMinimumHeight(140);
        connect(text, &QPlainTextEdit::textChanged, this, [this] {
            if (!laedt_)
                geaendert();
        });
        bl->addWidget(feld("Text", text));
        layout->addWidget(brief);

        layout->addLayout(KnopfReihe(bereich,
                                     {{"&Öffnen", [this] { textOeffnen(); }},
                                      {"Mahnung DRUCKEN", [this] { druckeMit(drucken); }},
                                      {"DRUCKVORSCHAU", [this] { druckeMit(vorschau); }},
                                      {"Als PDF", [this] { druckeMit(pdf); }}},
                                     knoepfe_));
        layout->addStretch();
    });
    teiler->setSizes({560, 560});
    zustandAktualisieren();
}

QWidget *MahnungsSeite::Feld(const std::string &name) const {
    auto it = felder_.find(name);
    return it == felder_.end() ? nullptr : it->second;
}

QPushButton *MahnungsSeite::Knopf(const std::string &text) const {
    auto it = knoepfe_.find(text);
    return it == knoepfe_.end() ? nullptr : it->second;
}

int MahnungsSeite::kunde() const { return AtoI(MyProg.Kundennr); }

namespace {

struct Bindung {
    const char *name;
    std::string MahnungForm::*feld;
};

// Seventeen fields. ID_MA, ID_K and ID_R have no widget; FormLesen takes them from form_.
const Bindung kBindungen[] = {
    {"Nummer", &MahnungForm::Nummer},       {"Datum", &MahnungForm::Datum},         {"Mahnstufe", &MahnungForm::Mahnstufe},
    {"Mahnkosten", &MahnungForm::Mahnkosten}, {"Mitarbeiter", &MahnungForm::Mitarbeiter}, {"Betreff", &MahnungForm::Betreff},
    {"Status", &MahnungForm::Status},       {"Bemerkung", &MahnungForm::Bemerkung}, {"R_Nummer", &MahnungForm::R_Nummer},
    {"R_Datum", &MahnungForm::R_Datum},     {"R_Betrag", &MahnungForm::R_Betrag},   {"R_Bezahlt", &MahnungForm::R_Bezahlt},
    {"R_Offen", &MahnungForm::R_Offen},     {"R_Zinsen", &MahnungForm::R_Zinsen},   {"Gesamt", &MahnungForm::Gesamt},
    {"Anrede", &MahnungForm::Anrede},       {"Text", &MahnungForm::Text}};

} // namespace

MahnungForm MahnungsSeite::FormLesen() const {
    MahnungForm f = form_;
    for (const Bindung &b : kBindungen)
        f.*b.feld = EingabeWert(felder_.at(b.name));
    return f;
}

void MahnungsSeite::formZeigen(const MahnungForm &form) {
    // Restoring the previous flag keeps an outer loading step guarded.
    const bool vorher = laedt_;
    laedt_ = true;
    for (const Bindung &b : kBindungen)
        EingabeSetzen(felder_.at(b.name), form.*b.feld);
    laedt_ = vorher;
}

void MahnungsSeite::datensatzZeigen(int id_ma) {
    if (id_ma > 0) {
        // The letter is loaded by key for the shown address. With no key, the form and the status
        // are cleared.
        SetMahnungRecord(form_, kunde(), id_ma, 1);
    } else {
        form_ = MahnungForm{};
        MyProg.Mahnung = tagSTATUS{};
    }
    formZeigen(form_);
}

bool MahnungsSeite::formNeu() {
    // MahnungNeu refuses (rights, no address, nothing to dun) before any dialog opens, and form_
    // stays as it was.
    MahnungForm f;
    if (!MahnungNeu(f, kunde()))
        return false;
    const auto rechnungen = MahnbareRechnungen(kunde());
    int wahl = -1;
    // When the module registration has set this hook, it replaces the dialog.
    if (rechnungWaehlen) {
        wahl = rechnungWaehlen(this, rechnungen);
    } else {
        RechnungsAuswahlDialog d(rechnungen, this);
        if (d.exec() == QDialog::Accepted)
            wahl = d.Gewaehlt();
    }
    // A cancel, an empty list or an index out of range leaves the new letter without an invoice,
    // but it is still shown as new.
    if (wahl >= 0 && wahl < static_cast<int>(rechnungen.size()))
        RechnungUebernehmen(f, rechnungen[static_cast<std::size_t>(wahl)]);
    form_ = f;
    formZeigen(f);
    return true;
}

bool MahnungsSeite::MahnungFuerRechnung(int id_r) {
    LadenWennNoetig();
    // The page is loaded if needed and must be left first; otherwise nothing changes and false is
    // returned.
    if (!Verlassen())
        return false;
    MahnungForm f;
    if (!MahnungNeu(f, kunde()))
        return false;
    // The invoice is taken only if it is among the dunnable ones of the shown address. Otherwise
    // the new letter stays without an invoice.
    for (const MahnbareRechnung &r : MahnbareRechnungen(kunde()))
        if (r.ID_R == id_r)
            RechnungUebernehmen(f, r);
    form_ = f;
    formZeigen(f);
    // This path sets the button states and the focus on Nummer itself.
    zustandAktualisieren();
    Feld("Nummer")->setFocus();
    return true;
}

int MahnungsSeite::formSpeichern() {
    MahnungForm f = FormLesen();
    // When the user declines a number that is already taken, MahnungSpeichern puts a free number
    // into f.Nummer, returns 0 and leaves the letter new.
    const int id = MahnungSpeichern(f, kunde());
    if (id == 0 && MyProg.Mahnung.New) {
        // A taken number answered "Nein": the free number offered.
        laedt_ = true;
        EingabeSetzen(felder_.at("Nummer"), f.Nummer);
        laedt_ = false;
    }
    return id;
}

QWidget *MahnungsSeite::neuFokus() const { return felder_.at("Nummer"); }

void MahnungsSeite::zustandErgaenzen(const DatensatzBefehle &befehle) {
    // Printing needs a stored letter that is not new, and only while saving is not offered.
    const bool gezeigt = !form_.ID_MA.empty() && !MyProg.Mahnung.New;
    for (const char *k : {"Mahnung DRUCKEN", "DRUCKVORSCHAU", "Als PDF"})
        knoepfe_.at(k)->setEnabled(gezeigt && !befehle.Speichern);
}

void MahnungsSeite::stufeGewaehlt(int stufe) {
    // Level choices are ignored while the form is being filled.
    if (laedt_)
        return;
    // The current field values are the base, so the invoice's open amount and date feed the
    // interest. Choosing "2" gives the level-2 subject, fee, interest and text plus a new total;
    // choosing "" gives "Erinnerung" without fee and interest.
    MahnungForm f = FormLesen();
    SetMahneinstellugenDirekt(f, stufe);
    formZeigen(f);
    geaendert();
}

void MahnungsSeite::betraegeGeaendert() {
    // Runs on each keystroke in Mahnkosten or R_Zinsen; for example, open 100, interest 1.50 and
    // fee 5 give a Gesamt of 106.50. Only Gesamt is rewritten, so the field being typed in keeps
    // its cursor, and the edit itself has already called geaendert.
    MahnungForm f = FormLesen();
    MahnungGesamt(f);
    laedt_ = true;
    EingabeSetzen(felder_.at("Gesamt"), f.Gesamt);
    laedt_ = false;
}

void MahnungsSeite::textOeffnen() {
    const std::string datei =
        textDateiWaehlen ? textDateiWaehlen(this)
                         : S(QFileDialog::getOpenFileName(this, QStringLiteral("Text-Datei öffnen"), QString(),
                                                          QStringLiteral("Text (*.txt)")));
    if (datei.empty())
        return;
    const MahnungForm f = FormLesen();
    // The letter date goes along, so the file's placeholders are filled with the date shown in the
    // form, even before it is saved.
    EingabeSetzen(felder_.at("Text"), BriefTextLesen(datei, f.Datum));
    geaendert();
}

} // namespace lumora
