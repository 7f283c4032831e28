/*
 * Builds the staff page and moves a MitarbeiterForm in and out of its widgets. The constructor
 * adds a scrollable form pane beside the list, and formAufbauen lays out person data, activities,
 * login, rights and a remark box. Every text input goes into texte_ and every check box into
 * kaesten_ under its column name. FormLesen, formZeigen, zustandErgaenzen and Eingabe all find
 * their widgets through these maps. The rights boxes are named by rechtSpalte and kEinzelrechte
 * and are read through MITARBEITER_RECHTE, so those names must agree.
 */
#include "appointments/ui/mitarbeiterseite.h"

#include "base/befehle.h"
#include "base/programm.h"
#include "base/textformen.h"
#include "base/ui/eingaben.h"
#include "base/ui/oberflaeche.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QVBoxLayout>

namespace lumora {

namespace {

// A line edit bound to a string member of MitarbeiterForm, with its object name and map key and
// its row label.
struct TextFeld {
    const char *name;
    const char *beschriftung;
    std::string MitarbeiterForm::*feld;
};

// The text inputs after the department, in column order.
const TextFeld kTexte[] = {
    {"Vorname", "Vorname", &MitarbeiterForm::Vorname},
    {"Name", "Name", &MitarbeiterForm::Name},
    {"Strasse", "Straße", &MitarbeiterForm::Strasse},
    {"PLZ", "PLZ", &MitarbeiterForm::PLZ},
    {"Ort", "Ort", &MitarbeiterForm::Ort},
    {"Tel", "Telefon", &MitarbeiterForm::Tel},
    {"Handy", "Handy", &MitarbeiterForm::Handy},
};

// A check box bound to an int member of MitarbeiterForm: checked is stored as 1, unchecked as 0.
struct Kasten {
    const char *name;
    const char *beschriftung;
    int MitarbeiterForm::*feld;
};

// The label "Behandler" is shown for the Monteur member; the box's name, and so its key, stays
// "Monteur".
const Kasten kTaetigkeiten[] = {
    {"Kundenbetreuer", "Kundenbetreuer", &MitarbeiterForm::Kundenbetreuer},
    {"Monteur", "Behandler", &MitarbeiterForm::Monteur},
};

// The right boxes as the window groups them: one row per area, the columns access, new, change,
// delete; the areas with a single right share the last row.
const char *const kRechteZeilen[] = {"Kundenverwaltung", "Artikelverwaltung", "Mitarbeiterverwaltung"};
// Column headers in the order of the suffixes in rechtSpalte.
const char *const kRechteSpalten[] = {"Zugriff", "Neu", "Ändern", "Löschen"};
// Row z of the rights grid uses kRechtePrefix[z], so this table must stay in the same order as
// kRechteZeilen.
const char *const kRechtePrefix[] = {"Berecht_KV", "Berecht_AV", "Berecht_MA"};
const std::pair<const char *, const char *> kEinzelrechte[] = {{"Berecht_OP", "Offene Posten"},
                                                               {"Berecht_Termine", "Terminverwaltung"},
                                                               {"Berecht_Auswertung", "Auswertungen"},
                                                               {"Berecht_Self", "Kassenbuch"}};

// Column names of the four-box rows: the access box of the staff area is Berecht_Mitarbeiter.
std::string rechtSpalte(int zeile, int spalte) {
    // Suffixes by column. For example, row 1, column 2 gives "Berecht_AV_Chang", and row 0, column
    // 0 gives plain "Berecht_KV".
    static const char *const endungen[] = {"", "_New", "_Chang", "_Del"};
    // The staff row's access box breaks the pattern: it is "Berecht_Mitarbeiter", not
    // "Berecht_MA".
    if (zeile == 2 && spalte == 0)
        return "Berecht_Mitarbeiter";
    return std::string(kRechtePrefix[zeile]) + endungen[spalte];
}

} // namespace

MitarbeiterSeite::MitarbeiterSeite(QWidget *parent)
    : DatensatzFormSeite(MitarbeiterModul(), {SetMitarbeiterRecord, MitarbeiterNeu, MitarbeiterSpeichern},
                         parent) {
    setObjectName(QStringLiteral("Mitarbeiterverwaltung"));
    MitarbeiterListeAnlegen(liste_);
    auto *teiler = geruestAnlegen({CMD_NEU, CMD_SPEICHERN, CMD_ABBRECHEN, CMD_LOESCHEN, CMD_ERSTER,
                                   CMD_VORHERIGER, CMD_NAECHSTER, CMD_LETZTER},
                                  QStringLiteral("Alle Mitarbeiter"));

    // formAufbauen fills the area that rollbarerFormBereich hands over. The splitter then starts
    // at widths 680 and 600.
    rollbarerFormBereich(teiler, [this](QWidget *bereich) { formAufbauen(bereich); });
    teiler->setSizes({680, 600});

    // Runs once the form is set up, because zustandErgaenzen looks up the password inputs and the
    // rights boxes with at.
    zustandAktualisieren();
}

void MitarbeiterSeite::formAufbauen(QWidget *bereich) {
    // Grid layout: person data in column 0 over rows 0 to 1, activities at (0,1), login at (1,1),
    // rights in row 2 and the remark in row 3, each of those two across both columns.
    auto *raster = new QGridLayout(bereich);

    // Person and address.
    auto *person = new QGroupBox(QStringLiteral("Mitarbeiter"), bereich);
    auto *personForm = new QFormLayout(person);
    personForm->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    personalNr_ = new QLineEdit(person);
    personalNr_->setObjectName(QStringLiteral("ID_MA"));
    // The personnel number is shown only, never typed; FormLesen takes the key from the loaded
    // record, not from this input.
    personalNr_->setReadOnly(true);
    personalNr_->setFocusPolicy(Qt::NoFocus);
    personForm->addRow(QStringLiteral("PersonalNr."), personalNr_);
    abteilung_ = new QComboBox(person);
    abteilung_->setObjectName(QStringLiteral("Abteilung"));
    // The box is editable but NoInsert: a department typed outside MITARBEITER_ABTEILUNGEN stays
    // as edit text and is not added to the list.
    abteilung_->setEditable(true);
    abteilung_->setInsertPolicy(QComboBox::NoInsert);
    abteilung_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (const auto &a : MITARBEITER_ABTEILUNGEN)
        abteilung_->addItem(U(a));
    // currentTextChanged also fires on programmatic changes, unlike textEdited, so formZeigen's
    // fill emits it while laedt_ is set.
    connect(abteilung_, &QComboBox::currentTextChanged, this, [this] { geaendert(); });
    personForm->addRow(QStringLiteral("Abteilung"), abteilung_);
    for (const auto &t : kTexte) {
        auto *e = new QLineEdit(person);
        e->setObjectName(QString::fromUtf8(t.name));
        connect(e, &QLineEdit::textEdited, this, [this] { geaendert(); });
        texte_[t.name] = e;
        personForm->addRow(QString::fromUtf8(t.beschriftung), e);
    }
    raster->addWidget(person, 0, 0, 2, 1);

    // Makes a check box, connects it to geaendert and registers it in kaesten_ under its column
    // name, which is how Eingabe, FormLesen and formZeigen find it later.
    auto neuerKasten = [&](const std::string &name, const QString &text, QWidget *eltern) {
        auto *k = new QCheckBox(text, eltern);
        k->setObjectName(U(name));
        connect(k, &QCheckBox::toggled, this, [this] { geaendert(); });
        kaesten_[name] = k;
        return k;
    };

    auto *taetigkeit = new QGroupBox(QStringLiteral("Tätigkeit"), bereich);
    auto *taetigkeitLayout = new QVBoxLayout(taetigkeit);
    for (const auto &k : kTaetigkeiten)
        taetigkeitLayout->addWidget(neuerKasten(k.name, QString::fromUtf8(k.beschriftung), taetigkeit));
    taetigkeitLayout->addStretch();
    raster->addWidget(taetigkeit, 0, 1);

    // Login: the lock box disables the password and the rights.
    auto *zugang = new QGroupBox(QStringLiteral("Anmeldung"), bereich);
    auto *zugangForm = new QFormLayout(zugang);
    zugangForm->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    auto *sperren = neuerKasten("Zugang_sperren", QStringLiteral("Zugang sperren"), zugang);
    // Besides marking a change, the lock box re-runs the state update, which enables or disables
    // the password and rights through zustandErgaenzen.
    connect(sperren, &QCheckBox::toggled, this, [this] { zustandAktualisieren(); });
    zugangForm->addRow(QString(), sperren);
    // The two password inputs also go into texte_, so Eingabe and the lookups with at find them.
    // They are not in kTexte, so FormLesen and formZeigen handle them on their own.
    for (const auto &[name, text] :
         {std::pair<const char *, const char *>{"Password", "Kennwort"},
          std::pair<const char *, const char *>{"Password2", "Kennwortbestätigung"}}) {
        auto *e = new QLineEdit(zugang);
        e->setObjectName(QString::fromUtf8(name));
        // The inputs are masked. formZeigen still writes the form's Password and Password2 strings
        // into them.
        e->setEchoMode(QLineEdit::Password);
        connect(e, &QLineEdit::textEdited, this, [this] { geaendert(); });
        texte_[name] = e;
        zugangForm->addRow(QString::fromUtf8(text), e);
    }
    raster->addWidget(zugang, 1, 1);

    auto *rechte = new QGroupBox(QStringLiteral("Berechtigungen"), bereich);
    auto *rechteRaster = new QGridLayout(rechte);
    for (int s = 0; s < 4; ++s) {
        auto *kopf = new QLabel(QString::fromUtf8(kRechteSpalten[s]), rechte);
        kopf->setAlignment(Qt::AlignCenter);
        rechteRaster->addWidget(kopf, 0, s + 1);
    }
    // Three rows of four boxes, 12 in all, named by rechtSpalte. Grid column 0 holds the area
    // label, columns 1 to 4 hold the boxes under the headers of row 0.
    for (int z = 0; z < 3; ++z) {
        rechteRaster->addWidget(new QLabel(QString::fromUtf8(kRechteZeilen[z]), rechte), z + 1, 0);
        for (int s = 0; s < 4; ++s)
            rechteRaster->addWidget(neuerKasten(rechtSpalte(z, s), QString(), rechte), z + 1, s + 1,
                                    Qt::AlignCenter);
    }
    // The four single rights sit in one row below, across all five grid columns; with the 12 grid
    // boxes that makes 16 right boxes.
    auto *einzeln = new QHBoxLayout;
    for (const auto &[name, text] : kEinzelrechte)
        einzeln->addWidget(neuerKasten(name, QString::fromUtf8(text), rechte));
    einzeln->addStretch();
    rechteRaster->addLayout(einzeln, 4, 0, 1, 5);
    raster->addWidget(rechte, 2, 0, 1, 2);

    auto *bemerkungBox = new QGroupBox(QStringLiteral("Bemerkung"), bereich);
    auto *bemerkungLayout = new QVBoxLayout(bemerkungBox);
    bemerkung_ = new QPlainTextEdit(bemerkungBox);
    bemerkung_->setObjectName(QStringLiteral("Bemerkung"));
    // Tab moves the focus on instead of inserting a tab into the remark.
    bemerkung_->setTabChangesFocus(true);
    bemerkung_->setMaximumHeight(80);
    connect(bemerkung_, &QPlainTextEdit::textChanged, this, [this] { geaendert(); });
    bemerkungLayout->addWidget(bemerkung_);
    raster->addWidget(bemerkungBox, 3, 0, 1, 2);
    // The empty row 4 takes all extra height, which keeps the groups at the top.
    raster->setRowStretch(4, 1);
}

// Looks up the three single widgets by name first, then the text inputs, then the check boxes. A
// name found nowhere gives nullptr.
QWidget *MitarbeiterSeite::Eingabe(const std::string &feld) const {
    if (feld == "ID_MA")
        return personalNr_;
    if (feld == "Abteilung")
        return abteilung_;
    if (feld == "Bemerkung")
        return bemerkung_;
    if (auto it = texte_.find(feld); it != texte_.end())
        return it->second;
    if (auto it = kaesten_.find(feld); it != kaesten_.end())
        return it->second;
    return nullptr;
}

MitarbeiterForm MitarbeiterSeite::FormLesen() const {
    MitarbeiterForm f;
    // A new record leaves the key and the stored-password flag at their defaults.
    if (!MyProg.Mitarbeiter.New) {
        f.ID_MA = geladen_.ID_MA;
        f.KennwortGespeichert = geladen_.KennwortGespeichert;
    }
    f.Abteilung = S(abteilung_->currentText());
    for (const auto &t : kTexte)
        f.*t.feld = S(texte_.at(t.name)->text());
    f.Password = S(texte_.at("Password")->text());
    f.Password2 = S(texte_.at("Password2")->text());
    for (const auto &k : kTaetigkeiten)
        f.*k.feld = kaesten_.at(k.name)->isChecked() ? 1 : 0;
    f.Zugang_sperren = kaesten_.at("Zugang_sperren")->isChecked() ? 1 : 0;
    // MITARBEITER_RECHTE gives each right's column name in spalte. at throws unless a box of that
    // name was made, so these names must match rechtSpalte and kEinzelrechte.
    for (const auto &r : MITARBEITER_RECHTE)
        f.*r.feld = kaesten_.at(r.spalte)->isChecked() ? 1 : 0;
    f.Bemerkung = S(bemerkung_->toPlainText());
    return f;
}

void MitarbeiterSeite::formZeigen(const MitarbeiterForm &f) {
    laedt_ = true;
    // "%.3i" pads the number to at least three digits, so "7" shows as "007". An empty key shows
    // an empty field.
    personalNr_->setText(f.ID_MA.empty() ? QString() : U(Format("%.3i", AtoI(f.ID_MA))));
    // Clearing the index and then setting the edit text shows the stored department even when it
    // is not in the list. If it is in the list, findText then selects that item.
    abteilung_->setCurrentIndex(-1);
    abteilung_->setEditText(U(f.Abteilung));
    if (const int i = abteilung_->findText(U(f.Abteilung)); i >= 0)
        abteilung_->setCurrentIndex(i);
    for (const auto &t : kTexte)
        texte_.at(t.name)->setText(U(f.*t.feld));
    // When a password is stored, both inputs show "(gespeichert)" as placeholder and a tooltip
    // telling the user to leave them empty to keep it.
    const bool gespeichert = f.KennwortGespeichert != 0;
    for (const char *name : {"Password", "Password2"}) {
        QLineEdit *e = texte_.at(name);
        // Comparing as std::string picks Password for the first input and Password2 for the
        // second.
        e->setText(U(name == std::string("Password") ? f.Password : f.Password2));
        e->setPlaceholderText(gespeichert ? QStringLiteral("(gespeichert)") : QString());
        e->setToolTip(gespeichert ? QStringLiteral("Leer lassen, um das gespeicherte Kennwort zu behalten.")
                                  : QString());
    }
    for (const auto &k : kTaetigkeiten)
        kaesten_.at(k.name)->setChecked(f.*k.feld != 0);
    kaesten_.at("Zugang_sperren")->setChecked(f.Zugang_sperren != 0);
    for (const auto &r : MITARBEITER_RECHTE)
        kaesten_.at(r.spalte)->setChecked(f.*r.feld != 0);
    bemerkung_->setPlainText(U(f.Bemerkung));
    laedt_ = false;
}

// The lock box disables the password and the rights.
void MitarbeiterSeite::zustandErgaenzen(const DatensatzBefehle &) {
    // FormLesen reads the current inputs, saved or not, so a just-toggled lock box counts at once.
    // EnableMAWindowforZugang decides whether the password inputs and every rights box stay
    // usable.
    const bool zugang = EnableMAWindowforZugang(FormLesen());
    texte_.at("Password")->setEnabled(zugang);
    texte_.at("Password2")->setEnabled(zugang);
    for (const auto &r : MITARBEITER_RECHTE)
        kaesten_.at(r.spalte)->setEnabled(zugang);
}

} // namespace lumora
