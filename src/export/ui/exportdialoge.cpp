/*
 * Qt dialogs for the DATEV booking export and the debtor export, plus the starter for the table
 * text exports. The modal run, the save dialog and the folder picker go through ExportHaken, whose
 * hooks replace the Qt calls when set. Each DATEV dialog loads "Fibu.dat" into the global Konten
 * when it is built, and copies its inputs back into Konten before exporting. Konten is then saved
 * and the export is run with a progress display. A dialog is accepted only when the export reports
 * that something was written.
 */
#include "export/ui/exportdialoge.h"

#include "base/datum.h"
#include "base/hooks.h"
#include "base/meldung.h"
#include "base/textformen.h"
#include "base/ui/eingaben.h"
#include "base/ui/hilfefenster.h"
#include "base/ui/oberflaeche.h"
#include "export/datevexport.h"
#include "export/fibudatei.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace lumora {

// A function-local static, created on the first call and shared by every dialog. Hooks that are
// left empty fall back to the Qt calls.
ExportDialogHaken& ExportHaken() {
    static ExportDialogHaken haken;
    return haken;
}

namespace {

// When the hook is set, its return value stands in for the result of exec, and the dialog is not
// shown by exec.
int ausfuehren(QDialog& dialog) {
    if (ExportHaken().ausfuehren)
        return ExportHaken().ausfuehren(dialog);
    return dialog.exec();
}

QString speichernUnter(QWidget* parent, const QString& titel, const QString& start, const QString& filter) {
    if (ExportHaken().speichernUnter)
        return ExportHaken().speichernUnter(parent, titel, start, filter);
    return QFileDialog::getSaveFileName(parent, titel, start, filter);
}

QString ordnerWaehlen(QWidget* parent, const QString& start) {
    if (ExportHaken().ordnerWaehlen)
        return ExportHaken().ordnerWaehlen(parent, start);
    return QFileDialog::getExistingDirectory(parent, QStringLiteral("Zielordner wählen"), start);
}

// The dialog is the connection context, so the export callback and the help connection end with
// the dialog. The export button is returned, and it is also the one EnterLoestAus links to the
// dialog.
QPushButton* knoepfeAnlegen(QDialog* dialog, QBoxLayout* layout, const QString& hilfeThema,
                            std::function<void()> exportieren) {
    auto* reihe = new QHBoxLayout;
    auto* los = new QPushButton(QStringLiteral("Exportieren"), dialog);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), dialog);
    auto* hilfe = new QPushButton(QStringLiteral("Hilfe"), dialog);
    reihe->addStretch();
    reihe->addWidget(los);
    reihe->addWidget(abbrechen);
    reihe->addWidget(hilfe);
    layout->addLayout(reihe);
    QObject::connect(los, &QPushButton::clicked, dialog, std::move(exportieren));
    QObject::connect(abbrechen, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(hilfe, &QPushButton::clicked, dialog,
                     [dialog, hilfeThema] { HilfeFenster::Zeigen(dialog, hilfeThema); });
    EnterLoestAus(dialog, los);
    return los;
}

// The wait cursor for the length of a scope.
struct Warten {
    Warten() { BeginnWait(); }
    ~Warten() { EndWait(); }
};

} // namespace

// The file is reread each time the dialog is built. A missing file leaves whatever Konten already
// holds.
FibuExportDialog::FibuExportDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("DATEV-Export"));
    OpenFibuFile(FIBU_DATEI);
    auto* layout = new QVBoxLayout(this);

    auto* zeitraum = new QGroupBox(QStringLiteral("Zeitraum"), this);
    auto* zf = new QFormLayout(zeitraum);
    von_ = new DatumEingabe(QStringLiteral("von"), zeitraum);
    bis_ = new DatumEingabe(QStringLiteral("bis"), zeitraum);
    const DatumZeit heute = HeuteLokal();
    // The period defaults to the first day of the current month up to today.
    von_->setText(U(Format("01.%.2i.%.4i", heute.wMonth, heute.wYear)));
    bis_->setText(U(DatumText(heute)));
    zf->addRow(QStringLiteral("von:"), von_);
    zf->addRow(QStringLiteral("bis:"), bis_);
    auto* ordnerZeile = new QHBoxLayout;
    // An empty stored folder falls back to the current working directory.
    ordner_ = new QLineEdit(U(Konten.Adress.empty() ? S(QDir::currentPath()) : Konten.Adress), zeitraum);
    ordner_->setMinimumWidth(260);
    auto* suchen = new QPushButton(QStringLiteral("..."), zeitraum);
    suchen->setFixedWidth(32);
    suchen->setToolTip(QStringLiteral("Zielordner wählen"));
    connect(suchen, &QPushButton::clicked, this, &FibuExportDialog::OrdnerWaehlen);
    ordnerZeile->addWidget(ordner_);
    ordnerZeile->addWidget(suchen);
    zf->addRow(QStringLiteral("Zielordner:"), ordnerZeile);

    auto* berater = new QGroupBox(QStringLiteral("Berater und Mandant"), this);
    auto* bf = new QFormLayout(berater);
    // Each input gets the record field's name as its object name and is listed in felder_. Feld
    // and eingabenLesen find the input by that name. A maximum length of 31 matches the 32-byte
    // fields minus their terminating NUL.
    const auto zeile = [&](QFormLayout* form, QWidget* eltern, const char* name, const QString& titel,
                           const std::string& wert, int laenge) {
        auto* e = new QLineEdit(U(wert), eltern);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(laenge);
        form->addRow(titel, e);
        felder_.emplace_back(name, e);
        return e;
    };
    zeile(bf, berater, "BeraterNr", QStringLiteral("Berater-Nr.:"), Konten.BeraterNr, 31);
    zeile(bf, berater, "BeraterName", QStringLiteral("Berater-Name:"), Konten.BeraterName, 31);
    zeile(bf, berater, "MandantNr", QStringLiteral("Mandanten-Nr.:"), Konten.MandantNr, 31);
    zeile(bf, berater, "DFV", QStringLiteral("DFV-Kennzeichen:"), Konten.DFV, 31);
    zeile(bf, berater, "Password", QStringLiteral("Passwort:"), Konten.Password, 31)->setEchoMode(QLineEdit::Password);
    zeile(bf, berater, "DiskettenNr", QStringLiteral("Datenträger-Nr.:"), Konten.DiskettenNr, 31);
    zeile(bf, berater, "AbrechnungsNr", QStringLiteral("Abrechnungs-Nr.:"), Konten.AbrechnungsNr, 31);

    auto* konten = new QGroupBox(QStringLiteral("Konten"), this);
    auto* kf = new QFormLayout(konten);
    zeile(kf, konten, "Lohn", QStringLiteral("Lohn:"), Konten.Lohn, 31);
    zeile(kf, konten, "Material", QStringLiteral("Material:"), Konten.Material, 31);
    zeile(kf, konten, "Sonstiges", QStringLiteral("Sonstiges:"), Konten.Sonstiges, 31);
    skr_ = new QComboBox(konten);
    skr_->addItems({QStringLiteral("SKR03"), QStringLiteral("SKR04")});
    // Any stored value other than "SKR04" selects SKR03.
    skr_->setCurrentIndex(Konten.SKR == "SKR04" ? 1 : 0);
    kf->addRow(QStringLiteral("Kontenrahmen:"), skr_);
    laenge_ = new QComboBox(konten);
    laenge_->addItems({"8", "7", "6", "5", "4"});
    const int index = laenge_->findText(U(Konten.KntLng));
    // Index 4 is "4", so a stored length not in the list shows as 4.
    laenge_->setCurrentIndex(index >= 0 ? index : 4);
    kf->addRow(QStringLiteral("Kontenlänge:"), laenge_);
    kasse_ = new QCheckBox(QStringLiteral("Ausgaben der Kasse exportieren"), konten);
    kasse_->setChecked(Konten.AusgabenderKasse == 1);
    kf->addRow(kasse_);
    festschreiben_ = new QCheckBox(QStringLiteral("Buchungen festschreiben"), konten);
    festschreiben_->setToolTip(
        QStringLiteral("Der Steuerberater übernimmt die Buchungen festgeschrieben: sie lassen sich dort nicht mehr ändern."));
    // Fibu.dat has no room for this flag, so the box shows the value chosen earlier in the same
    // run.
    festschreiben_->setChecked(FibuFestschreibung);
    kf->addRow(festschreiben_);

    auto* raster = new QGridLayout;
    raster->addWidget(zeitraum, 0, 0);
    raster->addWidget(berater, 1, 0);
    raster->addWidget(konten, 0, 1, 2, 1);
    layout->addLayout(raster);
    knoepfeAnlegen(this, layout, QStringLiteral("Datev"), [this] { Exportieren(); });
    TabReihenfolgeSetzen(EingabenInLeseReihenfolge(this));
}

// This is a linear search by name. It returns nullptr when no input carries that name, and the
// caller then sets no focus.
QLineEdit* FibuExportDialog::Feld(const char* name) const {
    for (const auto& [n, e] : felder_)
        if (std::string_view(n) == name)
            return e;
    return nullptr;
}

void FibuExportDialog::OrdnerWaehlen() {
    // A cancelled picker returns an empty string, and the current text is kept.
    const QString ordner = ordnerWaehlen(this, ordner_->text());
    if (!ordner.isEmpty())
        ordner_->setText(QDir::toNativeSeparators(ordner));
}

void FibuExportDialog::eingabenLesen() {
    Konten.Adress = S(ordner_->text());
    // Each input writes the record's field of its name (the codec's field list); the password
    // keeps its blanks.
    for (const auto& [name, e] : felder_)
        for (const FibuFeld& f : FibuFelder())
            if (std::string_view(f.name) == name)
                if (auto* text = std::get_if<std::string KONTEN::*>(&f.feld))
                    Konten.*(*text) = std::string_view(name) == "Password" ? S(e->text()) : S(e->text().trimmed());
    Konten.AusgabenderKasse = kasse_->isChecked() ? 1 : 0;
    Konten.SKR = S(skr_->currentText());
    Konten.KntLng = S(laenge_->currentText());
    FibuFestschreibung = festschreiben_->isChecked();
}

void FibuExportDialog::Exportieren() {
    // The inputs are copied into Konten before checking, so FibuKontenPruefen sees what is on
    // screen. It returns the name of the offending field, which is then used to focus that input.
    eingabenLesen();
    if (const std::string fehlt = FibuKontenPruefen(Konten); !fehlt.empty()) {
        if (QLineEdit* e = Feld(fehlt.c_str()))
            e->setFocus();
        return;
    }
    std::string von = S(von_->text()), bis = S(bis_->text());
    if (!DatumEingabePruefen(von, "von", false)) {
        von_->setFocus();
        return;
    }
    if (!DatumEingabePruefen(bis, "bis", false)) {
        bis_->setFocus();
        return;
    }
    // A period that fails the check puts the focus back on the start date.
    if (!FibuZeitraumPruefen(Datum(von), Datum(bis))) {
        von_->setFocus();
        return;
    }
    // The settings are saved before the export. The export runs whether or not the save succeeds,
    // and FibuDateiSichern has already reported a failure.
    FibuDateiSichern();
    DatevErgebnis ergebnis;
    {
        auto schreiber = DatevSchreiberAnlegen();
        Warten warten;
        ergebnis = DATEV_ExportNEU(*schreiber, Datum(von), Datum(bis),
                                   FortschrittAnzeige(this, QStringLiteral("Die Buchungen werden exportiert..."), QStringLiteral("Export")));
    }
    // When nothing was written, the dialog stays open so that the inputs can be corrected.
    if (ergebnis.geschrieben)
        accept();
}

DebitorenExportDialog::DebitorenExportDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Debitorenexport"));
    OpenFibuFile(FIBU_DATEI);
    auto* layout = new QVBoxLayout(this);
    auto* bereich = new QGroupBox(QStringLiteral("Kundennummern"), this);
    auto* form = new QFormLayout(bereich);
    // An empty stored range shows the defaults 10000 to 69999.
    von_ = new QLineEdit(U(Konten.DebVon.empty() ? std::string("10000") : Konten.DebVon), bereich);
    bis_ = new QLineEdit(U(Konten.DebBis.empty() ? std::string("69999") : Konten.DebBis), bereich);
    // A maximum length of 11 matches the 12-byte DebVon and DebBis fields minus their terminating
    // NUL.
    von_->setMaxLength(11);
    bis_->setMaxLength(11);
    form->addRow(QStringLiteral("von:"), von_);
    form->addRow(QStringLiteral("bis:"), bis_);
    layout->addWidget(bereich);
    knoepfeAnlegen(this, layout, QStringLiteral("Datev"), [this] { Exportieren(); });
}

void DebitorenExportDialog::Exportieren() {
    // Konten is reloaded from the file, so the folder picker starts at the saved folder.
    OpenFibuFile(FIBU_DATEI);
    const QString start = Konten.Adress.empty() ? QDir::currentPath() : U(Konten.Adress);
    const QString ordner = ordnerWaehlen(this, start);
    if (ordner.isEmpty())
        return;
    // The chosen folder becomes the stored target folder, which the booking dialog shows as well.
    Konten.Adress = S(QDir::toNativeSeparators(ordner));
    Konten.DebVon = S(von_->text().trimmed());
    Konten.DebBis = S(bis_->text().trimmed());
    DatevErgebnis ergebnis;
    {
        auto schreiber = DatevSchreiberAnlegen();
        Warten warten;
        ergebnis = DATEV_DebitorenExport(*schreiber, Konten.DebVon, Konten.DebBis,
                                         FortschrittAnzeige(this, QStringLiteral("Die Debitoren werden exportiert..."), QStringLiteral("Export")));
    }
    // Here the settings are saved after the export, so the folder and range are kept even when the
    // export writes nothing.
    FibuDateiSichern();
    if (ergebnis.geschrieben)
        accept();
}

void ZeigeFibuExport(QWidget* parent) {
    FibuExportDialog dialog(parent);
    // The dialog runs modally, and its result is not used.
    ausfuehren(dialog);
}

void ZeigeDebitorenExport(QWidget* parent) {
    DebitorenExportDialog dialog(parent);
    ausfuehren(dialog);
}

bool TextExportStarten(QWidget* parent, TextExportArt art, int id_k) {
    const TextExportVorgabe& v = TextExportVorgaben(art);
    // The default file name is placed in the current working directory.
    const QString start = QDir::current().filePath(QString::fromUtf8(v.datei));
    const QString pfad = speichernUnter(parent, QString::fromUtf8(v.titel), start, QString::fromUtf8(v.filter));
    if (pfad.isEmpty())
        return false;
    // The wait cursor stays until the function returns, including while any message from
    // TextExportSchreiben is shown.
    Warten warten;
    const bool ok = TextExportSchreiben(art, S(pfad), id_k,
                                        FortschrittAnzeige(parent, QString::fromUtf8(v.titel) + QStringLiteral("..."), QStringLiteral("Export")));
    // Only a written file is reported in the status line, with the path in native separators.
    if (ok)
        StatusText(Format("Exportiert: %s", S(QDir::toNativeSeparators(pfad)).c_str()));
    return ok;
}

} // namespace lumora
