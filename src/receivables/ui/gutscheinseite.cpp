/*
 * Builds the voucher page on the record-window base. It holds the address's vouchers, the list of
 * all vouchers, a form of seven text fields plus the redemption checkbox, and a row of buttons for
 * the text file and the printouts. kBindungen ties each widget name to a GutscheinForm member, so
 * FormLesen and formZeigen copy every text field in one loop each way; the checkbox is handled on
 * its own. form_ holds the record last loaded or primed, and FormLesen starts from it, so members
 * without a widget, such as ID_GU, carry over into a save. laedt_ is set while fields are filled
 * so that change signals do not mark the record changed.
 */
#include "receivables/ui/gutscheinseite.h"

#include "base/befehle.h"
#include "base/datum.h"
#include "base/programm.h"
#include "base/textformen.h"
#include "base/ui/eingaben.h"
#include "base/ui/listenmodell.h"
#include "base/ui/oberflaeche.h"
#include "receivables/mahnung.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace lumora {

namespace {

// One form field: the widget's object name, which is also its key in felder_, and the
// GutscheinForm member it shows.
struct Bindung {
    const char *name;
    std::string GutscheinForm::*feld;
};

// These are the text fields only. Eingeloest is a bool and is read from eingeloest_ instead.
const Bindung kBindungen[] = {{"Nummer", &GutscheinForm::Nummer},         {"Datum", &GutscheinForm::Datum},
                              {"Wert", &GutscheinForm::Wert},             {"Gueltigbis", &GutscheinForm::Gueltigbis},
                              {"Bemerkung", &GutscheinForm::Bemerkung},   {"Text", &GutscheinForm::Text},
                              {"EL_am", &GutscheinForm::EL_am}};

} // namespace

GutscheinSeite::GutscheinSeite(QWidget *parent) : DatensatzSeite(GutscheinModul(), parent) {
    setObjectName(QStringLiteral("Gutscheinsverwaltung"));
    GutscheinListeAnlegen(liste_);
    GutscheinListeAnlegen(alle_);
    auto *teiler = geruestAnlegen({CMD_NEU, CMD_SPEICHERN, CMD_ABBRECHEN, CMD_SUCHEN, CMD_LOESCHEN, CMD_ERSTER,
                                   CMD_VORHERIGER, CMD_NAECHSTER, CMD_LETZTER},
                                  QStringLiteral("Gutscheine des Kunden"));
    alleListeAnlegen(alle_, QStringLiteral("Alle Gutscheine"), QStringLiteral("AlleGutscheine"), AddAllAlleGutscheinInList);

    rollbarerFormBereich(teiler, [this](QWidget *bereich) {
        auto *layout = new QVBoxLayout(bereich);
        // Registers the widget under its name. Line edits, date fields included, report user edits
        // through textEdited; setText does not emit that signal, so no laedt_ check is needed
        // there.
        auto feld = [this](const char *name, QWidget *w) {
            w->setObjectName(QString::fromUtf8(name));
            felder_[name] = w;
            if (auto *e = qobject_cast<QLineEdit *>(w))
                connect(e, &QLineEdit::textEdited, this, [this] { geaendert(); });
            return w;
        };
        auto *box = new QGroupBox(QStringLiteral("Gutschein"), bereich);
        auto *f = new QFormLayout(box);
        f->addRow(QStringLiteral("Nummer"), feld("Nummer", new QLineEdit(box)));
        f->addRow(QStringLiteral("Datum"), feld("Datum", new DatumEingabe(QStringLiteral("Datum"), box)));
        auto *wert = new QLineEdit(box);
        wert->setAlignment(Qt::AlignRight);
        f->addRow(QStringLiteral("Wert(€)"), feld("Wert", wert));
        f->addRow(QStringLiteral("Gültig bis"), feld("Gueltigbis", new DatumEingabe(QStringLiteral("Gültig bis"), box)));
        f->addRow(QStringLiteral("Bemerkung"), feld("Bemerkung", new QLineEdit(box)));
        auto *text = new QPlainTextEdit(box);
        text->setMinimumHeight(120);
        // textChanged also fires when formZeigen sets the text, hence the laedt_ guard.
        connect(text, &QPlainTextEdit::textChanged, this, [this] {
            if (!laedt_)
                geaendert();
        });
        f->addRow(QStringLiteral("Gutschein- Text"), feld("Text", text));
        auto *einloesung = new QHBoxLayout;
        eingeloest_ = new QCheckBox(QStringLiteral("Eingelöst"), box);
        eingeloest_->setObjectName(QStringLiteral("Eingeloest"));
        // clicked fires only on user clicks, not on the setChecked in formZeigen.
        connect(eingeloest_, &QCheckBox::clicked, this, [this](bool an) {
            // Ticked without a date: today; the date goes when unticked at save.
            auto *am = static_cast<QLineEdit *>(felder_.at("EL_am"));
            if (an && am->text().isEmpty())
                am->setText(U(HeuteText()));
            geaendert();
        });
        einloesung->addWidget(eingeloest_);
        einloesung->addWidget(new QLabel(QStringLiteral("am"), box));
        einloesung->addWidget(feld("EL_am", new DatumEingabe(QStringLiteral("am"), box)));
        f->addRow(einloesung);
        layout->addWidget(box);

        // KnopfReihe records each button in knoepfe_ under its text, which is how Knopf and
        // zustandErgaenzen find it.
        layout->addLayout(KnopfReihe(bereich,
                                     {{"&Öffnen", [this] { textOeffnen(); }},
                                      {"Gutschein DRUCKEN", [this] { druckeMit(drucken); }},
                                      {"DRUCKVORSCHAU", [this] { druckeMit(vorschau); }},
                                      {"Als PDF", [this] { druckeMit(pdf); }}},
                                     knoepfe_));
        layout->addStretch();
    });
    teiler->setSizes({560, 520});
    zustandAktualisieren();
}

QWidget *GutscheinSeite::Feld(const std::string &name) const {
    // The checkbox is not in felder_, so its name is answered here.
    if (name == "Eingeloest")
        return eingeloest_;
    auto it = felder_.find(name);
    return it == felder_.end() ? nullptr : it->second;
}

QPushButton *GutscheinSeite::Knopf(const std::string &text) const {
    auto it = knoepfe_.find(text);
    return it == knoepfe_.end() ? nullptr : it->second;
}

int GutscheinSeite::kunde() const { return AtoI(MyProg.Kundennr); }

GutscheinForm GutscheinSeite::FormLesen() const {
    // Starts from form_ so that keys and other members without a widget keep their loaded values.
    GutscheinForm f = form_;
    for (const Bindung &b : kBindungen)
        f.*b.feld = EingabeWert(felder_.at(b.name));
    f.Eingeloest = eingeloest_->isChecked();
    return f;
}

void GutscheinSeite::formZeigen(const GutscheinForm &form) {
    // The previous flag is restored rather than cleared, so a call inside another loading step
    // keeps that step's guard on.
    const bool vorher = laedt_;
    laedt_ = true;
    for (const Bindung &b : kBindungen)
        EingabeSetzen(felder_.at(b.name), form.*b.feld);
    eingeloest_->setChecked(form.Eingeloest);
    laedt_ = vorher;
}

void GutscheinSeite::datensatzZeigen(int id_gu) {
    if (id_gu > 0) {
        SetGutscheinRecord(form_, 0, id_gu, 1);
    } else {
        form_ = GutscheinForm{};
        MyProg.Gutschein = tagSTATUS{};
    }
    formZeigen(form_);
}

bool GutscheinSeite::formNeu() {
    // A local form is used so that a refused new voucher leaves form_ and the fields untouched.
    GutscheinForm f;
    if (!GutscheinNeu(f))
        return false;
    form_ = f;
    formZeigen(f);
    return true;
}

int GutscheinSeite::formSpeichern() {
    GutscheinForm f = FormLesen();
    // The voucher is saved for the address shown (MyProg.Kundennr).
    return GutscheinSpeichern(f, kunde());
}

QWidget *GutscheinSeite::neuFokus() const { return felder_.at("Nummer"); }

void GutscheinSeite::zustandErgaenzen(const DatensatzBefehle &befehle) {
    // The checkbox is usable while there is something to save, while a stored voucher is shown, or
    // while a new one is being entered.
    const bool bearbeitbar = befehle.Speichern || !form_.ID_GU.empty();
    eingeloest_->setEnabled(bearbeitbar || MyProg.Gutschein.New);
    // The print buttons are enabled only for a stored voucher that is not new, and only while
    // saving is not offered.
    const bool gezeigt = !form_.ID_GU.empty() && !MyProg.Gutschein.New;
    for (const char *k : {"Gutschein DRUCKEN", "DRUCKVORSCHAU", "Als PDF"})
        knoepfe_.at(k)->setEnabled(gezeigt && !befehle.Speichern);
}

void GutscheinSeite::textOeffnen() {
    // When the module registration has set the hook, it replaces the file dialog. An empty name
    // means the choice was cancelled.
    const std::string datei =
        textDateiWaehlen ? textDateiWaehlen(this)
                         : S(QFileDialog::getOpenFileName(this, QStringLiteral("Text-Datei öffnen"), QString(),
                                                          QStringLiteral("Text (*.txt)")));
    if (datei.empty())
        return;
    // No letter date is passed, so placeholders stay as they are in the file.
    EingabeSetzen(felder_.at("Text"), BriefTextLesen(datei));
    geaendert();
}

} // namespace lumora
