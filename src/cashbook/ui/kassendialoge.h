// The small dialogs of the cash book: opening a new year, the booking templates and the chart
// of accounts, each as a management list or as a pick list.
#pragma once

#include "cashbook/buchungsvorlage.h"
#include "cashbook/kontenrahmen.h"
#include "base/listgrid.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace lumora {

class ListenAnsicht;

// How the cash-book dialogs are run: exec() by default; the widget tests replace it to fill in
// and confirm a dialog without an event loop of their own.
using DialogAusfuehrer = std::function<int(QDialog&)>;
DialogAusfuehrer& KassenDialogAusfuehrer();
int KassenDialogAusfuehren(QDialog& dialog);

// "Neues Jahr anlegen": the year before the earliest and after the latest of the cash book.
class NeuesJahrDialog : public QDialog {
    Q_OBJECT
public:
    explicit NeuesJahrDialog(QWidget* parent = nullptr);
    QComboBox* Jahre() const { return jahre_; }
    int Jahr() const;

private:
    QComboBox* jahre_;
};

// Booking templates: managed (new, edit, delete, help) or picked for the cash-book form.
class BuchungsvorlagenDialog : public QDialog {
    Q_OBJECT
public:
    enum class Modus { Verwalten, Waehlen };
    BuchungsvorlagenDialog(Modus modus, QWidget* parent = nullptr);

    ListGrid& Liste() { return liste_; }
    ListenAnsicht* Ansicht() const { return ansicht_; }
    // Pick mode: fills the form from the selected template and closes; tells the user to select one.
    void Uebernehmen();
    // The form that Uebernehmen fills.
    KassenbuchForm* ziel = nullptr;

    void Neu();
    void Bearbeiten();
    void Loeschen();

private:
    Modus modus_;
    ListGrid liste_;
    ListenAnsicht* ansicht_;
};

// The form of one template. The account button picks an account for the number and its name.
class BuchungsvorlageFormDialog : public QDialog {
    Q_OBJECT
public:
    BuchungsvorlageFormDialog(const BVorlageForm& form, bool neu, QWidget* parent = nullptr);
    BVorlageForm Form() const;
    QComboBox* Art() const { return art_; }
    QLineEdit* Text() const { return text_; }
    QLineEdit* Konto() const { return konto_; }
    QLineEdit* KontoText() const { return kntText_; }
    QLineEdit* Betrag() const { return betrag_; }
    QComboBox* MwSt() const { return mwst_; }
    void KontoWaehlen();

private:
    QComboBox* art_;
    QLineEdit* text_;
    QLineEdit* konto_;
    QLineEdit* kntText_;
    QLineEdit* betrag_;
    QComboBox* mwst_;
};

// The chart of accounts: managed or picked.
class KontenDialog : public QDialog {
    Q_OBJECT
public:
    enum class Modus { Verwalten, Waehlen };
    KontenDialog(Modus modus, QWidget* parent = nullptr);

    ListGrid& Liste() { return liste_; }
    ListenAnsicht* Ansicht() const { return ansicht_; }
    // Pick mode: the chosen account after OK.
    const KontoForm& Gewaehlt() const { return gewaehlt_; }
    void Uebernehmen();

    void Neu();
    void Bearbeiten();
    void Loeschen();

private:
    Modus modus_;
    ListGrid liste_;
    ListenAnsicht* ansicht_;
    KontoForm gewaehlt_;
};

class KontoFormDialog : public QDialog {
    Q_OBJECT
public:
    KontoFormDialog(const KontoForm& form, bool neu, QWidget* parent = nullptr);
    KontoForm Form() const;
    QLineEdit* Konto() const { return konto_; }
    QLineEdit* KontoText() const { return kntText_; }

private:
    QLineEdit* konto_;
    QLineEdit* kntText_;
};

// The period of the cash-book printout: from the first of the current month to today, both in
// the year shown; the checks of the core run on confirm, which reads "&Vorschau" or "&Drucken"
// by MyProg.KassePreview.
class KasseDruckenDialog : public QDialog {
    Q_OBJECT
public:
    explicit KasseDruckenDialog(QWidget* parent = nullptr);
    QLineEdit* Von() const { return von_; }
    QLineEdit* Bis() const { return bis_; }
    QPushButton* Ok() const { return ok_; }
    std::string VonText() const;
    std::string BisText() const;
    void accept() override;

private:
    QLineEdit* von_;
    QLineEdit* bis_;
    QPushButton* ok_;
};

} // namespace lumora
