// The appointment window: staff choice (or "Alle") and date, the day list in quarter-hour rows
// with the done box, the tab "Wochenansicht" with the week drawn Monday to Saturday and a box per
// appointment, the commands, the print button, and the reminders of this workstation.
#pragma once

#include "appointments/termin.h"
#include "base/listgrid.h"
#include "base/ui/modulseite.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QDialog;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTimer;

namespace lumora {

class DatumEingabe;
class ListenAnsicht;
class TerminDialog;

// One appointment in the weekly view ("ZEP_T_Ctrl"): a rounded box with its text; releasing the
// left mouse button on it opens the appointment.
class TerminKastenFeld : public QWidget {
    Q_OBJECT
  public:
    TerminKastenFeld(const WochenTermin &termin, QWidget *parent);
    int Id() const { return termin_.id; }
    const WochenTermin &Termin() const { return termin_; }
  signals:
    void Geklickt(int id);

  protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

  private:
    WochenTermin termin_;
};

// The week Monday to Saturday from 07:00 to 20:00 with the boxes of its appointments.
class WochenAnsicht : public QWidget {
    Q_OBJECT
  public:
    explicit WochenAnsicht(QWidget *parent = nullptr);
    // Destroys the boxes and places those of the week of datum.
    void Setzen(const std::vector<WochenTermin> &termine, const std::string &datum);
    std::vector<TerminKastenFeld *> Kaesten() const;
    WochenRaster Raster() const;
  signals:
    void TerminGeklickt(int id);

  protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

  private:
    void platzieren();
    std::string datum_;
    std::vector<std::string> woche_;
};

class TerminSeite : public ModulSeite {
    Q_OBJECT
  public:
    explicit TerminSeite(QWidget *parent = nullptr);
    bool Befehl(int id) override;
    void Gezeigt() override;
    void Neuladen() override { geladen_ = false; }
    // Whether the staff choice and the day were read (the page was shown).
    bool Geladen() const { return geladen_; }
    QString HilfeThema() const override { return QStringLiteral("Terminverwaltung"); }

    // What the window gets from the modules above it.
    std::function<int(QWidget *)> kundeSuchen;
    std::function<void(QWidget *, std::function<void(int id_b)> genommen)> behandlungSuchen;
    std::function<void(int id_k)> kundeZeigen;
    std::function<void(QWidget *, const std::string &mitarbeiter, const std::string &datum)> drucken;
    // Runs the appointment dialog; by default modal (exec). Tests answer it.
    std::function<void(TerminDialog &)> dialogAusfuehren;

    // Fills the staff choice (the logged-in user preset, else "Alle"), the day list and the week.
    void Laden();
    // Rebuilds the day list and the week of the chosen staff member and date.
    void Aktualisieren();

    // The commands.
    void Neu();
    void Aendern();
    void Loeschen();
    void Duplizieren();
    void ZumKunden();
    void Drucken();
    void ZeileDoppelklick(int zeile);
    void ErledigtUmschalten(int zeile);
    void TerminOeffnen(int id_tv);

    // Asks the core for the reminders that are due and shows them in the notice.
    void ErinnerungenPruefen(bool beimStart = false);
    // The missed reminders of today now, then a check every 30 seconds.
    void ErinnerungenStarten();
    QDialog *Erinnerung() const { return erinnerung_; }
    QListWidget *ErinnerungsListe() const;

    ListGrid &Liste() { return liste_; }
    ListenAnsicht *Ansicht() const { return ansicht_; }
    QComboBox *Mitarbeiter() const { return mitarbeiter_; }
    DatumEingabe *Datum() const { return datum_; }
    QTabWidget *Reiter() const { return reiter_; }
    WochenAnsicht *Woche() const { return woche_; }
    QPushButton *DruckKnopf() const { return druckKnopf_; }

  private:
    std::string mitarbeiter() const;
    std::string datum() const;
    // The appointment of the selected row (0 for none) and whether a row is selected.
    int gewaehlt() const;
    // Opens the dialog; returns the saved key or 0.
    int dialog(const TerminForm &form, TerminModus modus);

    ListGrid liste_;
    ListenAnsicht *ansicht_;
    QComboBox *mitarbeiter_;
    DatumEingabe *datum_;
    QTabWidget *reiter_;
    WochenAnsicht *woche_;
    QPushButton *druckKnopf_;
    QTimer *erinnerungsUhr_ = nullptr;
    QPointer<QDialog> erinnerung_;
    bool geladen_ = false;
    bool laedt_ = false;
};

} // namespace lumora
