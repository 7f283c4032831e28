/*
 * Builds the treatment page, a splitter with the treatment list on the left and a form of three
 * line edits on the right, and moves data between that form and a BehandlungForm. The table
 * kFelder drives every step. The constructor makes one input per entry and keys it by the entry's
 * name in eingaben_. FormLesen copies each text into the member the entry points to, and
 * formZeigen writes each member back. Loading, new records and saving go through the three record
 * functions handed to the base page.
 */
#include "appointments/ui/behandlungsseite.h"

#include "base/befehle.h"
#include "base/programm.h"
#include "base/textformen.h"
#include "base/ui/oberflaeche.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSplitter>
#include <QVBoxLayout>

namespace lumora {

namespace {

// One form member: the input's object name, which is also its key in eingaben_, its row label, and
// a pointer to the BehandlungForm string it holds.
struct Feld {
    const char *name;
    const char *beschriftung;
    std::string BehandlungForm::*feld;
};

const Feld kFelder[] = {
    {"Kuerzel", "Kürzel", &BehandlungForm::Kuerzel},
    {"Dauer", "Dauer (Minuten)", &BehandlungForm::Dauer},
    {"Bezeichnung", "Bezeichnung", &BehandlungForm::Bezeichnung},
};

} // namespace

BehandlungsSeite::BehandlungsSeite(QWidget *parent)
    : DatensatzFormSeite(BehandlungModul(), {SetBehandlungRecord, BehandlungNeu, BehandlungSpeichern},
                         parent) {
    setObjectName(QStringLiteral("Behandlungsverwaltung"));
    BehandlungListeAnlegen(liste_);
    auto *teiler = geruestAnlegen({CMD_NEU, CMD_SPEICHERN, CMD_ABBRECHEN, CMD_SUCHEN, CMD_LOESCHEN,
                                   CMD_ERSTER, CMD_VORHERIGER, CMD_NAECHSTER, CMD_LETZTER},
                                  QStringLiteral("Alle Behandlunge im System"));

    // The form widget becomes the splitter's second pane, beside the list pane from
    // geruestAnlegen.
    formBereich_ = new QWidget(teiler);
    auto *rechts = new QVBoxLayout(formBereich_);
    rechts->setContentsMargins(0, 0, 0, 0);
    auto *box = new QGroupBox(QStringLiteral("Behandlung"), formBereich_);
    auto *form = new QFormLayout(box);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    for (const auto &f : kFelder) {
        auto *e = new QLineEdit(box);
        e->setObjectName(QString::fromUtf8(f.name));
        connect(e, &QLineEdit::textEdited, this, [this] { geaendert(); });
        eingaben_[f.name] = e;
        form->addRow(QString::fromUtf8(f.beschriftung), e);
    }
    // These lookups rely on "Dauer" being a kFelder name; operator[] on an unknown key would
    // insert a null pointer.
    eingaben_["Dauer"]->setMaximumWidth(90);
    eingaben_["Dauer"]->setAlignment(Qt::AlignRight);
    rechts->addWidget(box);
    rechts->addStretch();
    teiler->addWidget(formBereich_);
    // The list pane gets 3 parts and the form pane 2 parts of extra width; 600 and 420 are the
    // starting widths.
    teiler->setStretchFactor(0, 3);
    teiler->setStretchFactor(1, 2);
    teiler->setSizes({600, 420});

    zustandAktualisieren();
}

QLineEdit *BehandlungsSeite::Eingabe(const std::string &feld) const {
    auto it = eingaben_.find(feld);
    return it == eingaben_.end() ? nullptr : it->second;
}

BehandlungForm BehandlungsSeite::FormLesen() const {
    BehandlungForm f;
    // The key is copied only for an existing record, so a new record keeps a default-constructed
    // ID_B.
    if (!MyProg.Behandlung.New)
        f.ID_B = geladen_.ID_B;
    for (const auto &feld : kFelder)
        f.*feld.feld = S(eingaben_.at(feld.name)->text());
    return f;
}

void BehandlungsSeite::formZeigen(const BehandlungForm &form) {
    // laedt_ stays true while the inputs are filled from the record, so the fill can be told apart
    // from user edits.
    laedt_ = true;
    for (const auto &feld : kFelder)
        eingaben_.at(feld.name)->setText(U(form.*feld.feld));
    laedt_ = false;
}

} // namespace lumora
