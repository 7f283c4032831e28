// The dialog of the imports from delimited text files (customers, articles, supplier prices): a
// button that reads a file into the grid of the columns "A" .. "Z", one drop-down per field
// naming the column that holds it, and the commands of the import below. The import's own
// dialog adds its commands and calls its core with the chosen columns.
#pragma once

#include "base/importdatei.h"
#include "base/listgrid.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QBoxLayout;
class QComboBox;
class QLabel;
class QPushButton;

namespace lumora {

class ListenAnsicht;

class ImportDialog : public QDialog {
    Q_OBJECT
  public:
    // lesen reads a file into the grid and returns its rows (-1 when it could not be read);
    // felder are the labels of the drop-downs in their order.
    ImportDialog(const QString& titel, const QString& oeffnenText, const QString& dateiTitel,
                 std::function<int(const std::string& pfad, ListGrid& grid)> lesen,
                 const std::vector<const char*>& felder, QWidget* parent = nullptr);

    ListGrid& Liste() { return liste_; }
    const ListGrid& Liste() const { return liste_; }
    ListenAnsicht* Ansicht() const { return ansicht_; }
    // The drop-down of field i (in the order given) and the grid column it names, -1 for none.
    QComboBox* Auswahl(int feld) const { return auswahl_[static_cast<std::size_t>(feld)]; }
    int Spalte(int feld) const;

    // The open button: the file dialog, then DateiLaden.
    void DateiOeffnen();
    // Reads the file into the grid; false when it could not be read.
    bool DateiLaden(const QString& pfad);

    // Whether an import of this dialog wrote rows (the program's lists are then read again).
    bool Geschrieben() const { return geschrieben_; }

    // The file chooser of the open button; tests put their file here.
    std::function<QString(QWidget* parent)> dateiWaehlen;

  protected:
    // Adds a command button to the row under the grid (before "Schließen").
    QPushButton* KnopfHinzufuegen(const QString& text, const QString& name, std::function<void()> aktion);
    // A progress window with "Abbrechen" for a long run; shows itself after half a second.
    ImportFortschritt Fortschritt(const QString& text);
    // Notes what a run wrote.
    void Ergebnis(const ImportErgebnis& ergebnis);

  private:
    // The columns as wide as their header and the first rows of the file.
    void breitenEinpassen();

    std::function<int(const std::string&, ListGrid&)> lesen_;
    QString dateiTitel_;
    ListGrid liste_;
    ListenAnsicht* ansicht_ = nullptr;
    std::vector<QComboBox*> auswahl_;
    QBoxLayout* knoepfe_ = nullptr;
    QLabel* datei_ = nullptr;
    bool geschrieben_ = false;
};

// How the program runs an import dialog: exec() unless a test puts its own run here.
std::function<void(ImportDialog& dialog)>& ImportDialogAusfuehren();
// Runs the dialog (modal) and returns whether it wrote rows.
bool ImportDialogZeigen(ImportDialog& dialog);

} // namespace lumora
