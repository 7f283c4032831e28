/*
 * Builds the label-printing dialog from small tables that pair each widget's object name and
 * caption with a member pointer into ETIKETTE, so one loop per table both creates the widgets and
 * later copies values in and out. zeigen writes a record into the widgets and Lesen reads them
 * back on top of Etikette. Drucken stores the input with EtikettenEinstellungenSpeichern,
 * redisplays Etikette and then calls the output callback. While zeigen runs, the laedt_ flag keeps
 * the toggled and textChanged handlers from reacting. Font and colour choices are stored at once
 * through EtikettenSchriftSpeichern rather than waiting for Drucken.
 */
#include "articles/ui/etikettendialog.h"

#include "articles/artikel.h"
#include "base/textformen.h"
#include "base/ui/eingaben.h"
#include "base/ui/oberflaeche.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace lumora {

namespace {

// One row per line edit that holds a string member. The same table drives creation, zeigen and
// Lesen, so a new row is shown and read back without further code.
struct TextFeld {
    const char *name;
    const char *beschriftung;
    std::string ETIKETTE::*wert;
};
// Sheet geometry. Only E_Spalte and E_Zeile get the whole-number validator; the others accept
// decimals and are shown through anzeige.
const TextFeld kBogen[] = {
    {"Breite", "Breite (mm)", &ETIKETTE::Breite},
    {"Hoehe", "Höhe (mm)", &ETIKETTE::Hoehe},
    {"E_Spalte", "Etiketten je Zeile", &ETIKETTE::E_Spalte},
    {"E_Zeile", "Etiketten je Spalte", &ETIKETTE::E_Zeile},
    {"S_Oben", "Rand oben (mm)", &ETIKETTE::S_Oben},
    {"S_Links", "Rand links (mm)", &ETIKETTE::S_Links},
    {"Abs_Hor", "Abstand waagerecht (mm)", &ETIKETTE::Abs_Hor},
    {"Abs_Ver", "Abstand senkrecht (mm)", &ETIKETTE::Abs_Ver},
};
// The ID range is shown and read without anzeige, and it is enabled only while "Alle" is checked.
const TextFeld kBereich[] = {
    {"Svon", "ab Artikel-ID", &ETIKETTE::Svon},
    {"Sbis", "bis Artikel-ID", &ETIKETTE::Sbis},
};

// A check box bound to an int flag, which Lesen stores as 1 or 0.
struct SchalterFeld {
    const char *name;
    const char *beschriftung;
    int ETIKETTE::*wert;
};
// The scope boxes are not exclusive by themselves. Checking one lets EtikettenUmfangSetzen decide
// which of the three stay checked.
const SchalterFeld kUmfang[] = {
    {"Alle", "Alle Artikel (mit EAN-Nr)", &ETIKETTE::Alle},
    {"Einzeln", "Nur den aktuellen Artikel", &ETIKETTE::Einzeln},
    {"GanzeSeiteDrucken", "Eine ganze Seite des aktuellen Artikels", &ETIKETTE::GanzeSeiteDrucken},
};
// Only with "Alle": the range and the filters.
const SchalterFeld kNurLager = {"NurLagerartikel", "nur Lagerartikel", &ETIKETTE::NurLagerartikel};
const SchalterFeld kInhalt[] = {
    {"NurBarCode", "Nur Barcode drucken", &ETIKETTE::NurBarCode},
    {"OhneReck", "mit Rechteck drucken", &ETIKETTE::OhneReck},
    {"BestandIgnorieren", "Bestand ignorieren (ein Etikett je Artikel)", &ETIKETTE::BestandIgnorieren},
    {"Bezeichnungnichtdrucken", "ohne Bezeichnung drucken", &ETIKETTE::Bezeichnungnichtdrucken},
};

// Each filter becomes a combo box whose first entry is "Alle".
struct Filter {
    const char *name;
    const char *beschriftung;
    std::string ETIKETTE::*wert;
};
const Filter kFilter[] = {
    {"Art", "Art", &ETIKETTE::Art},
    {"Gruppe", "Gruppe", &ETIKETTE::Gruppe},
    {"Lagerort", "Lagerort", &ETIKETTE::Lagerort},
};

// Any name other than "Art" or "Gruppe" reads the Lager_Ort values.
std::vector<std::string> filterWerte(const std::string &name) {
    if (name == "Art")
        return ARTIKEL_ARTEN;
    return AddAllArtikelFelder(name == "Gruppe" ? "Gruppe" : "Lager_Ort");
}

// Lengths take digits with one decimal comma or point; counts and keys whole numbers.
void pruefer(QLineEdit *e, bool ganz) {
    // Up to four digits with an optional separator and up to two decimals, so "105,5" or "12.25"
    // pass and "12345" does not. Whole numbers allow up to seven digits.
    static const QRegularExpression zahl(QStringLiteral("\\d{0,4}([.,]\\d{0,2})?"));
    static const QRegularExpression ganzzahl(QStringLiteral("\\d{0,7}"));
    // The validator is parented to the edit, which owns and deletes it.
    e->setValidator(new QRegularExpressionValidator(ganz ? ganzzahl : zahl, e));
}

// Takes the string by value, so PunktZuKoma changes only this copy and never the stored record.
QString anzeige(std::string wert) {
    PunktZuKoma(wert);
    return U(wert);
}

} // namespace

EtikettenDialog::EtikettenDialog(int id_a, std::function<void(QWidget *, int)> ausgeben, QWidget *parent)
    : QDialog(parent), id_a_(id_a), ausgeben_(std::move(ausgeben)) {
    setObjectName(QStringLiteral("EtikettenDialog"));
    setWindowTitle(QStringLiteral("BarCode-Etikette drucken"));
    // Etikette must be loaded before the widgets are built, because the filter lists and the final
    // zeigen call read it.
    EtiketteLesen();

    auto *raster = new QGridLayout;
    auto *bogen = new QGroupBox(QStringLiteral("Etikettenbogen"), this);
    auto *bogenForm = new QFormLayout(bogen);
    for (const auto &f : kBogen) {
        auto *e = new QLineEdit(bogen);
        e->setObjectName(QString::fromUtf8(f.name));
        pruefer(e, f.wert == &ETIKETTE::E_Spalte || f.wert == &ETIKETTE::E_Zeile);
        bogenForm->addRow(QString::fromUtf8(f.beschriftung), e);
        felder_[f.name] = e;
    }
    auto *start = new QComboBox(bogen);
    start->setObjectName(QStringLiteral("Et_Nr"));
    bogenForm->addRow(QStringLiteral("Start-Position"), start);
    auswahl_["Et_Nr"] = start;
    for (const char *n : {"E_Spalte", "E_Zeile"})
        connect(felder_[n], &QLineEdit::textChanged, this, [this] {
            if (!laedt_)
                startListeFuellen();
        });
    raster->addWidget(bogen, 0, 0, 2, 1);

    auto *umfang = new QGroupBox(QStringLiteral("Drucken für"), this);
    auto *umfangForm = new QFormLayout(umfang);
    for (const auto &f : kUmfang) {
        auto *k = new QCheckBox(QString::fromUtf8(f.beschriftung), umfang);
        k->setObjectName(QString::fromUtf8(f.name));
        umfangForm->addRow(k);
        schalter_[f.name] = k;
        // The member pointer is captured by value so that each box reports its own scope flag.
        const auto wert = f.wert;
        connect(k, &QCheckBox::toggled, this, [this, wert](bool an) { umfangGewaehlt(wert, an); });
    }
    for (const auto &f : kBereich) {
        auto *e = new QLineEdit(umfang);
        e->setObjectName(QString::fromUtf8(f.name));
        pruefer(e, true);
        umfangForm->addRow(QString::fromUtf8(f.beschriftung), e);
        felder_[f.name] = e;
    }
    auto *nurLager = new QCheckBox(QString::fromUtf8(kNurLager.beschriftung), umfang);
    nurLager->setObjectName(QString::fromUtf8(kNurLager.name));
    umfangForm->addRow(nurLager);
    schalter_[kNurLager.name] = nurLager;
    for (const auto &f : kFilter) {
        auto *c = new QComboBox(umfang);
        c->setObjectName(QString::fromUtf8(f.name));
        c->addItem(QStringLiteral("Alle"));
        // Empty and single-space values are left out, so they are never offered as choices.
        for (const auto &w : filterWerte(f.name))
            if (!w.empty() && w != " ")
                c->addItem(U(w));
        umfangForm->addRow(QString::fromUtf8(f.beschriftung), c);
        auswahl_[f.name] = c;
    }
    raster->addWidget(umfang, 0, 1);

    auto *inhalt = new QGroupBox(QStringLiteral("Etikett"), this);
    auto *inhaltForm = new QFormLayout(inhalt);
    for (const auto &f : kInhalt) {
        auto *k = new QCheckBox(QString::fromUtf8(f.beschriftung), inhalt);
        k->setObjectName(QString::fromUtf8(f.name));
        inhaltForm->addRow(k);
        schalter_[f.name] = k;
    }
    schrift_ = new QLabel(inhalt);
    schrift_->setObjectName(QStringLiteral("Schrift"));
    auto *schriftZeile = new QHBoxLayout;
    schriftZeile->addWidget(schrift_, 1);
    auto *schriftKnopf = new QPushButton(QStringLiteral("&Schrift…"), inhalt);
    schriftKnopf->setObjectName(QStringLiteral("SchriftWaehlen"));
    auto *farbeKnopf = new QPushButton(QStringLiteral("&Farbe…"), inhalt);
    farbeKnopf->setObjectName(QStringLiteral("FarbeWaehlen"));
    schriftZeile->addWidget(schriftKnopf);
    schriftZeile->addWidget(farbeKnopf);
    inhaltForm->addRow(QStringLiteral("Schrift"), schriftZeile);
    connect(schriftKnopf, &QPushButton::clicked, this, [this] { schriftWaehlen(); });
    connect(farbeKnopf, &QPushButton::clicked, this, [this] { farbeWaehlen(); });
    raster->addWidget(inhalt, 1, 1);

    auto *knoepfe = new QDialogButtonBox(this);
    auto *drucken = knoepfe->addButton(QStringLiteral("&Drucken"), QDialogButtonBox::AcceptRole);
    drucken->setObjectName(QStringLiteral("Drucken"));
    knoepfe->addButton(QStringLiteral("S&chließen"), QDialogButtonBox::RejectRole);
    // Only clicked is connected, not accepted, so printing leaves the dialog open for further
    // runs.
    connect(drucken, &QPushButton::clicked, this, [this] { Drucken(); });
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(raster);
    layout->addWidget(knoepfe);
    EnterLoestAus(this, drucken);

    zeigen(Etikette);
}

QLineEdit *EtikettenDialog::Feld(const char *name) const {
    auto it = felder_.find(name);
    return it == felder_.end() ? nullptr : it->second;
}

QCheckBox *EtikettenDialog::Schalter(const char *name) const {
    auto it = schalter_.find(name);
    return it == schalter_.end() ? nullptr : it->second;
}

QComboBox *EtikettenDialog::Auswahl(const char *name) const {
    auto it = auswahl_.find(name);
    return it == auswahl_.end() ? nullptr : it->second;
}

// The fields are filled with laedt_ set, and only then are enabling and the start list updated,
// once. EtikettenStartPosition is treated as 1-based, which is why it is reduced by one to get the
// combo index.
void EtikettenDialog::zeigen(const ETIKETTE &e) {
    laedt_ = true;
    for (const auto &f : kBogen)
        felder_[f.name]->setText(anzeige(e.*f.wert));
    for (const auto &f : kBereich)
        felder_[f.name]->setText(U(e.*f.wert));
    for (const auto &f : kUmfang)
        schalter_[f.name]->setChecked(e.*f.wert != 0);
    for (const auto &f : kInhalt)
        schalter_[f.name]->setChecked(e.*f.wert != 0);
    schalter_[kNurLager.name]->setChecked(e.*kNurLager.wert != 0);
    for (const auto &f : kFilter) {
        QComboBox *c = auswahl_[f.name];
        const QString wert = U(e.*f.wert);
        // A stored filter the list no longer offers stays visible.
        if (!wert.isEmpty() && c->findText(wert) < 0)
            c->addItem(wert);
        // An empty stored filter selects index 0, "Alle". Otherwise the match found, or the entry
        // just appended, is selected.
        c->setCurrentIndex(wert.isEmpty() ? 0 : c->findText(wert));
    }
    laedt_ = false;
    auswahlFreigeben();
    startListeFuellen();
    auswahl_["Et_Nr"]->setCurrentIndex(EtikettenStartPosition(e) - 1);
    schriftZeigen();
}

// Rebuilds the start positions from the current counts and tries to keep the position chosen
// before.
void EtikettenDialog::startListeFuellen() {
    QComboBox *start = auswahl_["Et_Nr"];
    // An empty or non-numeric entry gives 0 and thus position 1. For example, previous position 12
    // with a new list of 8 entries selects index 7, the last one. An empty list gives index -1,
    // which means no selection.
    const int vorher = std::max(1, start->currentText().toInt());
    ETIKETTE bogen;
    bogen.E_Spalte = S(felder_["E_Spalte"]->text());
    bogen.E_Zeile = S(felder_["E_Zeile"]->text());
    // The blocker keeps clear and addItem from emitting change signals on the start box while it
    // is rebuilt.
    const QSignalBlocker sperre(start);
    start->clear();
    for (const auto &p : EtikettenStartPositionen(bogen))
        start->addItem(U(p));
    start->setCurrentIndex(std::min(vorher, start->count()) - 1);
}

void EtikettenDialog::auswahlFreigeben() {
    const bool alle = schalter_["Alle"]->isChecked();
    for (const auto &f : kBereich)
        felder_[f.name]->setEnabled(alle);
    for (const auto &f : kFilter)
        auswahl_[f.name]->setEnabled(alle);
    schalter_[kNurLager.name]->setEnabled(alle);
}

// Unchecking only updates the enabled state. Checking applies the rule to a fresh record and
// mirrors its three flags. laedt_ makes the resulting toggled signals return at once instead of
// recursing.
void EtikettenDialog::umfangGewaehlt(int ETIKETTE::*umfang, bool an) {
    if (laedt_)
        return;
    auswahlFreigeben();
    if (!an)
        return;
    ETIKETTE e;
    EtikettenUmfangSetzen(e, umfang);
    laedt_ = true;
    for (const auto &f : kUmfang)
        schalter_[f.name]->setChecked(e.*f.wert != 0);
    laedt_ = false;
    auswahlFreigeben();
}

ETIKETTE EtikettenDialog::Lesen() const {
    // Starting from Etikette keeps every member that has no widget at its stored value. at()
    // relies on the constructor having created every name in the tables.
    ETIKETTE e = Etikette;
    for (const auto &f : kBogen)
        e.*f.wert = S(felder_.at(f.name)->text());
    for (const auto &f : kBereich)
        e.*f.wert = S(felder_.at(f.name)->text());
    for (const auto &f : kUmfang)
        e.*f.wert = schalter_.at(f.name)->isChecked() ? 1 : 0;
    for (const auto &f : kInhalt)
        e.*f.wert = schalter_.at(f.name)->isChecked() ? 1 : 0;
    e.*kNurLager.wert = schalter_.at(kNurLager.name)->isChecked() ? 1 : 0;
    // A filter left at "Alle" is stored as the text "Alle".
    for (const auto &f : kFilter)
        e.*f.wert = S(auswahl_.at(f.name)->currentText());
    e.Et_Nr = S(auswahl_.at("Et_Nr")->currentText());
    return e;
}

// When storing fails, nothing is printed and the input stays in the widgets. On success, the
// widgets are refilled from Etikette before the output callback runs, which is skipped when the
// callback is empty.
void EtikettenDialog::Drucken() {
    if (!EtikettenEinstellungenSpeichern(Lesen()))
        return;
    zeigen(Etikette);
    if (ausgeben_)
        ausgeben_(this, id_a_);
}

// The font is stored immediately, independent of Drucken, and the label preview text is then
// refreshed.
void EtikettenDialog::SchriftUebernehmen(const SchriftWahl &wahl) {
    EtikettenSchriftSpeichern(wahl);
    schriftZeigen();
}

void EtikettenDialog::schriftZeigen() {
    const SchriftWahl w = EtikettenSchrift(Etikette);
    schrift_->setText(U(SchriftText(w)));
    // The colour is packed as red in the low byte, green in the next and blue in the third, so
    // 0x0000FF shows as red.
    const QColor farbe(w.farbe & 0xFF, (w.farbe >> 8) & 0xFF, (w.farbe >> 16) & 0xFF);
    schrift_->setStyleSheet(QStringLiteral("color: %1;").arg(farbe.name()));
}

void EtikettenDialog::schriftWaehlen() {
    SchriftWahl w = EtikettenSchrift(Etikette);
    QFont start(U(w.name));
    // A stored size of zero or less starts the font dialog at 16 points.
    start.setPointSizeF(w.punkte > 0 ? w.punkte : 16);
    start.setBold(true);
    bool ok = false;
    const QFont neu = QFontDialog::getFont(&ok, start, this, QStringLiteral("Schrift der Etiketten"));
    if (!ok)
        return;
    w.name = S(neu.family());
    // A font without a point size reports a size of zero or less, in which case the old size is
    // kept.
    if (neu.pointSizeF() > 0)
        w.punkte = neu.pointSizeF();
    // Labels always print bold; slant and lines are not used.
    w.fett = true;
    w.kursiv = w.unterstrichen = w.durchgestrichen = false;
    SchriftUebernehmen(w);
}

void EtikettenDialog::farbeWaehlen() {
    SchriftWahl w = EtikettenSchrift(Etikette);
    const QColor alt(w.farbe & 0xFF, (w.farbe >> 8) & 0xFF, (w.farbe >> 16) & 0xFF);
    const QColor neu = QColorDialog::getColor(alt, this, QStringLiteral("Farbe der Etikettenschrift"));
    if (!neu.isValid())
        return;
    // Packs the colour in the same byte order that schriftZeigen unpacks.
    w.farbe = static_cast<std::uint32_t>(neu.red()) | (static_cast<std::uint32_t>(neu.green()) << 8) |
              (static_cast<std::uint32_t>(neu.blue()) << 16);
    SchriftUebernehmen(w);
}

} // namespace lumora
