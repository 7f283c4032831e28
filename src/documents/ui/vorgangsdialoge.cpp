/*
 * Builds the document editor dialog and its two helper dialogs, the article picker and the barcode
 * entry. The editor keeps the document in e_ and its inputs in felder_, keyed by name. kopfLesen
 * and formLesen copy the inputs into e_ before each Editor… or Position… call, and kopfZeigen,
 * formZeigen and positionenZeigen copy e_ back. While laedt_ is set, change signals from the
 * header and form inputs are ignored, so showing values does not trigger a recomputation. Oeffnen
 * must run before use, since it fills e_ and the choice lists.
 */
#include "documents/ui/vorgangsdialoge.h"

#include "appointments/mitarbeiter.h"
#include "articles/artikel.h"
#include "base/datum.h"
#include "base/meldung.h"
#include "base/textformen.h"
#include "base/ui/eingaben.h"
#include "base/ui/hilfefenster.h"
#include "base/ui/listenmodell.h"
#include "base/ui/oberflaeche.h"
#include "documents/vorgangsarten.h"
#include "settings/einstellungen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace lumora {

namespace {

// Signals are blocked so that refilling does not fire currentTextChanged. A value missing from the
// entries is appended and selected, so a stored value outside the list still shows. An empty value
// not in the list leaves index -1, which means no selection in a non-editable box.
void listeSetzen(QComboBox* box, const std::vector<std::string>& eintraege, const std::string& wert) {
    const QSignalBlocker still(box);
    box->clear();
    for (const auto& e : eintraege)
        box->addItem(U(e));
    int i = box->findText(U(wert));
    if (i < 0 && !wert.empty()) {
        box->addItem(U(wert));
        i = box->count() - 1;
    }
    // An editable box takes the value as its text, whether or not it is one of the entries.
    if (box->isEditable())
        box->setEditText(U(wert));
    else
        box->setCurrentIndex(i);
}

} // namespace

// ---- Editor -----------------------------------------------------------------------------------

VorgangsEditorDialog::VorgangsEditorDialog(const VorgangsSuchen& suchen, QWidget* parent)
    : QDialog(parent), suchen_(suchen) {
    setObjectName(QStringLiteral("Vorgangseditor"));
    setModal(true);
    // As large as useful, but never beyond the screen (1366 × 768 keeps its buttons visible).
    const QRect frei = screen() ? screen()->availableGeometry() : QRect(0, 0, 1366, 768);
    resize(std::min(1180, frei.width() - 40), std::min(800, frei.height() - 60));
    auto* haupt = new QVBoxLayout(this);

    // Registers the input in felder_ under its object name, which is how kKopf, kPosition and the
    // handlers find it. Registering a name twice keeps the later widget.
    auto zeile = [this](const char* name, QWidget* w) {
        w->setObjectName(QString::fromUtf8(name));
        felder_[name] = w;
        return w;
    };
    // autoDefault is off so that Enter does not click a focused button; Enter in the form's line
    // edits is handled through returnPressed. Buttons are keyed by their label including the "&",
    // which is how zeilenKnoepfe and Knopf look them up.
    auto knopf = [this](const char* beschriftung, QWidget* eltern, std::function<void()> tun) {
        auto* k = new QPushButton(QString::fromUtf8(beschriftung), eltern);
        k->setAutoDefault(false);
        knoepfe_[beschriftung] = k;
        connect(k, &QPushButton::clicked, this, [tun = std::move(tun)] { tun(); });
        return k;
    };

    // Header.
    auto* kopf = new QGroupBox(QStringLiteral("Vorgang"), this);
    auto* kg = new QGridLayout(kopf);
    auto* art = static_cast<QComboBox*>(zeile("Art", new QComboBox(kopf)));
    auto* nummer = zeile("Nummer", new QLineEdit(kopf));
    auto* datum = zeile("Datum", new DatumEingabe(QStringLiteral("Datum"), kopf));
    auto* zahlungsweise = static_cast<QComboBox*>(zeile("Zahlungsweise", new QComboBox(kopf)));
    auto* leistung = zeile("AuftragsNr", new QLineEdit(kopf));
    auto* status = zeile("Status", new QComboBox(kopf));
    auto* konto = new QComboBox(kopf);
    konto->setEditable(true);
    zeile("KB_Konto", konto);
    auto* mitarbeiter = zeile("Mitarbeiter", new AuswahlFeld({}, [] { return AddAllMitarbeiter(0); }, true, kopf));
    auto* bestellNr = zeile("BestellNr", new QLineEdit(kopf));
    auto* bezeichnung = zeile("Bezeichnung", new QLineEdit(kopf));
    auto* intern = zeile("Interne_Bermerkung", new QLineEdit(kopf));
    const std::pair<const char*, QWidget*> kopfFelder[] = {
        {"Art", art},          {"Nr.", nummer},        {"Datum", datum},         {"Zahlungsweise", zahlungsweise},
        {"Tag d. Leistung", leistung}, {"Status", status}, {"Konto", konto},      {"Mitarbeiter", mitarbeiter},
        {"Bestell-Nr.", bestellNr}, {"Bezeichnung", bezeichnung}, {"Interne Bemerkung", intern}};
    // Four label–input pairs share one grid row: entry i goes to row i/4, label column (i%4)*2.
    // "Bestell-Nr." (i = 8) lands in row 2, column 0.
    int i = 0;
    for (const auto& [beschriftung, w] : kopfFelder) {
        const int r = i / 4, c = (i % 4) * 2;
        auto* l = new QLabel(QString::fromUtf8(beschriftung), kopf);
        l->setBuddy(w);
        kg->addWidget(l, r, c);
        // "Interne Bemerkung" (i = 10) sits in row 2 with its label in column 4, and the input
        // spans columns 5 to 7.
        kg->addWidget(w, r, c + 1, 1, beschriftung == std::string("Interne Bemerkung") ? 3 : 1);
        ++i;
    }
    haupt->addWidget(kopf);
    // Kind, payment kind and (for a new document) date decide account, footer text and number.
    const auto kopfFolgt = [this] {
        if (laedt_)
            return;
        kopfLesen();
        EditorArtGewechselt(e_);
        kopfZeigen();
    };
    connect(art, &QComboBox::currentTextChanged, this, kopfFolgt);
    connect(zahlungsweise, &QComboBox::currentTextChanged, this, kopfFolgt);
    // For a document being edited, a changed date does not recompute account, footer text or
    // number.
    connect(static_cast<QLineEdit*>(datum), &QLineEdit::editingFinished, this, [this, kopfFolgt] {
        if (e_.modus != VORGANG_BEARBEITEN)
            kopfFolgt();
    });

    // Positions with their row buttons.
    PositionsListeAnlegen(grid_);
    auto* mitte = new QHBoxLayout;
    ansicht_ = new ListenAnsicht(grid_, this);
    ansicht_->setObjectName(QStringLiteral("Positionen"));
    mitte->addWidget(ansicht_, 1);
    auto* zeilenKnoepfe = new QVBoxLayout;
    zeilenKnoepfe->addWidget(knopf("&Ändern", this, [this] { Aendern(); }));
    zeilenKnoepfe->addWidget(knopf("&Löschen", this, [this] { Loeschen(); }));
    zeilenKnoepfe->addWidget(knopf("&Oben", this, [this] { Verschieben(-1); }));
    zeilenKnoepfe->addWidget(knopf("&Unten", this, [this] { Verschieben(1); }));
    zeilenKnoepfe->addStretch();
    mitte->addLayout(zeilenKnoepfe);
    haupt->addLayout(mitte, 1);
    connect(ansicht_, &QAbstractItemView::doubleClicked, this, [this] { Aendern(); });

    // Position input form.
    auto* form = new QGroupBox(QStringLiteral("Position"), this);
    auto* fg = new QGridLayout(form);
    auto* pArt = new QComboBox(form);
    // The position kinds fill the kind box once. formZeigen later picks from them by text.
    for (const auto& a : POSITIONSARTEN)
        pArt->addItem(U(a));
    zeile("P_Art", pArt);
    auto* pEinheit = new AuswahlFeld(POSITIONS_EINHEITEN, [] { return SetEinheitfromArtikelVerwaltung(); }, true, form);
    zeile("P_Einheit", pEinheit);
    auto* pMwSt = new QComboBox(form);
    zeile("P_MwSt", pMwSt);
    const std::pair<const char*, QWidget*> formFelder[] = {
        {"Art", pArt},
        {"Art.-Nr.", zeile("P_ArtikelNr", new QLineEdit(form))},
        {"Bezeichnung", zeile("P_Bezeichnung", new QLineEdit(form))},
        {"Menge", zeile("P_Menge", new QLineEdit(form))},
        {"Einheit", pEinheit},
        {"E-Preis", zeile("P_Preis", new QLineEdit(form))},
        {"Rabatt %", zeile("P_Rabatt", new QLineEdit(form))},
        {"MwSt. %", pMwSt},
        {"EK", zeile("P_EK", new QLineEdit(form))}};
    int spalte = 0;
    for (const auto& [beschriftung, w] : formFelder) {
        auto* l = new QLabel(QString::fromUtf8(beschriftung), form);
        l->setBuddy(w);
        fg->addWidget(l, 0, spalte);
        fg->addWidget(w, 1, spalte);
        fg->setColumnStretch(spalte, beschriftung == std::string("Bezeichnung") ? 4 : 1);
        ++spalte;
    }
    // Tab runs through the form in reading order.
    for (std::size_t i = 1; i < std::size(formFelder); ++i)
        QWidget::setTabOrder(formFelder[i - 1].second, formFelder[i].second);
    brutto_ = new QCheckBox(QStringLiteral("E-Preis ist Brutto"), form);
    lager_ = new QCheckBox(QStringLiteral("Lagerartikel"), form);
    warnung_ = new QCheckBox(QStringLiteral("Bestandswarnung"), form);
    bestand_ = new QLabel(form);
    auto* formZeile = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(brutto_), static_cast<QWidget*>(lager_), static_cast<QWidget*>(warnung_),
                       static_cast<QWidget*>(bestand_)})
        formZeile->addWidget(w);
    formZeile->addStretch();
    // After the loop, spalte is 9, the number of form columns, so the check-box row and the button
    // row span the whole form.
    fg->addLayout(formZeile, 2, 0, 1, spalte);
    auto* formKnoepfe = new QHBoxLayout;
    auto* uebernehmen = knopf("&Übernehmen", form, [this] { Uebernehmen(); });
    formKnoepfe->addWidget(uebernehmen);
    formKnoepfe->addWidget(knopf("Artikel s&uchen", form, [this] { ArtikelSuchen(); }));
    formKnoepfe->addWidget(knopf("Artikel &wählen", form, [this] { ArtikelWaehlen(); }));
    formKnoepfe->addWidget(knopf("Barcode", form, [this] { Barcode(); }));
    formKnoepfe->addWidget(knopf("&Felder leeren", form, [this] { Leeren(); }));
    formKnoepfe->addWidget(knopf("Letzter Preis", form, [this] { LetzterPreisFragen(); }));
    formKnoepfe->addWidget(knopf("Vorgänge übernehmen", form, [this] { VorgaengeUebernehmen(); }));
    formKnoepfe->addStretch();
    fg->addLayout(formKnoepfe, 3, 0, 1, spalte);
    haupt->addWidget(form);
    // Enter in the form takes the position.
    for (const char* name : {"P_ArtikelNr", "P_Bezeichnung", "P_Menge", "P_Preis", "P_Rabatt", "P_EK"})
        connect(static_cast<QLineEdit*>(felder_[name]), &QLineEdit::returnPressed, this, [this] { Uebernehmen(); });
    // A typed article number fills the position from the article file.
    connect(static_cast<QLineEdit*>(felder_["P_ArtikelNr"]), &QLineEdit::editingFinished, this, [this] {
        if (laedt_)
            return;
        formLesen();
        if (EditorArtikelDurchNummer(e_))
            formZeigen();
    });
    connect(pArt, &QComboBox::currentTextChanged, this, [this] {
        if (laedt_)
            return;
        formLesen();
        EditorPositionsArtGewechselt(e_);
        formZeigen();
    });

    // Payment, totals, footer.
    auto* unten = new QHBoxLayout;
    auto* zahlung = new QGroupBox(QStringLiteral("Zahlung"), this);
    auto* zf = new QFormLayout(zahlung);
    bezahlt_ = new QCheckBox(QStringLiteral("Bezahlt am"), zahlung);
    bezahlt_->setObjectName(QStringLiteral("Bezahlt"));
    zf->addRow(bezahlt_, zeile("Bez_Datum", new DatumEingabe(QStringLiteral("Bezahlt am"), zahlung)));
    zf->addRow(QStringLiteral("Zahlung"), zeile("Zahlung", new QLineEdit(zahlung)));
    connect(bezahlt_, &QCheckBox::toggled, this, [this](bool an) { bezahltUmschalten(an); });
    unten->addWidget(zahlung);
    auto* summen = new QGroupBox(QStringLiteral("Summen"), this);
    auto* sf = new QFormLayout(summen);
    // Read-only total fields registered as "S_" plus their label, the names summenZeigen looks up.
    for (const char* name : {"Lohnkosten", "Material", "MwSt.1", "MwSt.2", "Netto", "Brutto"}) {
        auto* e = new QLineEdit(summen);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setFocusPolicy(Qt::NoFocus);
        sf->addRow(QString::fromUtf8(name), zeile((std::string("S_") + name).c_str(), e));
    }
    unten->addWidget(summen);
    auto* fuss = new QGroupBox(QStringLiteral("Fußtext"), this);
    auto* fl = new QVBoxLayout(fuss);
    auto* fusstext = new QPlainTextEdit(fuss);
    fusstext->setMaximumHeight(110);
    fl->addWidget(zeile("Fusstext", fusstext));
    unten->addWidget(fuss, 1);
    haupt->addLayout(unten);

    auto* leiste = new QHBoxLayout;
    leiste->addWidget(knopf("&Hilfe", this, [this] { HilfeFenster::Zeigen(this, QStringLiteral("Rechnungsverwaltung")); }));
    leiste->addStretch();
    leiste->addWidget(knopf("&Speichern", this, [this] { Speichern(); }));
    leiste->addWidget(knopf("Ab&brechen", this, [this] { reject(); }));
    haupt->addLayout(leiste);

    for (const auto& a : VORGANGS_STATUS)
        static_cast<QComboBox*>(status)->addItem(U(a));
}

// Returns nullptr for a name that was never registered.
QWidget* VorgangsEditorDialog::Feld(const std::string& name) const {
    auto it = felder_.find(name);
    return it == felder_.end() ? nullptr : it->second;
}

// The key is the label as given to knopf, including "&", e.g. "&Speichern".
QPushButton* VorgangsEditorDialog::Knopf(const std::string& text) const {
    auto it = knoepfe_.find(text);
    return it == knoepfe_.end() ? nullptr : it->second;
}

// When VorgangsEditorOeffnen fails, nothing on the dialog is changed. Lists and the check box are
// set under laedt_ so that their change signals do not run kopfFolgt or set payment marks.
bool VorgangsEditorDialog::Oeffnen(int modus, int id_k, int id_r) {
    if (!VorgangsEditorOeffnen(e_, modus, id_k, id_r))
        return false;
    setWindowTitle(U(e_.titel));
    laedt_ = true;
    listeSetzen(static_cast<QComboBox*>(felder_["Art"]), e_.arten, e_.v.Art);
    listeSetzen(static_cast<QComboBox*>(felder_["Zahlungsweise"]), ZAHLUNGSWEISEN, e_.v.Zahlungsweise);
    listeSetzen(static_cast<QComboBox*>(felder_["P_MwSt"]), PositionsSaetze(), e_.eingabe.artikel.MwSt);
    bezahlt_->setChecked(e_.bezahlt);
    laedt_ = false;
    // Called directly because toggled does not fire when the check state was already what
    // e_.bezahlt holds. The payment inputs still need enabling or disabling.
    bezahltUmschalten(e_.bezahlt);
    kopfZeigen();
    formZeigen();
    positionenZeigen();
    felder_["P_ArtikelNr"]->setFocus();
    return true;
}

namespace {

// The inputs bound to the document's header and to the position form, read and shown alike.
const std::pair<const char*, std::string Vorgang::*> kKopf[] = {
    {"Art", &Vorgang::Art},           {"Nummer", &Vorgang::Nummer},
    {"Datum", &Vorgang::Datum},       {"Zahlungsweise", &Vorgang::Zahlungsweise},
    {"AuftragsNr", &Vorgang::AuftragsNr}, {"Status", &Vorgang::Status},
    {"KB_Konto", &Vorgang::KB_Konto}, {"Mitarbeiter", &Vorgang::Mitarbeiter},
    {"Bezeichnung", &Vorgang::Bezeichnung}, {"Interne_Bermerkung", &Vorgang::Interne_Bermerkung},
    {"Zahlung", &Vorgang::Zahlung},   {"Bez_Datum", &Vorgang::Bez_Datum},
    {"Fusstext", &Vorgang::Fusstext}};
// kKopf and this table pair each registered input name with a member of the document or of the
// position form. The Lesen and Zeigen methods walk them, so a new input needs an entry here and a
// zeile call under the same name.
const std::pair<const char*, std::string ArtikelPositionForm::*> kPosition[] = {
    {"P_Art", &ArtikelPositionForm::Art},       {"P_ArtikelNr", &ArtikelPositionForm::ArtikelNr},
    {"P_Bezeichnung", &ArtikelPositionForm::Bezeichnung}, {"P_Menge", &ArtikelPositionForm::Menge},
    {"P_Einheit", &ArtikelPositionForm::Einheit}, {"P_Preis", &ArtikelPositionForm::Preis},
    {"P_Rabatt", &ArtikelPositionForm::Rabatt}, {"P_MwSt", &ArtikelPositionForm::MwSt},
    {"P_EK", &ArtikelPositionForm::EK}};

} // namespace

// An empty status is shown as "nicht begonnen" only in the input; e_ takes it on the next
// kopfLesen. The account list is rebuilt from e_.konten each time, since a kind change can alter
// it.
void VorgangsEditorDialog::kopfZeigen() {
    laedt_ = true;
    for (const auto& [name, feld] : kKopf)
        EingabeSetzen(felder_[name], e_.v.*feld);
    if (e_.v.Status.empty())
        EingabeSetzen(felder_["Status"], "nicht begonnen");
    listeSetzen(static_cast<QComboBox*>(felder_["KB_Konto"]), e_.konten, e_.v.KB_Konto);
    laedt_ = false;
    summenZeigen();
}

// Payment amount, payment date and footer text are read here as well, because kKopf includes them.
void VorgangsEditorDialog::kopfLesen() {
    for (const auto& [name, feld] : kKopf)
        e_.v.*feld = EingabeWert(felder_[name]);
    e_.bezahlt = bezahlt_->isChecked();
}

// Quantity, price and discount are enabled only when PreisUndMenge is set. The stock line appears
// only for a position taken from an article (non-empty ID_A).
void VorgangsEditorDialog::formZeigen() {
    laedt_ = true;
    const ArtikelPositionForm& a = e_.eingabe.artikel;
    for (const auto& [name, feld] : kPosition)
        EingabeSetzen(felder_[name], a.*feld);
    if (a.Art.empty())
        EingabeSetzen(felder_["P_Art"], "Material");
    for (const char* name : {"P_Menge", "P_Preis", "P_Rabatt"})
        felder_[name]->setEnabled(a.PreisUndMenge);
    brutto_->setChecked(e_.eingabe.preisIstBrutto);
    lager_->setChecked(a.Lagerartikel != 0);
    warnung_->setChecked(a.Bestandswarnung != 0);
    bestand_->setText(a.ID_A.empty() ? QString()
                                     : QStringLiteral("Bestand: %1   Mindestbestand: %2")
                                           .arg(U(a.Bestand), U(a.Min_Bestand)));
    laedt_ = false;
}

// The check boxes map to 1 or 0.
void VorgangsEditorDialog::formLesen() {
    ArtikelPositionForm& a = e_.eingabe.artikel;
    for (const auto& [name, feld] : kPosition)
        a.*feld = EingabeWert(felder_[name]);
    a.Lagerartikel = lager_->isChecked() ? 1 : 0;
    a.Bestandswarnung = warnung_->isChecked() ? 1 : 0;
    e_.eingabe.preisIstBrutto = brutto_->isChecked();
}

// Rebuilds the grid from e_.v.positionen. An index below 0 or past the last row leaves no row
// selected.
void VorgangsEditorDialog::positionenZeigen(int auswahl) {
    grid_.Leeren();
    for (const auto& p : e_.v.positionen)
        grid_.ZeileAnhaengen(PositionZuZeile(p));
    if (auswahl >= 0 && auswahl < grid_.Zeilen())
        grid_.AuswahlSetzen(auswahl);
    summenZeigen();
    zeilenKnoepfe();
}

// Totals are held with a decimal point and shown with a comma. The conversion works on a copy and
// leaves e_ as it is.
void VorgangsEditorDialog::summenZeigen() {
    const std::pair<const char*, const std::string*> summen[] = {
        {"S_Lohnkosten", &e_.v.Lohnkosten}, {"S_Material", &e_.v.Material}, {"S_MwSt.1", &e_.v.MwSt1},
        {"S_MwSt.2", &e_.v.MwSt2},          {"S_Netto", &e_.v.Netto},       {"S_Brutto", &e_.v.Brutto}};
    for (const auto& [name, wert] : summen) {
        std::string t = *wert;
        EingabeSetzen(felder_[name], PunktZuKoma(t));
    }
}

// The inputs are enabled or disabled in every case. While loading, it stops there so that the
// stored payment amount and date are not replaced by BezahltMarkeSetzen.
void VorgangsEditorDialog::bezahltUmschalten(bool an) {
    felder_["Zahlung"]->setEnabled(an);
    felder_["Bez_Datum"]->setEnabled(an);
    if (laedt_)
        return;
    const ZahlungsMarke m =
        BezahltMarkeSetzen(an, e_.v.Brutto, EingabeWert(felder_["Zahlung"]), EingabeWert(felder_["Bez_Datum"]));
    EingabeSetzen(felder_["Zahlung"], m.zahlung);
    EingabeSetzen(felder_["Bez_Datum"], m.datum);
}

// A row is being changed when aenderungsZeile is 0 or above.
void VorgangsEditorDialog::zeilenKnoepfe() {
    // While a row is being changed the grid and its row buttons wait for "Übernehmen".
    const bool frei = e_.aenderungsZeile < 0;
    ansicht_->setEnabled(frei);
    for (const char* k : {"&Ändern", "&Löschen", "&Oben", "&Unten"})
        knoepfe_[k]->setEnabled(frei);
}

int VorgangsEditorDialog::ausgewaehlt() const { return grid_.Auswahl(); }

// When the dialogOeffnen hook is set, it shows the dialog and the result is read from it
// afterwards; otherwise exec runs a local event loop.
int VorgangsEditorDialog::modal(QDialog* d) {
    if (dialogOeffnen) {
        dialogOeffnen(d);
        return d->result();
    }
    return d->exec();
}

// The header is read too, so ArtikelUebernehmen sees current header values. The number lookup runs
// again before taking, and its result is not checked. A negative row means nothing was taken, and
// the form stays as typed.
void VorgangsEditorDialog::Uebernehmen() {
    kopfLesen();
    formLesen();
    EditorArtikelDurchNummer(e_);
    const int zeile = ArtikelUebernehmen(e_);
    if (zeile < 0)
        return;
    formZeigen();
    positionenZeigen(zeile);
    felder_["P_ArtikelNr"]->setFocus();
}

// Moves the selected row into the form. zeilenKnoepfe then locks the grid until "Übernehmen" ends
// the change.
void VorgangsEditorDialog::Aendern() {
    kopfLesen();
    if (!PositionAendern(e_, ausgewaehlt()))
        return;
    formZeigen();
    summenZeigen();
    zeilenKnoepfe();
    felder_["P_Bezeichnung"]->setFocus();
}

void VorgangsEditorDialog::Loeschen() {
    const int zeile = ausgewaehlt();
    if (!PositionLoeschen(e_, zeile))
        return;
    // Example: deleting index 4 of five rows leaves four and selects index 3. Deleting the only
    // row gives -1, so nothing is selected.
    positionenZeigen(std::min(zeile, static_cast<int>(e_.v.positionen.size()) - 1));
}

void VorgangsEditorDialog::Verschieben(int richtung) {
    // A negative target means the row did not move, for instance at the top or the bottom.
    const int ziel = PositionVerschieben(e_, ausgewaehlt(), richtung);
    if (ziel >= 0)
        positionenZeigen(ziel);
}

// Does nothing without a search hook. Only an id above 0 that EditorArtikelSetzen accepts refills
// the form.
void VorgangsEditorDialog::ArtikelSuchen() {
    if (!suchen_.artikel)
        return;
    kopfLesen();
    formLesen();
    const int id_a = suchen_.artikel(this);
    if (id_a > 0 && EditorArtikelSetzen(e_, id_a))
        formZeigen();
}

void VorgangsEditorDialog::ArtikelWaehlen() {
    kopfLesen();
    formLesen();
    // The picker runs through modal, so a dialogOeffnen hook sees it too.
    ArtikelWahlDialog d(this);
    if (modal(&d) == QDialog::Accepted && d.Gewaehlt() > 0 && EditorArtikelSetzen(e_, d.Gewaehlt())) {
        formZeigen();
        felder_["P_Menge"]->setFocus();
    }
}

// The header is read once. Each scan reads the form, fills it from the EAN and quantity, and takes
// the position at once. Returning true tells the barcode dialog to clear for the next scan.
void VorgangsEditorDialog::Barcode() {
    kopfLesen();
    BarcodeDialog d(
        [this](const std::string& ean, const std::string& menge) {
            formLesen();
            if (!EditorArtikelDurchEAN(e_, ean, menge))
                return false;
            formZeigen();
            // Uebernehmen reads the inputs again, which now hold what formZeigen has just shown.
            Uebernehmen();
            return true;
        },
        this);
    modal(&d);
}

void VorgangsEditorDialog::Leeren() {
    FelderLeeren(e_);
    formZeigen();
}

void VorgangsEditorDialog::LetzterPreisFragen() {
    formLesen();
    if (LetzterPreis(e_))
        formZeigen();
}

// After at least one position has been copied from the chosen document, the last row is selected.
void VorgangsEditorDialog::VorgaengeUebernehmen() {
    if (!suchen_.vorgang)
        return;
    kopfLesen();
    const int id_r = suchen_.vorgang(this);
    if (id_r > 0 && VorgaengePositionenUebernehmen(e_, id_r) > 0)
        positionenZeigen(static_cast<int>(e_.v.positionen.size()) - 1);
}

// The dialog closes as accepted only with an id above 0, kept in gespeichert_.
void VorgangsEditorDialog::Speichern() {
    kopfLesen();
    const int id = EditorSpeichern(e_);
    if (id <= 0)
        return;
    gespeichert_ = id;
    accept();
}

// Escape, the close button and "Abbrechen" all come here. EditorVerwerfen returning false keeps
// the dialog open.
void VorgangsEditorDialog::reject() {
    if (!EditorVerwerfen())
        return;
    QDialog::reject();
}

// ---- Article picker ---------------------------------------------------------------------------

ArtikelWahlDialog::ArtikelWahlDialog(QWidget* parent) : QDialog(parent) {
    // Field, value and list are filled from LetzteArtikelAuswahl before the change signals are
    // connected. The first load therefore runs only through the explicit calls below.
    setObjectName(QStringLiteral("ArtikelWaehlen"));
    setWindowTitle(QStringLiteral("Artikel wählen"));
    resize(900, 560);
    auto* layout = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    feld_ = new QComboBox(this);
    for (const auto& f : ARTIKEL_AUSWAHL_FELDER)
        feld_->addItem(U(f));
    wert_ = new QComboBox(this);
    wert_->setMinimumWidth(220);
    nummer_ = new QLineEdit(this);
    nummer_->setPlaceholderText(QStringLiteral("Art.-Nr."));
    text_ = new QLineEdit(this);
    text_->setPlaceholderText(QStringLiteral("Bezeichnung"));
    oben->addWidget(new QLabel(QStringLiteral("Feld"), this));
    oben->addWidget(feld_);
    oben->addWidget(new QLabel(QStringLiteral("Wert"), this));
    oben->addWidget(wert_);
    oben->addWidget(new QLabel(QStringLiteral("Suche Art.-Nr."), this));
    oben->addWidget(nummer_);
    oben->addWidget(new QLabel(QStringLiteral("Bezeichnung"), this));
    oben->addWidget(text_, 1);
    layout->addLayout(oben);
    ArtikelListeAnlegen(liste_);
    ansicht_ = new ListenAnsicht(liste_, this);
    layout->addWidget(ansicht_, 1);
    auto* knoepfe = new QDialogButtonBox(this);
    auto* ok = knoepfe->addButton(QStringLiteral("&Übernehmen"), QDialogButtonBox::AcceptRole);
    knoepfe->addButton(QStringLiteral("Ab&brechen"), QDialogButtonBox::RejectRole);
    layout->addWidget(knoepfe);
    connect(ok, &QPushButton::clicked, this, [this] { Uebernehmen(); });
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ansicht_, &QAbstractItemView::doubleClicked, this, [this] { Uebernehmen(); });

    const ArtikelAuswahlZustand zustand = LetzteArtikelAuswahl();
    feld_->setCurrentText(U(zustand.feld));
    feldGewechselt();
    if (!zustand.wert.empty())
        wert_->setCurrentText(U(zustand.wert));
    wertGewechselt();
    // A new field refills the value list with signals blocked, so the list must be reloaded here
    // explicitly.
    connect(feld_, &QComboBox::currentTextChanged, this, [this] {
        feldGewechselt();
        wertGewechselt();
    });
    connect(wert_, &QComboBox::currentTextChanged, this, [this] { wertGewechselt(); });
    connect(nummer_, &QLineEdit::textEdited, this, [this] { suchen(); });
    connect(text_, &QLineEdit::textEdited, this, [this] { suchen(); });
}

// Blocking the value box keeps clear and addItem from reloading the article list once for each
// entry.
void ArtikelWahlDialog::feldGewechselt() {
    const QSignalBlocker still(wert_);
    wert_->clear();
    for (const auto& w : ArtikelAuswahlWerte(S(feld_->currentText())))
        wert_->addItem(U(w));
}

// Stores the current field and value in LetzteArtikelAuswahl, so the next picker opens with the
// same choice.
void ArtikelWahlDialog::wertGewechselt() {
    const std::string feld = S(feld_->currentText()), wert = S(wert_->currentText());
    LetzteArtikelAuswahl() = {feld, wert};
    AddAllArtikelInListforTreeView(liste_, feld, wert);
}

// sender tells which of the two inputs was edited. Matching uses column 2 for the number and
// column 3 for the description. Empty text leaves the selection as it is.
void ArtikelWahlDialog::suchen() {
    // The first article whose number (or description) contains the typed text.
    const bool nachNummer = sender() == nummer_;
    const std::string t = S(nachNummer ? nummer_->text() : text_->text());
    if (t.empty())
        return;
    const int zeile = BG_FindInCellNoEx(liste_, liste_.Zeilen(), nachNummer ? 2 : 3, t);
    if (zeile >= 0)
        liste_.AuswahlSetzen(zeile);
}

// Only an article id above 0 closes the dialog; otherwise it stays open.
void ArtikelWahlDialog::Uebernehmen() {
    gewaehlt_ = ArtikelAuswahlGewaehlt(liste_);
    if (gewaehlt_ > 0)
        accept();
}

// ---- Barcode entry ----------------------------------------------------------------------------

BarcodeDialog::BarcodeDialog(std::function<bool(const std::string&, const std::string&)> nehmen, QWidget* parent)
    : QDialog(parent), nehmen_(std::move(nehmen)) {
    setObjectName(QStringLiteral("Barcodeleser"));
    setWindowTitle(QStringLiteral("Barcodeleser // EAN-Nummer"));
    auto* layout = new QFormLayout(this);
    ean_ = new QLineEdit(this);
    menge_ = new QLineEdit(QStringLiteral("1,00"), this);
    layout->addRow(QStringLiteral("EAN-Nummer"), ean_);
    layout->addRow(QStringLiteral("Menge"), menge_);
    auto* knoepfe = new QDialogButtonBox(this);
    auto* ok = knoepfe->addButton(QStringLiteral("&Übernehmen"), QDialogButtonBox::AcceptRole);
    knoepfe->addButton(QStringLiteral("&Schließen"), QDialogButtonBox::RejectRole);
    layout->addRow(knoepfe);
    // A scanner ends its code with Enter: each scan is taken at once.
    connect(ok, &QPushButton::clicked, this, [this] { Bestaetigen(); });
    connect(ean_, &QLineEdit::returnPressed, this, [this] { Bestaetigen(); });
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// After a scan that was taken, the EAN is cleared and the quantity goes back to 1,00. After a
// failed one, both are kept for correction. Focus returns to the EAN either way, ready for the
// next scan.
void BarcodeDialog::Bestaetigen() {
    if (nehmen_(S(ean_->text()), S(menge_->text()))) {
        ean_->clear();
        menge_->setText(QStringLiteral("1,00"));
    }
    ean_->setFocus();
}

} // namespace lumora
