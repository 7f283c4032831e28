// The export dialogs: "DATEV-Export" of the bookings, "Debitorenexport" of the customer master
// records, and the save dialog of the text exports, each with a progress window that can cancel.
#pragma once

#include "export/textexport.h"

#include <QDialog>
#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace lumora {

class DatumEingabe;

// How the export dialogs are run and which file or folder the user picks; the widget tests
// replace them to fill in a dialog and answer the file dialogs without an event loop.
struct ExportDialogHaken {
    std::function<int(QDialog&)> ausfuehren;
    std::function<QString(QWidget* parent, const QString& titel, const QString& start, const QString& filter)>
        speichernUnter;
    std::function<QString(QWidget* parent, const QString& start)> ordnerWaehlen;
};
ExportDialogHaken& ExportHaken();

// "DATEV-Export": period, target folder, the adviser's and client's numbers, the accounts and
// the chart of accounts, all kept in "Fibu.dat".
class FibuExportDialog : public QDialog {
    Q_OBJECT
public:
    explicit FibuExportDialog(QWidget* parent = nullptr);
    // Stores the inputs, checks them, saves "Fibu.dat" and exports; closes after a written export.
    void Exportieren();
    void OrdnerWaehlen();

    DatumEingabe* Von() const { return von_; }
    DatumEingabe* Bis() const { return bis_; }
    QLineEdit* Ordner() const { return ordner_; }
    QLineEdit* Feld(const char* name) const;
    QCheckBox* Kasse() const { return kasse_; }
    QCheckBox* Festschreiben() const { return festschreiben_; }
    QComboBox* Skr() const { return skr_; }
    QComboBox* Kontenlaenge() const { return laenge_; }

private:
    void eingabenLesen();
    DatumEingabe* von_;
    DatumEingabe* bis_;
    QLineEdit* ordner_;
    std::vector<std::pair<const char*, QLineEdit*>> felder_;
    QCheckBox* kasse_;
    QCheckBox* festschreiben_;
    QComboBox* skr_;
    QComboBox* laenge_;
};

// "Debitorenexport": the range of customer numbers; the folder is asked when exporting.
class DebitorenExportDialog : public QDialog {
    Q_OBJECT
public:
    explicit DebitorenExportDialog(QWidget* parent = nullptr);
    void Exportieren();
    QLineEdit* Von() const { return von_; }
    QLineEdit* Bis() const { return bis_; }

private:
    QLineEdit* von_;
    QLineEdit* bis_;
};

void ZeigeFibuExport(QWidget* parent);
void ZeigeDebitorenExport(QWidget* parent);

// Asks for the file with the export's title, default name and filter, starting in the current
// folder, and writes it with progress. Returns true when the file was written.
bool TextExportStarten(QWidget* parent, TextExportArt art, int id_k = 0);

} // namespace lumora
