// Where printouts go: the drawing surface on a QPainter (screen, printer, PDF, picture), the
// preview window "Vorschau", printing through the print dialog, the PDF file, and the receipt
// printer with its settings dialog.
#pragma once

#include "printing/barverkauf.h"
#include "printing/canvas.h"

#include <QDialog>
#include <QPainter>

#include <functional>
#include <map>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QScrollArea;

namespace lumora {

// Draws in page units onto the painter's target rectangle (1050 × 1485 mapped onto it).
class QPainterCanvas : public Canvas {
public:
    QPainterCanvas(QPainter& painter, const QRect& ziel);
    void SchriftSetzen(const Schrift& schrift) override;
    void Text(const Rechteck& box, const std::string& text, unsigned art) override;
    Rechteck TextMessen(const Rechteck& box, const std::string& text, unsigned art) override;
    void Linie(int x1, int y1, int x2, int y2, int breite) override;
    void Rahmen(const Rechteck& r) override;
    void RundRahmen(const Rechteck& r, int ecke) override;
    void Fuellen(const Rechteck& r, std::uint32_t farbe) override;
    bool Bild(const Rechteck& r, const std::string& datei) override;
    // On a printer its page layout; in full-page mode the origin is the sheet's corner.
    std::optional<DruckerSeite> Drucker() const override;
    void EinheitenProMillimeter(double einheiten) override;

private:
    QPainter& p_;
};

// Paints page drucken.SeiteCur of the current job onto the painter's rectangle.
void SeiteZeichnen(QPainter& painter, const QRect& ziel);

// The page of the preview.
class SeitenAnsicht : public QWidget {
    Q_OBJECT
public:
    explicit SeitenAnsicht(QWidget* parent = nullptr);
signals:
    void Gemalt();

protected:
    void paintEvent(QPaintEvent*) override;
};

// What printing and the PDF command ask the user; tests answer them.
struct DruckFragen {
    // The print dialog on the printer with the job's page range; false when cancelled.
    std::function<bool(QPrinter&, int seiten, QWidget* parent)> druckDialog;
    // The PDF file to write; empty when cancelled.
    std::function<QString(const QString& vorschlag, QWidget* parent)> pdfDatei;
};
DruckFragen& Fragen();

// "Vorschau": the job's pages with previous, next, print, PDF and zoom.
class VorschauFenster : public QDialog {
    Q_OBJECT
public:
    explicit VorschauFenster(QWidget* parent = nullptr);
    // Commands 1 print, 2 close, 3001 previous, 3002 next, 3003 zoom in, 3004 zoom out, 3005 PDF.
    void Befehl(int id);
    SeitenAnsicht* Seite() const { return seite_; }
    QString Status() const;
    QAction* Aktion(int id) const;

private:
    void knoepfeAktualisieren();
    SeitenAnsicht* seite_;
    QWidget* flaeche_;
    QLabel* status_;
    std::map<int, QAction*> aktionen_;
};

// Opens the preview of the current job and returns when it is closed.
int WinMainPrint(QWidget* parent);
// Prints the current job through the print dialog (page range, copies). Returns 0.
int Print(QWidget* parent);
// Writes every page of the current job to a PDF/A file; with an empty name the user chooses
// it. Returns the file written, empty when cancelled or failed (message shown).
QString PrintPDF(const QString& datei, QWidget* parent);

// A record window's printout: the job for the record started by beginnen, handed to ausgabe
// (Print, WinMainPrint) or written to a PDF file the user chooses, the job ended afterwards.
std::function<void(QWidget*, int)> Druckbefehl(bool (*beginnen)(int), int (*ausgabe)(QWidget*));
std::function<void(QWidget*, int)> PdfBefehl(bool (*beginnen)(int));

// The document window's receipt printer.
void VorgangBondrucken(QWidget* parent, int vorgangId);

// The receipt printer's settings ("Barverkauf").
class BarverkaufDialog : public QDialog {
    Q_OBJECT
public:
    explicit BarverkaufDialog(int vorgangId, QWidget* parent = nullptr);
    EINST_BV Lesen() const;
    void Speichern();
    void Testdruck();
    QComboBox* Drucker() const { return drucker_; }

private:
    int vorgangId_;
    QComboBox* drucker_;
    QComboBox* terminal_;
    QLineEdit* anzahl_;
    QLineEdit* kunde_;
    QLineEdit* mitarbeiter_;
    EINST_BV geladen_;
};

// Prints the receipt of a document on the receipt printer of the settings.
bool Print_Barverkauf(QWidget* parent, int vorgangId);
// Draws a receipt onto a painter 80 mm wide (also for the PDF and picture checks).
void BonZeichnen(QPainter& p, int breitePixel, const std::vector<BonZeile>& zeilen);

} // namespace lumora
