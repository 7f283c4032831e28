/*
 * The article page: a record page with a list of all articles, a "Gruppen/Art" tab that filters a
 * second list from a tree of kinds and groups, and a scrollable form built from the kFelder table.
 * Widgets are kept in eingaben_ under their tblArtikel column name. textFeld and schalterFeld map
 * those names to ArtikelForm members, so FormLesen and formZeigen copy values both ways in one
 * loop, and gezeigt_ keeps the shown record for columns the form lacks. laedt_ is set while the
 * page writes widgets itself, so preiseBerechnen and nummerVerlassen skip those writes. Button and
 * field states come from ArtikelBefehlsZustand. Movements, supplier choice, labels and the
 * movement window run through std::function members that the constructor fills.
 */
#include "articles/ui/artikelseite.h"

#include "articles/etikette.h"
#include "articles/ui/etikettendialog.h"
#include "articles/ui/lagerdialoge.h"
#include "base/befehle.h"
#include "base/programm.h"
#include "base/textformen.h"
#include "base/ui/eingaben.h"
#include "base/ui/listenmodell.h"
#include "base/ui/oberflaeche.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lumora {

namespace {

// One input of the form. art picks the widget: Text gives a line edit (a date input for A_Vom and
// A_Bis), Auswahl an AuswahlFeld combo, NurLesen a read-only line edit, Schalter a checkbox.
struct Feld {
    const char *name;
    const char *beschriftung;
    enum Art { Text, Auswahl, NurLesen, Schalter } art;
};

// Every input of the form, in the column order of tblArtikel.
const Feld kFelder[] = {
    {"Nummer", "Artikel-Nr.", Feld::Text},
    {"Gruppe", "Gruppe", Feld::Auswahl},
    {"EANNr", "EAN-Nr.", Feld::Text},
    {"Art", "Art", Feld::Auswahl},
    {"Bezeichnung", "Bezeichnung", Feld::Text},
    {"Info", "Info", Feld::Text},
    {"Abb_Einheit", "Menge je Verkauf", Feld::Text},
    {"Einheit", "Einheit", Feld::Auswahl},
    {"Zub_Einheit", "Verpackungseinheit", Feld::Text},
    {"Hersteller", "Hersteller", Feld::Auswahl},
    {"Lagerartikel", "Lagerartikel", Feld::Schalter},
    {"Bestandswarnung", "Bestandswarnung", Feld::Schalter},
    {"Kundenrabatverbot", "Kein Kundenrabatt", Feld::Schalter},
    {"EK", "EK (Netto)", Feld::Text},
    {"VK_MwSt", "Verkaufspreise", Feld::Auswahl},
    {"MwSt", "MwSt. %", Feld::Auswahl},
    {"Kalk_Gruppe", "Kalkulation", Feld::Auswahl},
    {"VK1", "VK1", Feld::Text},
    {"VK2", "VK2", Feld::Text},
    {"VK3", "VK3", Feld::Text},
    {"Rabatt", "Rabatt %", Feld::Text},
    {"Verkauft", "Verkauft", Feld::NurLesen},
    {"Bestand", "Bestand", Feld::Text},
    {"Min_Bestand", "Mindestbestand", Feld::Text},
    {"Lieferant", "Lieferant", Feld::NurLesen},
    {"BestellNr", "Bestell-Nr.", Feld::Text},
    {"BestellBezeichnung", "Bestellbezeichnung", Feld::Text},
    {"LagerNr", "Lager-Nr.", Feld::Auswahl},
    {"Lager_Ort", "Lagerort", Feld::Auswahl},
    {"Aktionspreis", "Aktionspreis", Feld::Text},
    {"A_Aktiviert", "Aktionspreis aktiv", Feld::Schalter},
    {"A_Vom", "Aktion vom", Feld::Text},
    {"A_Bis", "Aktion bis", Feld::Text},
    {"Feld1", "Erlöskonto", Feld::Text},
    {"Feld2", "Kostenkonto", Feld::Text},
};

// Returns the string member of f named n, or nullptr for any other name (the four switches among
// them). The caller then tries schalterFeld. The map is built on first use.
std::string *textFeld(ArtikelForm &f, const std::string &n) {
    static const std::map<std::string, std::string ArtikelForm::*> felder = {
        {"Nummer", &ArtikelForm::Nummer},
        {"Gruppe", &ArtikelForm::Gruppe},
        {"EANNr", &ArtikelForm::EANNr},
        {"Art", &ArtikelForm::Art},
        {"Bezeichnung", &ArtikelForm::Bezeichnung},
        {"Info", &ArtikelForm::Info},
        {"Abb_Einheit", &ArtikelForm::Abb_Einheit},
        {"Einheit", &ArtikelForm::Einheit},
        {"Zub_Einheit", &ArtikelForm::Zub_Einheit},
        {"Hersteller", &ArtikelForm::Hersteller},
        {"EK", &ArtikelForm::EK},
        {"VK_MwSt", &ArtikelForm::VK_MwSt},
        {"MwSt", &ArtikelForm::MwSt},
        {"Kalk_Gruppe", &ArtikelForm::Kalk_Gruppe},
        {"VK1", &ArtikelForm::VK1},
        {"VK2", &ArtikelForm::VK2},
        {"VK3", &ArtikelForm::VK3},
        {"Rabatt", &ArtikelForm::Rabatt},
        {"Verkauft", &ArtikelForm::Verkauft},
        {"Bestand", &ArtikelForm::Bestand},
        {"Min_Bestand", &ArtikelForm::Min_Bestand},
        {"Lieferant", &ArtikelForm::Lieferant},
        {"BestellNr", &ArtikelForm::BestellNr},
        {"BestellBezeichnung", &ArtikelForm::BestellBezeichnung},
        {"LagerNr", &ArtikelForm::LagerNr},
        {"Lager_Ort", &ArtikelForm::Lager_Ort},
        {"Aktionspreis", &ArtikelForm::Aktionspreis},
        {"A_Vom", &ArtikelForm::A_Vom},
        {"A_Bis", &ArtikelForm::A_Bis},
        {"Feld1", &ArtikelForm::Feld1},
        {"Feld2", &ArtikelForm::Feld2}};
    auto it = felder.find(n);
    return it == felder.end() ? nullptr : &(f.*(it->second));
}

// The four int switches of the form; nullptr for any other name.
int *schalterFeld(ArtikelForm &f, const std::string &n) {
    if (n == "Lagerartikel")
        return &f.Lagerartikel;
    if (n == "Bestandswarnung")
        return &f.Bestandswarnung;
    if (n == "Kundenrabatverbot")
        return &f.Kundenrabatverbot;
    if (n == "A_Aktiviert")
        return &f.A_Aktiviert;
    return nullptr;
}

// Art, VK_MwSt, MwSt and Kalk_Gruppe get fixed value lists. Einheit gets a fixed list plus a
// source function. Gruppe, Hersteller, LagerNr and the final fallthrough (Lager_Ort) draw their
// values from the stored article column of the same name.
AuswahlFeld *auswahlFuer(const std::string &name, QWidget *parent) {
    // Builds a callable that captures the column name, so the stored values are read when the
    // field calls it rather than here.
    auto gespeichert = [](const char *spalte) { return [spalte] { return AddAllArtikelFelder(spalte); }; };
    if (name == "Art")
        return new AuswahlFeld(ARTIKEL_ARTEN, {}, false, parent);
    if (name == "VK_MwSt")
        return new AuswahlFeld(ARTIKEL_VK_MWST, {}, false, parent);
    if (name == "MwSt")
        return new AuswahlFeld(ArtikelMwStSaetze(), {}, false, parent);
    if (name == "Kalk_Gruppe")
        return new AuswahlFeld(ARTIKEL_KALK_GRUPPEN, {}, false, parent);
    if (name == "Einheit")
        return new AuswahlFeld(
            ARTIKEL_EINHEITEN, [] { return SetEinheitfromArtikelVerwaltung(); }, true, parent);
    if (name == "Gruppe")
        return new AuswahlFeld({}, gespeichert("Gruppe"), true, parent);
    if (name == "Hersteller")
        return new AuswahlFeld({}, gespeichert("Hersteller"), true, parent);
    if (name == "LagerNr")
        return new AuswahlFeld({}, gespeichert("LagerNr"), true, parent);
    return new AuswahlFeld({}, gespeichert("Lager_Ort"), true, parent);
}

// Combos give their current text and line edits give theirs (DatumEingabe is one of them, since it
// is assigned to a QLineEdit pointer). Checkboxes and any other widget give an empty string.
QString wertVon(QWidget *w) {
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    return {};
}

} // namespace

ArtikelSeite::ArtikelSeite(QWidget *parent) : DatensatzSeite(ArtikelModul(), parent) {
    setObjectName(QStringLiteral("Artikelverwaltung"));
    ArtikelListeAnlegen(liste_);
    ArtikelListeAnlegen(gruppiert_);
    // Returns false on cancel; lagerBewegung then clears MyProg.Lagerbewegung. On accept the
    // dialog's edited form replaces the caller's.
    bewegungEingeben = [this](const std::string &art, LagerBewegungForm &form) {
        LagerbewegungDialog dlg(art, form, this);
        if (dlg.exec() != QDialog::Accepted)
            return false;
        form = dlg.Form();
        return true;
    };
    lieferantWaehlen = [this](ArtikelForm &form) {
        LieferantDialog dlg(form, this);
        return dlg.exec() == QDialog::Accepted;
    };
    // The label dialog gets etikettenDrucken to print with, and the movement window gets
    // bewegungenDrucken.
    etikettenDialog = [this](int id_a) {
        EtikettenDialog dlg(id_a, etikettenDrucken, this);
        dlg.exec();
    };
    bewegungenZeigen = [this](int id_a) {
        LagerbewegungenFenster fenster(id_a, this, bewegungenDrucken);
        fenster.exec();
    };

    // The returned splitter takes the scrollable form area below and its initial sizes.
    auto *teiler =
        geruestAnlegen({CMD_NEU, CMD_SPEICHERN, CMD_ABBRECHEN, CMD_SUCHEN, CMD_LOESCHEN, CMD_ERSTER,
                        CMD_VORHERIGER, CMD_NAECHSTER, CMD_LETZTER, CMD_VORSCHAU, CMD_DRUCKEN},
                       QStringLiteral("Alle Artikel"));
    // The grouped tab stacks the tree above the filtered list; the list gets twice the tree's
    // stretch.
    auto *gruppen = new QSplitter(Qt::Vertical, listenTabs_);
    baum_ = new QTreeWidget(gruppen);
    baum_->setHeaderLabel(QStringLiteral("Gruppen"));
    gruppiertAnsicht_ = new ListenAnsicht(gruppiert_, gruppen);
    gruppen->addWidget(baum_);
    gruppen->addWidget(gruppiertAnsicht_);
    gruppen->setStretchFactor(1, 2);
    listenTabs_->addTab(gruppen, QStringLiteral("Gruppen/Art"));
    zweiteListeAnbinden(gruppiertAnsicht_);
    // Choosing a tree entry refills gruppiert_ through baumGewaehlt.
    connect(baum_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *e) { baumGewaehlt(e); });

    rollbarerFormBereich(teiler, [this](QWidget *bereich) { formAufbauen(bereich); });
    teiler->setSizes({720, 680});

    // State is set last, after the form has been requested, since zustandErgaenzen reads knoepfe_
    // and eingaben_.
    zustandAktualisieren();
}

// First pass: one widget per kFelder entry, stored in eingaben_ by column name. Second pass: the
// group boxes look the widgets up by those names, so each name a group lists must appear in
// kFelder.
void ArtikelSeite::formAufbauen(QWidget *bereich) {
    for (const auto &f : kFelder) {
        QWidget *w = nullptr;
        const std::string name = f.name;
        if (f.art == Feld::Auswahl) {
            auto *c = auswahlFuer(name, bereich);
            connect(c, &QComboBox::currentTextChanged, this, [this] { geaendert(); });
            // A changed VAT mode, rate or calculation group recomputes the sale prices.
            if (name == "VK_MwSt" || name == "MwSt" || name == "Kalk_Gruppe")
                connect(c, &QComboBox::activated, this, [this] { preiseBerechnen(); });
            w = c;
        } else if (f.art == Feld::Schalter) {
            auto *k = new QCheckBox(QString::fromUtf8(f.beschriftung), bereich);
            connect(k, &QCheckBox::toggled, this, [this] { geaendert(); });
            w = k;
        } else {
            // Line edits mark the record changed only on textEdited, which fires for user typing
            // and not for setText. Programmatic fills therefore do not mark a change here.
            auto *e = name == "A_Vom" || name == "A_Bis"
                          ? new DatumEingabe(QString::fromUtf8(f.beschriftung), bereich)
                          : new QLineEdit(bereich);
            if (f.art == Feld::NurLesen)
                e->setReadOnly(true);
            connect(e, &QLineEdit::textEdited, this, [this] { geaendert(); });
            // textChanged also fires on setText, so the gross labels follow every way VK1–VK3
            // change, formZeigen and preiseBerechnen included.
            if (name == "VK1" || name == "VK2" || name == "VK3")
                connect(e, &QLineEdit::textChanged, this, [this] { bruttoAktualisieren(); });
            // On leaving the number field, a new article's number can be completed by
            // nummerVerlassen.
            if (name == "Nummer")
                connect(e, &QLineEdit::editingFinished, this, [this] { nummerVerlassen(); });
            w = e;
        }
        w->setObjectName(QString::fromUtf8(f.name));
        eingaben_[name] = w;
    }

    // Each button is registered in knoepfe_ by name; the connections below and zustandErgaenzen
    // find it there.
    auto knopf = [&](const char *name, const QString &text, QWidget *eltern) {
        auto *k = new QPushButton(text, eltern);
        k->setObjectName(QString::fromUtf8(name));
        knoepfe_[name] = k;
        return k;
    };
    // Linear search of kFelder for the label; an unknown name gets an empty label.
    auto beschriftung = [](const std::string &n) {
        for (const auto &f : kFelder)
            if (n == f.name)
                return QString::fromUtf8(f.beschriftung);
        return QString();
    };
    // Builds one titled box with a form layout holding the named inputs, and returns both so rows
    // can be appended later.
    auto gruppe = [&](const QString &titel, std::initializer_list<const char *> namen) {
        auto *box = new QGroupBox(titel, bereich);
        auto *form = new QFormLayout(box);
        form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
        for (const char *n : namen) {
            QWidget *w = eingaben_[n];
            // A checkbox carries its own text, so its row gets no label.
            if (qobject_cast<QCheckBox *>(w)) {
                form->addRow(QString(), w);
            } else if (std::string(n).rfind("VK", 0) == 0 && std::string(n).size() == 3) {
                // The sale price with its gross equivalent beside it.
                auto *zeile = new QHBoxLayout;
                zeile->addWidget(w, 1);
                auto *b = new QLabel(box);
                b->setObjectName(QStringLiteral("Brutto") + QString::fromUtf8(n));
                b->setMinimumWidth(110);
                // The digit picks the slot: "VK1" gives '1' - '1' = 0, "VK3" gives 2.
                brutto_[n[2] - '1'] = b;
                zeile->addWidget(b);
                form->addRow(beschriftung(n), zeile);
            } else {
                form->addRow(beschriftung(n), w);
            }
        }
        return std::pair{box, form};
    };

    // Column 0 stacks Artikel, Einheiten, Lager and Konten; column 1 stacks Preise, Aktion,
    // Lieferant and the command buttons. The stretch on row 4 keeps the boxes at the top.
    auto *raster = new QGridLayout(bereich);
    auto [artikelBox, artikelForm] = gruppe(
        QStringLiteral("Artikel"), {"Nummer", "EANNr", "Art", "Gruppe", "Bezeichnung", "Info", "Hersteller"});
    raster->addWidget(artikelBox, 0, 0);
    auto [einheitBox, einheitForm] =
        gruppe(QStringLiteral("Einheiten"), {"Einheit", "Abb_Einheit", "Zub_Einheit"});
    raster->addWidget(einheitBox, 1, 0);
    auto [preisBox, preisForm] =
        gruppe(QStringLiteral("Preise"),
               {"EK", "VK_MwSt", "MwSt", "Kalk_Gruppe", "VK1", "VK2", "VK3", "Rabatt", "Kundenrabatverbot"});
    raster->addWidget(preisBox, 0, 1);
    auto [aktionBox, aktionForm] =
        gruppe(QStringLiteral("Aktion"), {"A_Aktiviert", "Aktionspreis", "A_Vom", "A_Bis"});
    raster->addWidget(aktionBox, 1, 1);

    auto [lagerBox, lagerForm] =
        gruppe(QStringLiteral("Lager"), {"Lagerartikel", "Bestand", "Min_Bestand", "Bestandswarnung",
                                         "Verkauft", "LagerNr", "Lager_Ort"});
    auto *lagerKnoepfe = new QHBoxLayout;
    lagerKnoepfe->addWidget(knopf("Zugang", QStringLiteral("&Zugang"), lagerBox));
    lagerKnoepfe->addWidget(knopf("Abgang", QStringLiteral("&Abgang"), lagerBox));
    lagerKnoepfe->addWidget(knopf("Lager", QStringLiteral("&Lager"), lagerBox));
    lagerForm->addRow(lagerKnoepfe);
    raster->addWidget(lagerBox, 2, 0);

    auto [lieferantBox, lieferantForm] =
        gruppe(QStringLiteral("Lieferant"), {"Lieferant", "BestellNr", "BestellBezeichnung"});
    auto *lieferantKnoepfe = new QHBoxLayout;
    lieferantKnoepfe->addWidget(knopf("LieferantWaehlen", QStringLiteral("Lieferant wählen"), lieferantBox));
    lieferantKnoepfe->addWidget(knopf("LieferantEntfernen", QStringLiteral("Entfernen"), lieferantBox));
    lieferantKnoepfe->addStretch();
    lieferantForm->addRow(lieferantKnoepfe);
    raster->addWidget(lieferantBox, 2, 1);
    auto [kontenBox, kontenForm] = gruppe(QStringLiteral("Konten"), {"Feld1", "Feld2"});
    raster->addWidget(kontenBox, 3, 0);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(knopf("Duplizieren", QStringLiteral("&Duplizieren"), bereich));
    auto *ersetzenKnopf = knopf("SuchenErsetzen", QStringLiteral("Suchen und Ersetzen"), bereich);
    ersetzenKnopf->setToolTip(QString::fromUtf8(HilfeText(238)));
    knoepfe->addWidget(ersetzenKnopf);
    knoepfe->addWidget(knopf("Etiketten", QStringLiteral("&Etiketten drucken"), bereich));
    knoepfe->addStretch();
    raster->addLayout(knoepfe, 3, 1, Qt::AlignBottom);
    raster->setRowStretch(4, 1);
    (void)einheitForm, (void)preisForm, (void)aktionForm, (void)artikelForm, (void)kontenForm;

    connect(knoepfe_["Zugang"], &QPushButton::clicked, this, [this] { lagerBewegung("Zugang"); });
    connect(knoepfe_["Abgang"], &QPushButton::clicked, this, [this] { lagerBewegung("Abgang"); });
    // The window may change the article's movements, so the article and its list row are reloaded
    // after it closes, whatever was done there.
    connect(knoepfe_["Lager"], &QPushButton::clicked, this, [this] {
        if (bewegungenZeigen)
            bewegungenZeigen(AtoI(MyProg.Artikelnr));
        artikelNeuLaden();
    });
    connect(knoepfe_["LieferantWaehlen"], &QPushButton::clicked, this, [this] { lieferantWahl(); });
    connect(knoepfe_["LieferantEntfernen"], &QPushButton::clicked, this, [this] { lieferantEntfernen(); });
    connect(knoepfe_["Duplizieren"], &QPushButton::clicked, this, [this] { duplizieren(); });
    connect(knoepfe_["SuchenErsetzen"], &QPushButton::clicked, this, [this] { ersetzen(); });
    connect(knoepfe_["Etiketten"], &QPushButton::clicked, this, [this] { etiketten(); });

}

// Lookups with find, so an unknown name gives nullptr instead of inserting an empty entry as
// operator[] would.
QWidget *ArtikelSeite::Eingabe(const char *feld) const {
    auto it = eingaben_.find(feld);
    return it == eingaben_.end() ? nullptr : it->second;
}

QPushButton *ArtikelSeite::Knopf(const char *name) const {
    auto it = knoepfe_.find(name);
    return it == knoepfe_.end() ? nullptr : it->second;
}

ArtikelForm ArtikelSeite::FormLesen() const {
    // Starts from the shown record, so the columns the form does not show keep their values.
    ArtikelForm form = gezeigt_;
    // Text columns are written through textFeld. Switch columns go through schalterFeld; those
    // widgets are checkboxes, because kFelder makes every Schalter a QCheckBox.
    for (const auto &[name, w] : eingaben_) {
        if (std::string *ziel = textFeld(form, name))
            *ziel = S(wertVon(w));
        else if (int *schalter = schalterFeld(form, name))
            *schalter = static_cast<QCheckBox *>(w)->isChecked() ? 1 : 0;
    }
    return form;
}

// Writes every widget under laedt_ so the page's own handlers ignore the fill. It works on a copy
// because textFeld needs a non-const form; gross labels are recomputed at the end.
void ArtikelSeite::formZeigen(const ArtikelForm &form) {
    gezeigt_ = form;
    laedt_ = true;
    ArtikelForm kopie = form;
    for (const auto &[name, w] : eingaben_) {
        if (std::string *wert = textFeld(kopie, name)) {
            // AuswahlFeld is tested first and set through wertSetzen; the remaining text widgets
            // are line edits.
            if (auto *c = dynamic_cast<AuswahlFeld *>(w))
                c->wertSetzen(*wert);
            else if (auto *e = qobject_cast<QLineEdit *>(w))
                e->setText(U(*wert));
        } else if (int *schalter = schalterFeld(kopie, name)) {
            static_cast<QCheckBox *>(w)->setChecked(*schalter != 0);
        }
    }
    laedt_ = false;
    bruttoAktualisieren();
}

// Builds a partial form from the five price inputs as currently shown, not from gezeigt_, so typed
// values count. ArtikelBruttoPreise yields three texts; text i goes to label i. Labels not yet
// created are skipped.
void ArtikelSeite::bruttoAktualisieren() {
    ArtikelForm f;
    f.VK1 = S(wertVon(eingaben_["VK1"]));
    f.VK2 = S(wertVon(eingaben_["VK2"]));
    f.VK3 = S(wertVon(eingaben_["VK3"]));
    f.MwSt = S(wertVon(eingaben_["MwSt"]));
    f.VK_MwSt = S(wertVon(eingaben_["VK_MwSt"]));
    const auto brutto = ArtikelBruttoPreise(f);
    for (int i = 0; i < 3; ++i)
        if (brutto_[i])
            brutto_[i]->setText(QStringLiteral("Brutto: ") + U(brutto[static_cast<std::size_t>(i)]));
}

// Skipped during programmatic fills. BerechnedenVPreis fills VK1–VK3 from the whole form; they are
// written back under laedt_, then the record is marked changed and the gross labels are updated.
void ArtikelSeite::preiseBerechnen() {
    if (laedt_)
        return;
    ArtikelForm f = FormLesen();
    BerechnedenVPreis(f);
    laedt_ = true;
    for (const char *n : {"VK1", "VK2", "VK3"})
        static_cast<QLineEdit *>(eingaben_[n])->setText(U(*textFeld(f, n)));
    laedt_ = false;
    geaendert();
    bruttoAktualisieren();
}

// Signals are blocked so clearing and refilling do not trigger baumGewaehlt. The selected child is
// remembered by its text and its root's title, and the child with the same pair is selected again
// after the rebuild.
void ArtikelSeite::baumFuellen() {
    const QSignalBlocker sperre(baum_);
    QString gewaehlt, eltern;
    if (auto *e = baum_->currentItem(); e && e->parent()) {
        gewaehlt = e->text(0);
        eltern = e->parent()->text(0);
    }
    baum_->clear();
    auto wurzel = [&](const QString &titel, const std::vector<std::string> &kinder, const char *art) {
        auto *w = new QTreeWidgetItem(baum_, QStringList{titel});
        for (const auto &k : kinder) {
            auto *kind = new QTreeWidgetItem(w, QStringList{U(k)});
            // Each child stores which column ("Art" or "Gruppe") it filters, for baumGewaehlt.
            kind->setData(0, Qt::UserRole, QString::fromUtf8(art));
            if (titel == eltern && U(k) == gewaehlt)
                baum_->setCurrentItem(kind);
        }
        w->setExpanded(true);
    };
    wurzel(QStringLiteral("ART"), ArtikelArtenImBaum(), "Art");
    wurzel(QStringLiteral("GRUPPEN"), AddAllArtikelGruppenInList(), "Gruppe");
}

// The roots "ART" and "GRUPPEN" are not filters and are ignored; a child passes its stored column
// and its text as the filter value.
void ArtikelSeite::baumGewaehlt(QTreeWidgetItem *eintrag) {
    if (!eintrag || !eintrag->parent())
        return;
    AddAllArtikelInListforTreeView(gruppiert_, S(eintrag->data(0, Qt::UserRole).toString()),
                                   S(eintrag->text(0)));
}

std::string ArtikelSeite::schluessel() const {
    return MyProg.Artikelnr;
}

void ArtikelSeite::datensatzZeigen(int id_a) {
    ArtikelForm form;
    SetArtikelRecord(form, id_a);
    formZeigen(form);
}

// Reloads the current article from storage and refreshes its row in both lists. Needed after a
// stock movement, whose Bestand change happens outside the form.
void ArtikelSeite::artikelNeuLaden() {
    const int id = AtoI(MyProg.Artikelnr);
    ArtikelForm form;
    SetArtikelRecord(form, id);
    formZeigen(form);
    AddEinenArtikelInList(liste_, &gruppiert_, id);
    zustandAktualisieren();
}

void ArtikelSeite::einstellungenGeaendert() {
    auto *mwst = dynamic_cast<AuswahlFeld *>(eingaben_["MwSt"]);
    if (!mwst)
        return;
    // New rates are offered at once; the shown article keeps its rate, so refilling is no change.
    const std::string wert = S(mwst->currentText());
    // laedt_ brackets the refill so the page's own handlers treat it as no edit.
    laedt_ = true;
    mwst->festSetzen(ArtikelMwStSaetze());
    mwst->wertSetzen(wert);
    laedt_ = false;
    bruttoAktualisieren();
}

// Reads only Art, Lagerartikel and A_Aktiviert from the widgets. at() requires the form to be
// built, otherwise it throws std::out_of_range.
ArtikelBefehle ArtikelSeite::artikelBefehle() const {
    ArtikelForm f;
    f.Art = S(wertVon(eingaben_.at("Art")));
    f.Lagerartikel = static_cast<QCheckBox *>(eingaben_.at("Lagerartikel"))->isChecked();
    f.A_Aktiviert = static_cast<QCheckBox *>(eingaben_.at("A_Aktiviert"))->isChecked();
    return ArtikelBefehlsZustand(f);
}

DatensatzBefehle ArtikelSeite::befehle() const {
    const ArtikelBefehle b = artikelBefehle();
    // Copies the article flags into the generic record commands, in the order DatensatzBefehle
    // takes them.
    return {b.Neu,    b.Speichern,  b.Abbrechen, b.Suchen,  b.Loeschen,
            b.Erster, b.Vorheriger, b.Naechster, b.Letzter, b.Listen};
}

void ArtikelSeite::zustandErgaenzen(const DatensatzBefehle &) {
    const ArtikelBefehle b = artikelBefehle();
    // The movement buttons follow the Lager flag.
    for (const char *k : {"Zugang", "Abgang", "Lager"})
        knoepfe_[k]->setEnabled(b.Lager);
    knoepfe_["Duplizieren"]->setEnabled(b.Duplizieren);
    knoepfe_["SuchenErsetzen"]->setEnabled(b.Suchen && static_cast<bool>(suchenErsetzen));
    // Labels print the stored article, so not while it is being edited.
    knoepfe_["Etiketten"]->setEnabled(b.Duplizieren && static_cast<bool>(etikettenDrucken));
    knoepfe_["LieferantWaehlen"]->setEnabled(b.Lieferant);
    // "Entfernen" is enabled only while a supplier is shown.
    knoepfe_["LieferantEntfernen"]->setEnabled(b.Lieferant && !wertVon(eingaben_["Lieferant"]).isEmpty());
    for (const char *n :
         {"EK", "VK_MwSt", "MwSt", "Kalk_Gruppe", "VK1", "VK2", "VK3", "Rabatt", "Lagerartikel", "Bestand",
          "Min_Bestand", "Bestandswarnung", "Aktionspreis", "A_Aktiviert"})
        eingaben_[n]->setEnabled(b.PreisFelder);
    for (const char *n : {"A_Vom", "A_Bis"})
        eingaben_[n]->setEnabled(b.PreisFelder && b.AktionsDatum);
    // A saved article's stock changes only through movements ("Zugang"/"Abgang"); only a new
    // article takes its opening stock from the form.
    if (auto *bestand = qobject_cast<QLineEdit *>(eingaben_["Bestand"]))
        bestand->setReadOnly(!MyProg.Artikel.New);
}

// When ArtikelNeu refuses, nothing is shown and false goes back to the caller.
bool ArtikelSeite::formNeu() {
    ArtikelForm form;
    if (!ArtikelNeu(form))
        return false;
    formZeigen(form);
    return true;
}

// Works from the widgets as shown. After a successful copy the number field gets the focus so the
// copy can be given its own number.
void ArtikelSeite::duplizieren() {
    ArtikelForm form = FormLesen();
    if (!ArtikelBefehlsZustand(form).Duplizieren || !ArtikelDuplizieren(form))
        return;
    formZeigen(form);
    zustandAktualisieren();
    eingaben_["Nummer"]->setFocus();
}

// Only for a new article and not during programmatic writes. ArtikelNummerVerlassen may rewrite
// the number, which is written back under laedt_ only when it differs.
void ArtikelSeite::nummerVerlassen() {
    if (laedt_ || !MyProg.Artikel.New)
        return;
    ArtikelForm form = FormLesen();
    const std::string vorher = form.Nummer;
    ArtikelNummerVerlassen(form);
    if (form.Nummer != vorher) {
        laedt_ = true;
        static_cast<QLineEdit *>(eingaben_["Nummer"])->setText(U(form.Nummer));
        laedt_ = false;
    }
}

// An id above 0 means saved. On failure, ArtikelSpeichern may have cleared form.Lagerartikel, so
// only that checkbox is synced back; everything else stays as typed.
int ArtikelSeite::formSpeichern() {
    ArtikelForm form = FormLesen();
    const int id = ArtikelSpeichern(form);
    if (id <= 0) {
        // A refused stock flag is cleared; everything else stays as typed.
        laedt_ = true;
        static_cast<QCheckBox *>(eingaben_["Lagerartikel"])->setChecked(form.Lagerartikel != 0);
        laedt_ = false;
        zustandAktualisieren();
    }
    return id;
}

// Refreshes the saved row in both lists and rebuilds the tree, since a new kind or group may
// appear. It then refills the grouped list of the entry still selected.
void ArtikelSeite::listeNachSpeichern(int id_a, bool) {
    AddEinenArtikelInList(liste_, &gruppiert_, id_a);
    baumFuellen();
    if (auto *e = baum_->currentItem())
        baumGewaehlt(e);
}

// Row of the current article, or -1 when no saved article is shown (an Artikelnr of "" or "0"
// reads as 0).
int ArtikelSeite::abbrechenZeile() const {
    return AtoI(MyProg.Artikelnr) > 0 ? liste_.ZeileZuSchluessel(MyProg.Artikelnr) : -1;
}

// After a delete the last article is shown.
void ArtikelSeite::nachLoeschen() {
    // When no article is left (id 0 or less), an empty record is shown instead.
    const int letzter = GetEndArtikelID();
    if (letzter > 0) {
        ArtikelZeigen(letzter);
        return;
    }
    datensatzZeigen(0);
    zustandAktualisieren();
}

// Articles are walked in key order, not in list order.
int ArtikelSeite::navigationsZeile(int befehl) const {
    // No navigation while a new or changed article is open. Otherwise ArtikelNavigation gives the
    // target id, and its row is looked up in liste_ by key; -1 when there is no id.
    if (MyProg.Artikel.New || MyProg.Artikel.Changed)
        return -1;
    const int id = ArtikelNavigation(befehl);
    return id > 0 ? liste_.ZeileZuSchluessel(Format("%i", id)) : -1;
}

// After the replace dialog, the whole list and the tree are reloaded. The current article is shown
// again if it is still listed; otherwise the page is loaded afresh.
void ArtikelSeite::ersetzen() {
    if (!suchenErsetzen)
        return;
    suchenErsetzen(this);
    AddAllArtikelInList(liste_);
    baumFuellen();
    if (auto *e = baum_->currentItem())
        baumGewaehlt(e);
    const int id = AtoI(MyProg.Artikelnr);
    if (liste_.ZeileZuSchluessel(MyProg.Artikelnr) >= 0)
        ArtikelZeigen(id);
    else
        Laden();
}

// The check uses the widgets' values. LagerBewegungNeu sets the New flag, and a cancelled dialog
// resets all movement flags. GetLagerRecord's result is not checked; the article is reloaded
// either way, so the stored Bestand is what is shown.
void ArtikelSeite::lagerBewegung(const std::string &art) {
    const ArtikelForm artikel = FormLesen();
    if (!ArtikelBefehlsZustand(artikel).Lager || !bewegungEingeben)
        return;
    LagerBewegungForm form = LagerBewegungNeu(artikel);
    if (!bewegungEingeben(art, form)) {
        MyProg.Lagerbewegung = tagSTATUS{};
        return;
    }
    GetLagerRecord(art, form, AtoI(MyProg.Artikelnr));
    artikelNeuLaden();
}

// Labels print what is stored, so the check takes the shown article's stored EAN.
void ArtikelSeite::etiketten() {
    // The check below also needs the article saved (the Duplizieren flag) and a label dialog set.
    const int id_a = AtoI(MyProg.Artikelnr);
    if (!ArtikelBefehlsZustand(FormLesen()).Duplizieren || !EtikettenEANPruefen(gezeigt_.EANNr) || !etikettenDialog)
        return;
    etikettenDialog(id_a);
}

// The dialog edits a copy of the form; only its Lieferant is written back to the read-only field,
// and the record is marked changed.
void ArtikelSeite::lieferantWahl() {
    ArtikelForm form = FormLesen();
    if (!lieferantWaehlen || !lieferantWaehlen(form))
        return;
    static_cast<QLineEdit *>(eingaben_["Lieferant"])->setText(U(form.Lieferant));
    geaendert();
}

// LieferantEntfernen decides whether the supplier may be removed; when it does, the field shows
// the form's new Lieferant.
void ArtikelSeite::lieferantEntfernen() {
    ArtikelForm form = FormLesen();
    if (!LieferantEntfernen(form))
        return;
    static_cast<QLineEdit *>(eingaben_["Lieferant"])->setText(U(form.Lieferant));
    geaendert();
}

// Each filter combo starts with "Alle", followed by the known values; empty and single-space
// values are left out.
ArtikelListeDruckDialog::ArtikelListeDruckDialog(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Artikelliste drucken"));
    const auto auswahl = [this](const char *name, const std::vector<std::string> &werte) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromUtf8(name));
        c->addItem(QStringLiteral("Alle"));
        for (const auto &w : werte)
            if (!w.empty() && w != " ")
                c->addItem(U(w));
        return c;
    };
    liste_ = new QComboBox(this);
    liste_->setObjectName(QStringLiteral("Liste"));
    liste_->addItems({QStringLiteral("Artikelliste"), QStringLiteral("Inventurzählliste"), QStringLiteral("Bestellliste")});
    art_ = auswahl("Art", ARTIKEL_ARTEN);
    gruppe_ = auswahl("Gruppe", AddAllArtikelFelder("Gruppe"));
    ort_ = auswahl("Lagerort", AddAllArtikelFelder("Lager_Ort"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Liste:"), liste_);
    form->addRow(QStringLiteral("&Art:"), art_);
    form->addRow(QStringLiteral("&Gruppe:"), gruppe_);
    form->addRow(QStringLiteral("Lager&ort:"), ort_);
    DruckDialogAufbauen(this, form, MyProg.KundePreview);
}

// The storage place goes into drkDatum. List index 1 (Inventurzählliste) sets drkGroesserNull,
// index 2 (Bestellliste) sets drkKleineNull, and the plain article list sets neither.
void ArtikelListeDruckDialog::accept() {
    MyProg.drkArt = S(art_->currentText());
    MyProg.drkGruppe = S(gruppe_->currentText());
    MyProg.drkDatum = S(ort_->currentText());
    MyProg.drkGroesserNull = liste_->currentIndex() == 1 ? 1 : 0;
    MyProg.drkKleineNull = liste_->currentIndex() == 2 ? 1 : 0;
    QDialog::accept();
}

} // namespace lumora
