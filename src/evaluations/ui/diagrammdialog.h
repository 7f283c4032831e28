// The chart of an evaluation: the gross turnover of each month (or treatment, staff member) as
// bars in one of the ten styles and three chosen colours, redrawn on every change, saved as a
// PNG or JPEG picture or printed.
#pragma once

#include "evaluations/auswertung.h"
#include "evaluations/diagramm.h"

#include <QDialog>

#include <functional>

class QChart;
class QChartView;
class QComboBox;
class QImage;
class QPrinter;

namespace lumora {

class DiagrammDialog : public QDialog {
    Q_OBJECT
  public:
    explicit DiagrammDialog(const Auswertung& a, QWidget* parent = nullptr);

    // Builds the chart anew from the chosen style and colours.
    void Zeichnen();
    // "Export": the picture of the chart as shown into the chosen file (PNG or JPEG by its
    // suffix). Returns the file written, empty when cancelled or failed (message shown).
    QString Exportieren();
    // "Print": the chart onto the printer chosen in the print dialog, as large as the page allows.
    bool Drucken();
    // The chart as shown, as a picture.
    QImage Bild() const;

    // What the commands ask; tests answer. Empty name: cancelled.
    std::function<QString(QWidget*)> exportDateiWaehlen;
    std::function<bool(QPrinter&, QWidget*)> druckDialog;

    QComboBox* Stil() const { return stil_; }
    QComboBox* BalkenFarbe() const { return balken_; }
    QComboBox* HintergrundFarbe() const { return hintergrund_; }
    QComboBox* TextFarbe() const { return text_; }
    QChartView* Ansicht() const { return ansicht_; }
    QChart* Diagramm() const;
    const DiagrammDaten& Daten() const { return daten_; }

  private:
    DiagrammDaten daten_;
    QComboBox* stil_;
    QComboBox* balken_;
    QComboBox* hintergrund_;
    QComboBox* text_;
    QChartView* ansicht_;
};

} // namespace lumora
