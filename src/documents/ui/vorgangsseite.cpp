/*
 * Builds and drives the customer area's document page. The constructor lays out the address's
 * document list, a tree-filtered list of all documents, and a form of header, payment, totals,
 * footer text and command buttons, registering each input in felder_ and each button in knoepfe_
 * by name. datensatzZeigen loads the chosen document into v_ and fills the form, holding laedt_ so
 * that bezahltUmschalten does not recompute the payment while filling. New, edit and continue run
 * a modal VorgangsEditorDialog that saves on its own; neuLaden then refills the list and selects
 * the saved key. formSpeichern writes back only the editable inputs, onto a copy of v_.
 */
#include "documents/ui/vorgangsseite.h"

#include "base/datum.h"
#include "base/meldung.h"
#include "base/programm.h"
#include "base/textformen.h"
#include "base/ui/eingaben.h"
#include "base/ui/listenmodell.h"
#include "base/ui/oberflaeche.h"
#include "documents/vorgangsarten.h"
#include "documents/vorgangseditor.h"

#include <QCheckBox>
#include <QComboBox>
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
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lumora {

VorgangsSeite::VorgangsSeite(QWidget* parent) : DatensatzSeite(VorgangModul(), parent) {
    setObjectName(QStringLiteral("Vorgangsverwaltung F3"));
    adresseFolgen();
    VorgangsListeAnlegen(liste_);
    // The splitter returned here receives the scrollable form below, and its sizes are set only
    // once that form is built.
    auto* teiler = geruestAnlegen({CMD_NEU, CMD_SPEICHERN, CMD_ABBRECHEN, CMD_LOESCHEN, CMD_ERSTER, CMD_VORHERIGER,
                                   CMD_NAECHSTER, CMD_LETZTER},
                                  QStringLiteral("Vorgänge des Kunden"));

    // The tree over all documents with the list of the chosen entry.
    auto* alle = new QSplitter(Qt::Horizontal, listenTabs_);
    baum_ = new QTreeWidget(alle);
    baum_->setObjectName(QStringLiteral("Vorgangsbaum"));
    baum_->setHeaderHidden(true);
    // The tree has two levels: one top item per group with its entries as children. Only a child
    // click filters, because baumGewaehlt ignores items without a parent.
    for (const auto& gruppe : VorgangsBaum()) {
        auto* g = new QTreeWidgetItem(baum_, {U(gruppe.name)});
        for (const auto& eintrag : gruppe.eintraege)
            new QTreeWidgetItem(g, {U(eintrag)});
    }
    VorgangsListeAnlegen(baumListe_);
    auto* baumAnsicht = new ListenAnsicht(baumListe_, alle);
    baumAnsicht->setObjectName(QStringLiteral("Baumliste"));
    alle->addWidget(baum_);
    alle->addWidget(baumAnsicht);
    // A stretch factor of 3 on index 1 gives the list three times the tree's share of extra width.
    alle->setStretchFactor(1, 3);
    listenTabs_->addTab(alle, QStringLiteral("Alle Vorgänge"));
    zweiteListeAnbinden(baumAnsicht);
    connect(baum_, &QTreeWidget::itemClicked, this, [this] { baumGewaehlt(); });

    rollbarerFormBereich(teiler, [this](QWidget* bereich) {
        auto* layout = new QVBoxLayout(bereich);
        // The name becomes both the objectName and the felder_ key that datensatzZeigen and
        // formSpeichern look up with at(), so a name missing here makes those lookups throw.
        auto feld = [this](const char* name, QWidget* w) {
            w->setObjectName(QString::fromUtf8(name));
            felder_[name] = w;
            return w;
        };
        // Capturing by reference works because these helpers are only called inside this
        // callback's body, while feld is alive.
        auto nurLesen = [&](const char* name, QWidget* eltern) {
            auto* e = new QLineEdit(eltern);
            e->setReadOnly(true);
            return feld(name, e);
        };
        // textEdited fires only on user typing, not on setText, so filling the form in
        // datensatzZeigen does not mark the page changed.
        auto bearbeitbar = [&](const char* name, QWidget* eltern) {
            auto* e = new QLineEdit(eltern);
            connect(e, &QLineEdit::textEdited, this, [this] { geaendert(); });
            return feld(name, e);
        };

        auto* kopf = new QGroupBox(QStringLiteral("Vorgang"), bereich);
        auto* kf = new QFormLayout(kopf);
        kf->addRow(QStringLiteral("Art"), nurLesen("Art", kopf));
        kf->addRow(QStringLiteral("Nr."), nurLesen("Nummer", kopf));
        kf->addRow(QStringLiteral("Datum"), nurLesen("Datum", kopf));
        kf->addRow(QStringLiteral("Zahlungsweise"), nurLesen("Zahlungsweise", kopf));
        kf->addRow(QStringLiteral("Tag d. Leistung"), bearbeitbar("AuftragsNr", kopf));
        auto* status = new QComboBox(kopf);
        for (const auto& s : VORGANGS_STATUS)
            status->addItem(U(s));
        // activated fires only on a user choice, not on the setCurrentIndex that datensatzZeigen
        // does.
        connect(status, &QComboBox::activated, this, [this] { geaendert(); });
        kf->addRow(QStringLiteral("Status"), feld("Status", status));
        kf->addRow(QStringLiteral("Konto"), nurLesen("KB_Konto", kopf));
        kf->addRow(QStringLiteral("Mitarbeiter"), nurLesen("Mitarbeiter", kopf));
        kf->addRow(QStringLiteral("Bezeichnung"), bearbeitbar("Bezeichnung", kopf));
        kf->addRow(QStringLiteral("Interne Bemerkung"), bearbeitbar("Interne_Bermerkung", kopf));
        layout->addWidget(kopf);

        auto* zahlung = new QGroupBox(QStringLiteral("Zahlung"), bereich);
        auto* zf = new QFormLayout(zahlung);
        bezahlt_ = new QCheckBox(QStringLiteral("Bezahlt am"), zahlung);
        bezahlt_->setObjectName(QStringLiteral("Bezahlt"));
        auto* bezDatum = new DatumEingabe(QStringLiteral("Bezahlt am"), zahlung);
        connect(bezDatum, &QLineEdit::textEdited, this, [this] { geaendert(); });
        zf->addRow(bezahlt_, feld("Bez_Datum", bezDatum));
        zf->addRow(QStringLiteral("Zahlung"), bearbeitbar("Zahlung", zahlung));
        zf->addRow(QStringLiteral("Rest"), nurLesen("Rest", zahlung));
        skonto_ = new QCheckBox(QStringLiteral("Rest als Skonto ausbuchen"), zahlung);
        skonto_->setObjectName(QStringLiteral("Rest_Skonto"));
        zf->addRow(skonto_);
        // clicked, unlike toggled, is not sent by setChecked, so loading a document does not
        // recompute its payment. datensatzZeigen calls bezahltUmschalten itself.
        connect(bezahlt_, &QCheckBox::clicked, this, [this](bool an) {
            bezahltUmschalten(an);
            geaendert();
        });
        connect(skonto_, &QCheckBox::clicked, this, [this] { geaendert(); });
        layout->addWidget(zahlung);

        auto* summen = new QGroupBox(QStringLiteral("Summen"), bereich);
        auto* sg = new QGridLayout(summen);
        int i = 0;
        // Each name is the label text and the felder_ key. Two pairs share a grid row: index i
        // goes to row i/2 and columns (i%2)*2 and +1, so "MwSt.2" (i=3) lands in row 1, label
        // column 2, value column 3.
        for (const char* name : {"Lohnkosten", "Material", "MwSt.1", "MwSt.2", "Netto", "Brutto"}) {
            auto* e = static_cast<QLineEdit*>(nurLesen(name, summen));
            e->setAlignment(Qt::AlignRight);
            sg->addWidget(new QLabel(QString::fromUtf8(name), summen), i / 2, (i % 2) * 2);
            sg->addWidget(e, i / 2, (i % 2) * 2 + 1);
            ++i;
        }
        layout->addWidget(summen);

        auto* fuss = new QGroupBox(QStringLiteral("Fußtext"), bereich);
        auto* fl = new QVBoxLayout(fuss);
        auto* fusstext = new QPlainTextEdit(fuss);
        fusstext->setMaximumHeight(90);
        connect(fusstext, &QPlainTextEdit::textChanged, this, [this] { geaendert(); });
        fl->addWidget(feld("Fusstext", fusstext));
        layout->addWidget(fuss);

        auto* befehle = new QGroupBox(QStringLiteral("Befehle"), bereich);
        auto* bg = new QGridLayout(befehle);
        // The texts, & mnemonics included, are the captions and also the knoepfe_ keys that
        // zustandErgaenzen and Knopf look up, so a text must match there exactly.
        const std::pair<const char*, std::function<void()>> knoepfe[] = {
            {"Neuen Vorgang ERSTELLEN", [this] { NeuerVorgang(); }},
            {"Vorgang &bearbeiten", [this] { Bearbeiten(); }},
            {"Vorgang &fortführen", [this] { Fortfuehren(); }},
            {"Vorgang LÖSCHEN", [this] { Befehl(CMD_LOESCHEN); }},
            {"Vorgang STORNIEREN", [this] { Stornieren(); }},
            {"Ratenzahlung", [this] { RatenzahlungSetzen(); }},
            {"Zahlung &eingeben", [this] { ZahlungEingeben(); }},
            {"Materialgewinn", [this] { Gewinn(); }},
            {"Gewicht/Masse", [this] { Gewicht(); }},
            {"Zu anderem Kunden übertragen", [this] { Uebertragen(); }},
            {"Vorgang DRUCKEN", [this] { druckeMit(drucken); }},
            {"DRUCKVORSCHAU", [this] { druckeMit(vorschau); }},
            {"&Bondrucker", [this] { Bondrucker(); }}};
        int k = 0;
        for (const auto& [text, tun] : knoepfe) {
            auto* knopf = new QPushButton(QString::fromUtf8(text), befehle);
            knoepfe_[text] = knopf;
            connect(knopf, &QPushButton::clicked, this, tun);
            // Three buttons per row: the fifth button (k=4) goes to row 1, column 1.
            bg->addWidget(knopf, k / 3, k % 3);
            ++k;
        }
        layout->addWidget(befehle);
        layout->addStretch();
    });
    teiler->setSizes({620, 520});
    zustandAktualisieren();
}

QWidget* VorgangsSeite::Feld(const std::string& name) const {
    auto it = felder_.find(name);
    return it == felder_.end() ? nullptr : it->second;
}

QPushButton* VorgangsSeite::Knopf(const std::string& text) const {
    auto it = knoepfe_.find(text);
    return it == knoepfe_.end() ? nullptr : it->second;
}

int VorgangsSeite::kunde() const { return AtoI(MyProg.Kundennr); }

// An empty key means no document is shown.
std::string VorgangsSeite::schluessel() const { return v_ ? Format("%i", v_->ID_R) : std::string(); }

// A key of 0 or less clears v_. The fields are then filled from a default-constructed Vorgang, and
// the amount fields are emptied.
void VorgangsSeite::datensatzZeigen(int id_r) {
    laedt_ = true;
    v_ = id_r > 0 ? VorgangLaden(id_r) : std::nullopt;
    const Vorgang leer;
    const Vorgang& v = v_ ? *v_ : leer;
    // Only a loaded document updates the global MyProg.Rechnungsnr; clearing leaves the last value
    // there.
    if (v_)
        MyProg.Rechnungsnr = Format("%i", v.ID_R);
    const std::pair<const char*, const std::string*> texte[] = {
        {"Art", &v.Art},           {"Nummer", &v.Nummer},         {"Datum", &v.Datum},
        {"Zahlungsweise", &v.Zahlungsweise}, {"AuftragsNr", &v.AuftragsNr}, {"KB_Konto", &v.KB_Konto},
        {"Mitarbeiter", &v.Mitarbeiter}, {"Bezeichnung", &v.Bezeichnung}, {"Interne_Bermerkung", &v.Interne_Bermerkung},
        {"Bez_Datum", &v.Bez_Datum}};
    for (const auto& [name, wert] : texte) {
        auto* e = static_cast<QLineEdit*>(felder_.at(name));
        e->setText(U(*wert));
        // Cursor position 0 shows the start of texts longer than the field.
        e->setCursorPosition(0);
    }
    const std::pair<const char*, const std::string*> betraege[] = {
        {"Zahlung", &v.Zahlung}, {"Rest", &v.Rest},   {"Lohnkosten", &v.Lohnkosten}, {"Material", &v.Material},
        {"MwSt.1", &v.MwSt1},    {"MwSt.2", &v.MwSt2}, {"Netto", &v.Netto},           {"Brutto", &v.Brutto}};
    // An empty stored amount is shown as BetragZuAnzeige of "0.00".
    for (const auto& [name, wert] : betraege)
        static_cast<QLineEdit*>(felder_.at(name))->setText(v_ ? U(BetragZuAnzeige(wert->empty() ? "0.00" : *wert)) : QString());
    auto* status = static_cast<QComboBox*>(felder_.at("Status"));
    // findText gives -1 for a status not in VORGANGS_STATUS; max turns that into the first entry.
    status->setCurrentIndex(std::max(0, status->findText(U(v.Status))));
    static_cast<QPlainTextEdit*>(felder_.at("Fusstext"))->setPlainText(U(v.Fusstext));
    bezahlt_->setChecked(v.Bezahlt == "1");
    skonto_->setChecked(v.Rest_Skonto == "1");
    // laedt_ is still set here, so this call only enables or disables the payment inputs.
    bezahltUmschalten(v.Bezahlt == "1");
    laedt_ = false;
}

// On a user click, BezahltMarkeSetzen derives the new payment and date from the stored Brutto and
// Zahlung of v_ and the date currently typed. It does not use the Zahlung field's edited text.
void VorgangsSeite::bezahltUmschalten(bool an) {
    felder_.at("Zahlung")->setEnabled(an);
    felder_.at("Bez_Datum")->setEnabled(an);
    skonto_->setEnabled(an);
    if (laedt_ || !v_)
        return;
    const ZahlungsMarke m = BezahltMarkeSetzen(an, v_->Brutto, v_->Zahlung, S(static_cast<QLineEdit*>(felder_.at("Bez_Datum"))->text()));
    static_cast<QLineEdit*>(felder_.at("Zahlung"))->setText(U(m.zahlung));
    static_cast<QLineEdit*>(felder_.at("Bez_Datum"))->setText(U(m.datum));
    // Unticking also clears the skonto box. formSpeichern saves skonto_ whatever the paid box
    // shows, so a disabled but ticked box would otherwise be stored.
    if (!an)
        skonto_->setChecked(false);
}

// The document buttons need both the base's Liste flag and a shown document. Only "Neuen Vorgang
// ERSTELLEN" depends on the Liste flag alone.
void VorgangsSeite::zustandErgaenzen(const DatensatzBefehle& befehle) {
    const bool frei = befehle.Liste;
    const bool einer = v_.has_value();
    for (const char* k : {"Vorgang &bearbeiten", "Vorgang &fortführen", "Vorgang LÖSCHEN", "Vorgang STORNIEREN",
                          "Ratenzahlung", "Materialgewinn", "Gewicht/Masse", "Zu anderem Kunden übertragen",
                          "Vorgang DRUCKEN", "DRUCKVORSCHAU", "&Bondrucker"})
        knoepfe_.at(k)->setEnabled(frei && einer);
    knoepfe_.at("Neuen Vorgang ERSTELLEN")->setEnabled(frei);
}

QWidget* VorgangsSeite::neuFokus() const { return felder_.at("Bezeichnung"); }

// Returns true only when the dialog saved a key above 0. editorAusfuehren lets tests drive the
// dialog in place of exec.
bool VorgangsSeite::editor(int modus, int id_k, int id_r) {
    VorgangsEditorDialog d(suchen, this);
    if (!d.Oeffnen(modus, id_k, id_r))
        return false;
    if (editorAusfuehren)
        editorAusfuehren(d);
    else
        d.exec();
    if (d.Gespeichert() <= 0)
        return false;
    neuLaden(d.Gespeichert());
    return true;
}

// laedt_ is held while the list refills. kundeGeladen_ records which address the list now belongs
// to. If the key is not in the refilled list, the document is shown directly.
void VorgangsSeite::neuLaden(int id_r) {
    laedt_ = true;
    modul_.listeFuellen(liste_);
    laedt_ = false;
    kundeGeladen_ = MyProg.Kundennr;
    if (listenTabs_)
        listenTabs_->setCurrentIndex(0);
    const int zeile = liste_.ZeileZuSchluessel(Format("%i", id_r));
    if (zeile >= 0)
        auswaehlen(zeile);
    else
        datensatzZeigen(id_r);
    zustandAktualisieren();
}

// Always false, so the base does not enter its own new-record mode. The editor has already saved,
// and editor() has shown the result through neuLaden.
bool VorgangsSeite::formNeu() {
    if (!VorgangNeuErlaubt(kunde()))
        return false;
    editor(VORGANG_NEU, kunde(), 0);
    // The editor saved the document itself; the page only shows it.
    return false;
}

void VorgangsSeite::Bearbeiten() {
    if (!v_ || !VorgangBearbeitenErlaubt(v_->ID_R, v_->ID_K))
        return;
    editor(VORGANG_BEARBEITEN, v_->ID_K, v_->ID_R);
}

void VorgangsSeite::Fortfuehren() {
    if (!VorgangFortfuehrenErlaubt(v_ ? v_->ID_R : 0, v_ ? v_->ID_K : 0))
        return;
    editor(VORGANG_FORTFUEHREN, v_->ID_K, v_->ID_R);
}

// Only a result of 1 counts as cancelled; the reload then shows the changed document.
void VorgangsSeite::Stornieren() {
    if (!v_ || VorgangStornieren(v_->ID_R) != 1)
        return;
    neuLaden(v_->ID_R);
}

void VorgangsSeite::RatenzahlungSetzen() {
    if (v_ && Ratenzahlung(v_->ID_R) == 1)
        neuLaden(v_->ID_R);
}

// Verlassen must succeed first. The payment callback books against the stored document, and a true
// result reloads it.
void VorgangsSeite::ZahlungEingeben() {
    // Unsaved page input is saved or dropped first: the page's own save writes the paid amount.
    if (!v_ || !zahlungEingeben || !Verlassen())
        return;
    const int id_r = v_->ID_R;
    if (zahlungEingeben(this, id_r))
        neuLaden(id_r);
}

void VorgangsSeite::Gewinn() {
    if (v_)
        Materialgewinn(v_->ID_R);
}

void VorgangsSeite::Gewicht() {
    if (v_)
        GewichtMasse(v_->ID_R);
}

// Order matters: check that the document can move, ask for the target address, and move it. Then
// set MyProg.Kundennr before neuLaden, so that the list is refilled for the new address and the
// moved document, whose key is unchanged, is selected there.
void VorgangsSeite::Uebertragen() {
    if (!v_ || !VorgangUebertragbar(v_->ID_R) || !suchen.kunde)
        return;
    const int neu = suchen.kunde(this);
    if (neu <= 0 || VorgangUebertragen(v_->ID_R, neu) != 1)
        return;
    if (kundeZeigen)
        kundeZeigen(neu);
    MyProg.Kundennr = Format("%i", neu);
    neuLaden(v_->ID_R);
}

void VorgangsSeite::Bondrucker() {
    if (v_ && bondrucker)
        bondrucker(this, v_->ID_R);
}

// Starts from a copy of v_, so that inputs the page cannot edit (Art, Nummer, totals) keep their
// stored values. Returns the key on success and 0 when nothing was shown or the save was refused.
int VorgangsSeite::formSpeichern() {
    if (!v_)
        return 0;
    Vorgang v = *v_;
    auto text = [this](const char* name) { return S(static_cast<QLineEdit*>(felder_.at(name))->text()); };
    v.AuftragsNr = text("AuftragsNr");
    v.Bezeichnung = text("Bezeichnung");
    v.Interne_Bermerkung = text("Interne_Bermerkung");
    v.Status = S(static_cast<QComboBox*>(felder_.at("Status"))->currentText());
    v.Fusstext = S(static_cast<QPlainTextEdit*>(felder_.at("Fusstext"))->toPlainText());
    // An unpaid document is saved with Zahlung "0" and an empty payment date, whatever those
    // fields still hold.
    v.Zahlung = bezahlt_->isChecked() ? text("Zahlung") : std::string("0");
    v.Bez_Datum = bezahlt_->isChecked() ? text("Bez_Datum") : std::string();
    // Stored as the one-character text "1" or "0", the form datensatzZeigen compares against.
    v.Rest_Skonto.assign(1, skonto_->isChecked() ? '1' : '0');
    if (VorgangSeiteSpeichern(v) != 1)
        return 0;
    // After a successful save, the global MyProg.Rechnung is reset to a default tagSTATUS.
    MyProg.Rechnung = tagSTATUS{};
    return v.ID_R;
}

void VorgangsSeite::baumGewaehlt() {
    auto* eintrag = baum_->currentItem();
    if (!eintrag || !eintrag->parent())
        return;
    // The group's text and the entry's text together select which documents fill the tree's list.
    AddAllVorgaengeInListforTreeView(baumListe_, S(eintrag->parent()->text(0)), S(eintrag->text(0)));
}

} // namespace lumora
