/*
 * Builds the customer window. The left side holds the address lists and a tree of groups, kinds
 * and initial letters. The right side holds a scrolling form built from the kFelder table, then
 * the contacts with their buttons, plus dialogs for a contact, the delivery address and the print
 * selection. Inputs live in eingaben_ by field name; FormLesen and formZeigen copy values between
 * them and a KundeForm through the member-pointer map in formFeld, so a field reaches the record
 * only if both know its name. While laedt_ is set, values are being loaded, and the Art, PLZ and
 * Ort handlers return at once.
 */
#include "customers/ui/kundenseite.h"

#include "customers/adresse.h"
#include "customers/plz.h"
#include "base/befehle.h"
#include "base/meldung.h"
#include "base/programm.h"
#include "base/textformen.h"
#include "base/ui/eingaben.h"
#include "base/ui/listenmodell.h"
#include "base/ui/oberflaeche.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace lumora {

namespace {

// One form input: name is the key in eingaben_ and formFeld and becomes the widget's object name,
// beschriftung is the row label, and art chooses the widget in formAufbauen: a combo box, a date
// input, a line edit, or a read-only line edit.
struct Feld {
    const char* name;
    const char* beschriftung;
    enum Art { Text, Auswahl, Datum, NurLesen } art;
};

// Every input in column order of the address table.
const Feld kFelder[] = {
    {"Art", "Kategorie", Feld::Auswahl},       {"Nummer", "Nummer", Feld::Text},
    {"Gruppe", "Gruppe", Feld::Auswahl},       {"Suchbegriff", "Suchbegriff", Feld::Text},
    {"E_Kontakt", "Erstkontakt", Feld::Datum}, {"Betreuer", "Betreuer", Feld::Auswahl},
    {"MwSt", "USt", Feld::Auswahl},            {"VK", "Preisstufe", Feld::Auswahl},
    {"Rabatt", "Rabatt %", Feld::Text},        {"Anrede", "Anrede", Feld::Auswahl},
    {"Firma", "Firma/Name", Feld::Text},       {"FirmaZusatz", "Zusatz/Vorname", Feld::Text},
    {"Strasse", "Straße", Feld::Text},         {"Land", "Land", Feld::Auswahl},
    {"PLZ", "PLZ", Feld::Auswahl},             {"Ort", "Ort", Feld::Auswahl},
    {"Telefon", "Telefon", Feld::Text},        {"Mobil", "Mobil", Feld::Text},
    {"Fax", "Fax", Feld::Text},                {"E_Mail", "E-Mail", Feld::Text},
    {"Internet", "Internet", Feld::Text},      {"K_Name", "Name", Feld::Text},
    {"K_Vorname", "Vorname", Feld::Text},      {"K_Tel", "Telefon", Feld::Text},
    {"K_Funktion", "Funktion", Feld::Text},    {"KontoNr", "Konto-Nr.", Feld::Text},
    {"BLZ", "BLZ", Feld::Text},                {"Bank", "Bank", Feld::Text},
    {"Umsatz", "Umsatz", Feld::NurLesen},      {"Briefanrede", "Briefanrede", Feld::Auswahl},
    {"UID_Nr", "UID-Nr.", Feld::Text},         {"L_Kontakt", "Letzter Kontakt", Feld::Datum},
    {"Feld1", "Geburtstag", Feld::Datum},
};

// The form's text members by input name.
std::string* formFeld(KundeForm& f, const std::string& n) {
    // Built once on the first call. Bemerkung is here but not in kFelder, because its widget is
    // made apart in formAufbauen; Gesperrt is in neither and is read and written directly in
    // FormLesen and formZeigen.
    static const std::map<std::string, std::string KundeForm::*> felder = {
        {"Art", &KundeForm::Art},           {"Nummer", &KundeForm::Nummer},     {"Gruppe", &KundeForm::Gruppe},
        {"Suchbegriff", &KundeForm::Suchbegriff}, {"E_Kontakt", &KundeForm::E_Kontakt}, {"Betreuer", &KundeForm::Betreuer},
        {"MwSt", &KundeForm::MwSt},         {"VK", &KundeForm::VK},             {"Rabatt", &KundeForm::Rabatt},
        {"Anrede", &KundeForm::Anrede},     {"Firma", &KundeForm::Firma},       {"FirmaZusatz", &KundeForm::FirmaZusatz},
        {"Strasse", &KundeForm::Strasse},   {"Land", &KundeForm::Land},         {"PLZ", &KundeForm::PLZ},
        {"Ort", &KundeForm::Ort},           {"Telefon", &KundeForm::Telefon},   {"Mobil", &KundeForm::Mobil},
        {"Fax", &KundeForm::Fax},           {"E_Mail", &KundeForm::E_Mail},     {"Internet", &KundeForm::Internet},
        {"K_Name", &KundeForm::K_Name},     {"K_Vorname", &KundeForm::K_Vorname}, {"K_Tel", &KundeForm::K_Tel},
        {"K_Funktion", &KundeForm::K_Funktion}, {"KontoNr", &KundeForm::KontoNr}, {"BLZ", &KundeForm::BLZ},
        {"Bank", &KundeForm::Bank},         {"Umsatz", &KundeForm::Umsatz},     {"Briefanrede", &KundeForm::Briefanrede},
        {"UID_Nr", &KundeForm::UID_Nr},     {"L_Kontakt", &KundeForm::L_Kontakt}, {"Feld1", &KundeForm::Feld1},
        {"Bemerkung", &KundeForm::Bemerkung}};
    // An unknown name yields nullptr, which FormLesen and formZeigen take as "no record field" and
    // skip.
    auto it = felder.find(n);
    return it == felder.end() ? nullptr : &(f.*(it->second));
}

// Empty entries are removed, so the Betreuer box and the contact dialog's employee box never offer
// a blank choice.
std::vector<std::string> mitarbeiterListe() {
    auto liste = BetreuerEintraege();
    liste.erase(std::remove_if(liste.begin(), liste.end(), [](const std::string& s) { return s.empty(); }), liste.end());
    return liste;
}

// Category, VAT and price level take only their list; the others also take typed text.
AuswahlFeld* auswahlFuer(const std::string& name, QWidget* parent) {
    // The third argument is false only for Art, MwSt and VK, which are limited to their fixed
    // list; the lambdas give further entries for the other named fields, and Betreuer uses
    // mitarbeiterListe both as its first list and as that function.
    if (name == "Art")
        return new AuswahlFeld(KUNDEN_ARTEN, {}, false, parent);
    if (name == "MwSt")
        return new AuswahlFeld(KUNDEN_MWST, {}, false, parent);
    if (name == "VK")
        return new AuswahlFeld(KUNDEN_VK, {}, false, parent);
    if (name == "Anrede")
        return new AuswahlFeld(KUNDEN_ANREDEN, [] { return AddAllKundenFelder("Anrede"); }, true, parent);
    if (name == "Briefanrede")
        return new AuswahlFeld(KUNDEN_BRIEFANREDEN, [] { return AddAllKundenFelder("BriefAnrede"); }, true, parent);
    if (name == "Gruppe")
        return new AuswahlFeld({}, [] { return AddAllKundenFelder("Gruppe"); }, true, parent);
    if (name == "Land")
        return new AuswahlFeld({}, [] { return AddAllKundenFelder("Land"); }, true, parent);
    if (name == "Betreuer")
        return new AuswahlFeld(mitarbeiterListe(), mitarbeiterListe, true, parent);
    // PLZ and Ort end here as editable boxes with no list; Ort's list is filled later by the
    // postal-code lookup through festSetzen.
    return new AuswahlFeld({}, {}, true, parent);
}

} // namespace

KundenSeite::KundenSeite(QWidget* parent) : DatensatzSeite(KundeModul(), parent) {
    setObjectName(QStringLiteral("Kundenverwaltung F2"));
    KundenListeAnlegen(liste_);
    KundenListeAnlegen(gruppiert_);
    KontaktListeAnlegen(kontakte_);
    // Set only if still empty; tests may replace it after construction to record the address
    // instead of opening a browser.
    if (!webseiteOeffnen)
        webseiteOeffnen = [](const std::string& url) { QDesktopServices::openUrl(QUrl(U(url))); };

    // Left: all addresses, and the tree with the filtered list.
    auto* teiler = geruestAnlegen({CMD_NEU, CMD_SPEICHERN, CMD_ABBRECHEN, CMD_SUCHEN, CMD_LOESCHEN, CMD_ERSTER,
                                   CMD_VORHERIGER, CMD_NAECHSTER, CMD_LETZTER, CMD_VORSCHAU, CMD_DRUCKEN},
                                  QStringLiteral("Alle Adressen"));
    // Second tab: the tree above the filtered list in a vertical splitter; picking a tree entry
    // refills gruppiert_ through baumGewaehlt.
    auto* gruppen = new QSplitter(Qt::Vertical, listenTabs_);
    baum_ = new QTreeWidget(gruppen);
    baum_->setHeaderHidden(true);
    gruppiertAnsicht_ = new ListenAnsicht(gruppiert_, gruppen);
    gruppen->addWidget(baum_);
    gruppen->addWidget(gruppiertAnsicht_);
    listenTabs_->addTab(gruppen, QStringLiteral("Gruppen/Art"));
    zweiteListeAnbinden(gruppiertAnsicht_);
    connect(baum_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* e) { baumGewaehlt(e); });

    // Right: the form, then the contacts.
    auto* rechts = new QWidget(teiler);
    auto* rechtsLayout = new QVBoxLayout(rechts);
    rechtsLayout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(rechts);
    scroll->setWidgetResizable(true);
    formBereich_ = new QWidget(scroll);
    formAufbauen(formBereich_);
    scroll->setWidget(formBereich_);
    // The form gets four parts of the right side's height for each part the contacts box gets.
    rechtsLayout->addWidget(scroll, 4);

    auto* kontaktBox = new QGroupBox(QStringLiteral("Kontakte"), rechts);
    auto* kontaktLayout = new QVBoxLayout(kontaktBox);
    kontaktAnsicht_ = new ListenAnsicht(kontakte_, kontaktBox);
    kontaktLayout->addWidget(kontaktAnsicht_);
    auto* kontaktKnoepfe = new QHBoxLayout;
    kontaktNeu_ = new QPushButton(QStringLiteral("&Neu"), kontaktBox);
    kontaktAendern_ = new QPushButton(QStringLiteral("&Ändern"), kontaktBox);
    kontaktLoeschen_ = new QPushButton(QStringLiteral("&Löschen"), kontaktBox);
    for (auto* k : {kontaktNeu_, kontaktAendern_, kontaktLoeschen_})
        kontaktKnoepfe->addWidget(k);
    kontaktKnoepfe->addStretch();
    kontaktLayout->addLayout(kontaktKnoepfe);
    rechtsLayout->addWidget(kontaktBox, 1);
    teiler->addWidget(rechts);
    // The left list side and the right form side share the width 4 to 5.
    teiler->setStretchFactor(0, 4);
    teiler->setStretchFactor(1, 5);
    connect(kontaktNeu_, &QPushButton::clicked, this, [this] { kontaktBearbeiten(true); });
    connect(kontaktAendern_, &QPushButton::clicked, this, [this] { kontaktBearbeiten(false); });
    connect(kontaktLoeschen_, &QPushButton::clicked, this, [this] { kontaktLoeschen(); });

    zustandAktualisieren();
}

// Three steps in order: create every input and register it in eingaben_, place the inputs into
// titled groups by name, then add the buttons. A name in a group list must match a kFelder name,
// Bemerkung or Gesperrt, since the groups fetch their widgets from eingaben_.
void KundenSeite::formAufbauen(QWidget* bereich) {
    for (const auto& f : kFelder) {
        QWidget* w = nullptr;
        if (f.art == Feld::Auswahl) {
            auto* c = auswahlFuer(f.name, bereich);
            // Unlike textEdited on the line edits, this signal also fires when formZeigen sets a
            // box's text.
            connect(c, &QComboBox::currentTextChanged, this, [this] { geaendert(); });
            if (std::string(f.name) == "Art")
                connect(c, &QComboBox::activated, this, [this] {
                    if (laedt_)
                        return;
                    KundeForm form = FormLesen();
                    KundeArtGewechselt(form);
                    laedt_ = true;
                    EingabeSetzen(eingaben_["Nummer"], form.Nummer);
                    laedt_ = false;
                });
            w = c;
        } else {
            // DatumEingabe is used as a QLineEdit (read-only flag, textEdited), and textEdited
            // fires only on typing, not on setText during loading.
            auto *e = f.art == Feld::Datum ? new DatumEingabe(QString::fromUtf8(f.beschriftung), bereich)
                                           : new QLineEdit(bereich);
            if (f.art == Feld::NurLesen)
                e->setReadOnly(true);
            connect(e, &QLineEdit::textEdited, this, [this] { geaendert(); });
            w = e;
        }
        w->setObjectName(QString::fromUtf8(f.name));
        eingaben_[f.name] = w;
    }
    // Must follow the loop, because the lookup takes the PLZ and Ort widgets from eingaben_.
    plzNachschlagenAnbinden();
    gesperrt_ = new QCheckBox(QStringLiteral("Gesperrt"), bereich);
    gesperrt_->setObjectName(QStringLiteral("Gesperrt"));
    connect(gesperrt_, &QCheckBox::toggled, this, [this] { geaendert(); });
    bemerkung_ = new QPlainTextEdit(bereich);
    bemerkung_->setObjectName(QStringLiteral("Bemerkung"));
    // Tab moves to the next input instead of inserting a tab character into the remark.
    bemerkung_->setTabChangesFocus(true);
    bemerkung_->setMaximumHeight(70);
    connect(bemerkung_, &QPlainTextEdit::textChanged, this, [this] { geaendert(); });
    eingaben_["Bemerkung"] = bemerkung_;

    auto gruppe = [&](const QString& titel, std::initializer_list<const char*> namen) {
        auto* box = new QGroupBox(titel, bereich);
        auto* form = new QFormLayout(box);
        form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
        for (const char* n : namen) {
            // The check box carries its own text, so its row gets an empty label.
            if (std::string(n) == "Gesperrt") {
                form->addRow(QString(), gesperrt_);
                continue;
            }
            // The label comes from kFelder; Bemerkung has no entry there, so it is given
            // explicitly.
            QString beschriftung;
            for (const auto& f : kFelder)
                if (std::string(f.name) == n)
                    beschriftung = QString::fromUtf8(f.beschriftung);
            if (std::string(n) == "Bemerkung")
                beschriftung = QStringLiteral("Bemerkung");
            form->addRow(beschriftung, eingaben_[n]);
        }
        return box;
    };
    // Two columns: groups in rows 0 to 2, the remark across both columns in row 3, buttons in row
    // 4, and an empty row 5 that takes any spare height so the groups stay at the top.
    auto* raster = new QGridLayout(bereich);
    raster->addWidget(gruppe(QStringLiteral("Adresse"),
                             {"Art", "Nummer", "Anrede", "Firma", "FirmaZusatz", "Strasse", "Land", "PLZ", "Ort"}),
                      0, 0);
    raster->addWidget(gruppe(QStringLiteral("Allgemein"), {"Gruppe", "Suchbegriff", "Betreuer", "E_Kontakt", "L_Kontakt",
                                                          "Feld1", "Briefanrede"}),
                      0, 1);
    raster->addWidget(gruppe(QStringLiteral("Kommunikation"), {"Telefon", "Mobil", "Fax", "E_Mail", "Internet"}), 1, 0);
    raster->addWidget(gruppe(QStringLiteral("Konditionen"), {"MwSt", "VK", "Rabatt", "Umsatz", "UID_Nr", "Gesperrt"}), 1, 1);
    raster->addWidget(gruppe(QStringLiteral("Ansprechpartner"), {"K_Name", "K_Vorname", "K_Tel", "K_Funktion"}), 2, 0);
    raster->addWidget(gruppe(QStringLiteral("Bank"), {"KontoNr", "BLZ", "Bank"}), 2, 1);
    raster->addWidget(gruppe(QStringLiteral("Bemerkung"), {"Bemerkung"}), 3, 0, 1, 2);

    auto* knoepfe = new QHBoxLayout;
    lieferadresse_ = new QPushButton(QStringLiteral("Lieferadresse"), bereich);
    karte_ = new QPushButton(QStringLiteral("Karte"), bereich);
    route_ = new QPushButton(QStringLiteral("Route"), bereich);
    ersetzen_ = new QPushButton(QStringLiteral("Suchen und Ersetzen"), bereich);
    ersetzen_->setToolTip(QString::fromUtf8(HilfeText(238)));
    for (auto* k : {lieferadresse_, karte_, route_, ersetzen_}) {
        // The object name is the button text without spaces, e.g. "Suchen und Ersetzen" becomes
        // "SuchenundErsetzen".
        k->setObjectName(k->text().remove(QLatin1Char(' ')));
        knoepfe->addWidget(k);
    }
    knoepfe->addStretch();
    raster->addLayout(knoepfe, 4, 0, 1, 2);
    raster->setRowStretch(5, 1);
    connect(lieferadresse_, &QPushButton::clicked, this, [this] { lieferadresse(); });
    // Map and route are built from the form as it stands, including unsaved edits.
    connect(karte_, &QPushButton::clicked, this, [this] { webseiteOeffnen(KartenUrl(FormLesen())); });
    connect(route_, &QPushButton::clicked, this, [this] { webseiteOeffnen(RoutenUrl(FormLesen())); });
    // After a replacement the whole list is read again and the record of MyProg.Kundennr is shown
    // afresh, because stored addresses may have changed.
    connect(ersetzen_, &QPushButton::clicked, this, [this] {
        if (suchenErsetzen) {
            suchenErsetzen(this);
            AddAllKundenInList(liste_);
            KundeZeigen(AtoI(MyProg.Kundennr));
        }
    });
}

void KundenSeite::plzNachschlagenAnbinden() {
    // lineEdit() exists because the PLZ box is created editable by the fallback in auswahlFuer.
    auto* plz = qobject_cast<QComboBox*>(eingaben_["PLZ"]);
    auto* ort = dynamic_cast<AuswahlFeld*>(eingaben_["Ort"]);
    // The town, telephone and fax the lookup found, shown as the user's input of the record.
    auto zeigen = [this, ort](const KundeForm& form, const std::vector<std::string>* orte) {
        // The new town list is set with Ort's signals blocked, so filling it does not fire the
        // town handler below.
        if (orte) {
            const QSignalBlocker sperre(ort);
            ort->festSetzen(*orte);
        }
        ort->wertSetzen(form.Ort);
        EingabeSetzen(eingaben_["Telefon"], form.Telefon);
        EingabeSetzen(eingaben_["Fax"], form.Fax);
        geaendert();
    };
    // Leaving the postal code of a new or changed address looks up its towns.
    connect(plz->lineEdit(), &QLineEdit::editingFinished, this, [this, zeigen] {
        if (laedt_)
            return;
        KundeForm form = FormLesen();
        std::vector<std::string> orte;
        // Only a positive result from the lookup changes the inputs; otherwise the typed values
        // stay as they are.
        if (PLZVerlassen(form, orte) > 0)
            zeigen(form, &orte);
    });
    // A town chosen from the list brings its area code.
    connect(ort, &QComboBox::activated, this, [this, zeigen] {
        if (laedt_)
            return;
        KundeForm form = FormLesen();
        if (OrtGewaehlt(form) > 0)
            zeigen(form, nullptr);
    });
}

// Gesperrt is not kept in eingaben_ and is answered apart; find rather than operator[] keeps this
// const and adds no null entry for an unknown name.
QWidget* KundenSeite::Eingabe(const char* feld) const {
    if (std::string(feld) == "Gesperrt")
        return gesperrt_;
    auto it = eingaben_.find(feld);
    return it == eingaben_.end() ? nullptr : it->second;
}

// Each input whose name formFeld knows fills its text member; the check box becomes 1 or 0.
KundeForm KundenSeite::FormLesen() const {
    KundeForm form;
    for (const auto& [name, w] : eingaben_)
        if (std::string* ziel = formFeld(form, name))
            *ziel = EingabeWert(w);
    form.Gesperrt = gesperrt_->isChecked() ? 1 : 0;
    return form;
}

// laedt_ stays set for the whole fill, so the Art, PLZ and Ort handlers ignore the changes.
void KundenSeite::formZeigen(const KundeForm& form) {
    laedt_ = true;
    // The towns a postal code offered belong to the address it was typed for.
    if (auto* ort = dynamic_cast<AuswahlFeld*>(eingaben_["Ort"]))
        ort->festSetzen({});
    // formFeld needs a non-const form to return member pointers, hence the copy.
    KundeForm kopie = form;
    for (const auto& [name, w] : eingaben_)
        if (std::string* wert = formFeld(kopie, name))
            EingabeSetzen(w, *wert);
    gesperrt_->setChecked(form.Gesperrt != 0);
    laedt_ = false;
}

void KundenSeite::StatusZeigen() { KundeStatus(FormLesen()); }

// Signals are blocked so clearing and rebuilding the tree does not fire currentItemChanged into
// baumGewaehlt.
void KundenSeite::baumFuellen() {
    const QSignalBlocker sperre(baum_);
    baum_->clear();
    // Only children carry the kind ("Gruppe", "Art" or "Buchstabe") in UserRole; roots have none.
    auto wurzel = [&](const QString& titel, const std::vector<std::string>& kinder, const char* art) {
        auto* w = new QTreeWidgetItem(baum_, QStringList{titel});
        for (const auto& k : kinder) {
            auto* kind = new QTreeWidgetItem(w, QStringList{U(k)});
            kind->setData(0, Qt::UserRole, QString::fromUtf8(art));
        }
        w->setExpanded(true);
    };
    wurzel(QStringLiteral("GRUPPEN"), AddAllKundenGruppen(), "Gruppe");
    wurzel(QStringLiteral("ART"), KundenArtenImBaum(), "Art");
    std::vector<std::string> buchstaben;
    // Letters A to Z give the 26 children of BUCHSTABEN.
    for (char c = 'A'; c <= 'Z'; ++c)
        buchstaben.emplace_back(1, c);
    wurzel(QStringLiteral("BUCHSTABEN"), buchstaben, "Buchstabe");
}

void KundenSeite::baumGewaehlt(QTreeWidgetItem* eintrag) {
    // A root or no item changes nothing; a child passes its kind and text, e.g. ("Buchstabe",
    // "M").
    if (!eintrag || !eintrag->parent())
        return;
    AddAllKundenInListforTreeView(gruppiert_, S(eintrag->data(0, Qt::UserRole).toString()), S(eintrag->text(0)));
}

std::string KundenSeite::schluessel() const { return MyProg.Kundennr; }

void KundenSeite::datensatzZeigen(int id_k) {
    KundeForm form;
    // Contacts are read afterwards for MyProg.Kundennr, not for id_k.
    SetKundeRecord(form, id_k, 1);
    formZeigen(form);
    kontakteLaden();
}

void KundenSeite::kontakteLaden() { AddAllKundenkontaktInList(kontakte_, AtoI(MyProg.Kundennr)); }

void KundenSeite::zustandErgaenzen(const DatensatzBefehle& b) {
    // The contacts belong to a shown, unchanged address: the same state as its delete.
    for (auto* k : {kontaktNeu_, kontaktAendern_, kontaktLoeschen_, lieferadresse_, karte_, route_})
        k->setEnabled(b.Loeschen);
    // Replace is offered only when searching is allowed and a handler was registered.
    ersetzen_->setEnabled(b.Suchen && static_cast<bool>(suchenErsetzen));
    kontaktAnsicht_->setEnabled(b.Loeschen);
}

bool KundenSeite::formNeu() {
    KundeForm form;
    // A refused new address leaves form and contacts untouched and reports false.
    if (!KundeNeu(form))
        return false;
    kontakte_.Leeren();
    formZeigen(form);
    return true;
}

int KundenSeite::formSpeichern() {
    KundeForm form = FormLesen();
    const int id = KundeSpeichern(form);
    // On failure (id 0 or less) the form is shown again as it stands after the save attempt.
    if (id <= 0)
        formZeigen(form);
    return id;
}

void KundenSeite::listeNachSpeichern(int id_k, bool warNeu) {
    AddEinenKundenInList(liste_, &gruppiert_, id_k);
    // The tree is rebuilt only after a new address; a changed one only updates its rows in both
    // lists.
    if (warNeu)
        baumFuellen();
}

int KundenSeite::kontaktAuswahl() const {
    const int zeile = kontakte_.Auswahl();
    // The contact key is column 1 of the selected row; with no selection the result is 0.
    return zeile >= 0 ? AtoI(kontakte_.Zelle(zeile, 1)) : 0;
}

void KundenSeite::kontaktBearbeiten(bool neu) {
    // A new contact uses key 0; an existing one must pass KontaktAendernPruefen before its record
    // is loaded over the defaults of KontaktNeu.
    const int id_kk = neu ? 0 : kontaktAuswahl();
    if (!neu && !KontaktAendernPruefen(id_kk))
        return;
    KontaktForm form = KontaktNeu();
    if (!neu)
        SetKundenkontaktRecord(form, id_kk);

    QDialog dlg(this);
    dlg.setWindowTitle(QStringLiteral("Kontakt"));
    auto* layout = new QFormLayout(&dlg);
    auto *datum = new DatumEingabe(QStringLiteral("Datum"), &dlg);
    datum->setObjectName(QStringLiteral("Datum"));
    datum->setText(U(form.Datum));
    auto* text = new QPlainTextEdit(U(form.Bemerkung), &dlg);
    auto* mitarbeiter = new AuswahlFeld(mitarbeiterListe(), {}, true, &dlg);
    mitarbeiter->wertSetzen(form.Mitarbeiter);
    layout->addRow(QStringLiteral("Datum"), datum);
    layout->addRow(QStringLiteral("Bemerkung"), text);
    layout->addRow(QStringLiteral("Mitarbeiter"), mitarbeiter);
    auto* knoepfe = new QDialogButtonBox(&dlg);
    knoepfe->addButton(QStringLiteral("&Speichern"), QDialogButtonBox::AcceptRole);
    knoepfe->addButton(QStringLiteral("Ab&brechen"), QDialogButtonBox::RejectRole);
    layout->addRow(knoepfe);
    // A refused date keeps the dialog open with what was typed.
    connect(knoepfe, &QDialogButtonBox::accepted, &dlg, [&] {
        // The braces fill Datum, Bemerkung and Mitarbeiter in that order from the three inputs.
        form = {S(datum->text()), S(text->toPlainText()), S(mitarbeiter->currentText())};
        if (KontaktPruefen(form)) {
            dlg.accept();
        } else {
            datum->setFocus();
            datum->selectAll();
        }
    });
    connect(knoepfe, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    if (dlg.exec() != QDialog::Accepted)
        return;
    // A result of 0 means the contact was stored; the contacts and the address are read again and
    // shown.
    if (GetKundenkontaktRecord(form, AtoI(MyProg.Kundennr), id_kk) == 0) {
        kontakteLaden();
        KundeForm f;
        laedt_ = true;
        SetKundeRecord(f, AtoI(MyProg.Kundennr), 1);
        laedt_ = false;
        formZeigen(f);
    }
}

void KundenSeite::kontaktLoeschen() {
    const int id_kk = kontaktAuswahl();
    if (!KontaktAendernPruefen(id_kk))
        return;
    // The list is reloaded only when the delete succeeded.
    if (DeleteKundenkontakteRecord(id_kk))
        kontakteLaden();
}

void KundenSeite::lieferadresse() {
    const int id_k = AtoI(MyProg.Kundennr);
    QDialog dlg(this);
    dlg.setWindowTitle(QStringLiteral("Lieferadresse eingeben"));
    auto* layout = new QVBoxLayout(&dlg);
    // The text is read with SetLieferadresse and, on confirm only, stored with GetLieferadresse;
    // cancelling leaves the stored address unchanged.
    auto* text = new QPlainTextEdit(U(SetLieferadresse(id_k)), &dlg);
    text->setObjectName(QStringLiteral("Lieferadresse"));
    layout->addWidget(text);
    auto* knoepfe = new QDialogButtonBox(&dlg);
    knoepfe->addButton(QStringLiteral("&Speichern"), QDialogButtonBox::AcceptRole);
    knoepfe->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole);
    layout->addWidget(knoepfe);
    connect(knoepfe, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    if (dlg.exec() == QDialog::Accepted)
        GetLieferadresse(S(text->toPlainText()), id_k);
}

KundenListeDruckDialog::KundenListeDruckDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Adressenliste drucken"));
    art_ = new QComboBox(this);
    art_->setObjectName(QStringLiteral("Art"));
    // "Alle" is index 0 of both boxes, ahead of the kinds and the non-empty stored groups.
    art_->addItem(QStringLiteral("Alle"));
    for (const auto& a : KUNDEN_ARTEN)
        art_->addItem(U(a));
    gruppe_ = new QComboBox(this);
    gruppe_->setObjectName(QStringLiteral("Gruppe"));
    gruppe_->addItem(QStringLiteral("Alle"));
    for (const auto& g : AddAllKundenGruppen())
        if (!g.empty())
            gruppe_->addItem(U(g));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Art:"), art_);
    form->addRow(QStringLiteral("&Gruppe:"), gruppe_);
    DruckDialogAufbauen(this, form, MyProg.KundePreview);
}

void KundenListeDruckDialog::accept() {
    // The shown texts are stored as they are, so choosing "Alle" stores the word "Alle".
    MyProg.drkArt = S(art_->currentText());
    MyProg.drkGruppe = S(gruppe_->currentText());
    QDialog::accept();
}

} // namespace lumora
