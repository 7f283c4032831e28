// Inputs the module windows share: the drop-down that refills itself from stored values, the
// one date input, and the bar of record commands above a module's list and form.
#pragma once

#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

class QAction;
class QBoxLayout;
class QCalendarWidget;
class QDialog;
class QLabel;
class QPushButton;
class QLayout;
class QLabel;
class QPushButton;

namespace lumora {

class ModulSeite;

// A drop-down that may accept typed text and, each time it opens or takes the cursor, offers the
// fixed entries plus whatever the refill returns (e.g. the stored values of a column). Typed text
// is completed from the entries by its beginning (any case): "st" shows "Stammkundin" with the
// completed part selected; on leaving, the list's spelling is taken. A drop-down that takes no
// typed text offers its list only.
class AuswahlFeld : public QComboBox {
public:
    AuswahlFeld(std::vector<std::string> fest, std::function<std::vector<std::string>()> nachladen, bool editierbar,
                QWidget* parent);
    void showPopup() override;
    // Selects the matching entry; a value the list does not offer is shown as typed text (or, in
    // a fixed list, added so a stored value stays visible).
    void wertSetzen(const std::string& wert);
    void festSetzen(std::vector<std::string> fest);

protected:
    void focusInEvent(QFocusEvent* ereignis) override;

private:
    void nachladen();
    void eintraegeSetzen(const std::vector<std::string>& dazu);
    std::vector<std::string> fest_;
    std::function<std::vector<std::string>()> nachladen_;
};

// The date input of every window: typed (digits and dots, at most TT.MM.JJJJ) or picked from a
// calendar that opens from the button at its right end, with Alt+Down or with F4. It holds text,
// not a date, so a stored value shows as it is and the save that reads it decides: the core
// checks every date with DatumEingabePruefen, shows the message and stores nothing when it is
// wrong. Meanwhile a text that is no date is marked and its tooltip says why; on leaving the
// input, short forms (1.3.2025, 01032025) are written out as 01.03.2025.
class DatumEingabe : public QLineEdit {
    Q_OBJECT
  public:
    // feld is the input's label, named in the tooltip of a wrong date.
    DatumEingabe(const QString &feld, QWidget *parent);
    // Opens the calendar on the shown date (today when there is none). Picking a day writes it
    // into the input as the user's edit (textEdited) and closes the calendar.
    void KalenderOeffnen();
    // The calendar while it is open, else nullptr.
    QCalendarWidget *Kalender() const;
    // Whether the text is a date or empty.
    bool Gueltig() const;

  protected:
    void keyPressEvent(QKeyEvent *ereignis) override;

  private:
    void markieren();
    void ausschreiben();
    QString feld_;
    QCalendarWidget *kalender_ = nullptr;
};

// The inputs (every widget taking Tab focus) of a form area in reading order, from its layouts:
// a grid of group boxes is read column by column (the left column down, then the right one), a
// part spanning every column closing what stands above it; a grid of single inputs is read line
// by line; forms and rows in their order. Containers are read inside.
std::vector<QWidget *> EingabenInLeseReihenfolge(QWidget *bereich);
// Sets the Tab order of these inputs in the order given.
void TabReihenfolgeSetzen(const std::vector<QWidget *> &eingaben);

// In a dialog, Enter presses standard wherever the cursor stands: every other push button of
// the dialog loses its Enter (auto default) and keeps the click and the space bar.
void EnterLoestAus(QWidget *dialog, QPushButton *standard);

// The text of a form input (line, drop-down, text area), and setting it: a drop-down selects
// the matching entry; a value it does not offer is shown as typed text when it is editable and
// added as an entry otherwise, so a stored value always stays visible.
std::string EingabeWert(const QWidget* w);
void EingabeSetzen(QWidget* w, const std::string& wert);

// The large bold title at the top left of a module window ("Kassenbuch", "Offene Posten").
QLabel* SeitenTitel(const QString& text, QWidget* eltern);
// A read-only sum beside a list: bold, right-aligned, framed, at least mindestBreite wide; the
// object name lets tests find it.
QLabel* SummenFeld(const QString& name, int mindestBreite, QWidget* eltern);
// The layout of a print dialog: its form above "&Vorschau" (or "&Drucken" when printing
// directly) as the default button and "Abbre&chen"; returns the default button.
QPushButton* DruckDialogAufbauen(QDialog* dialog, QLayout* form, bool vorschau);

// A row of command buttons under a form: each button runs its function and is kept in ablage by
// its text (for the state rules and tests). Returns the row's layout.
QBoxLayout* KnopfReihe(QWidget* eltern, std::initializer_list<std::pair<const char*, std::function<void()>>> knoepfe,
                       std::map<std::string, QPushButton*>& ablage);

// Puts the bar of record commands (200 new ... 213 print) at the top of a module window; each
// button sends its command to seite->Befehl and carries the command's help text. Returns the
// buttons by command.
std::map<int, QAction*> DatensatzLeiste(ModulSeite* seite, QBoxLayout* layout, std::initializer_list<int> befehle);

// Progress of a long run (import, export) in a window with "Abbrechen", shown when the run takes
// longer than half a second; returns false once the user cancelled. The run calls it between its
// steps, and with erledigt == gesamt at the end, which closes the window.
std::function<bool(long long erledigt, long long gesamt)> FortschrittAnzeige(QWidget* parent, const QString& text,
                                                                            const QString& titel);

} // namespace lumora
