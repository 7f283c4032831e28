/*
 * Builds the modal settings dialog and moves values between its widgets and form_, a working copy
 * of EINSTELLUNGEN. As the pages are built, eingabe, auswahl, ausrichtung and haken create each
 * widget and record it with its member pointer in texte_, wahlen_, codes_ or haken_; the text
 * pages fill langTexte_ and the font rows fill schriften_. formAnzeigen and formLesen then copy
 * each kind with one loop. The font, colour and window-colour pickers write into form_ at once and
 * repaint through schriftenAnzeigen, while bound widgets reach form_ only when formLesen runs.
 * Saving passes form_ to GetEinstellungen and closes only when that returns 1.
 */
#include "settings/ui/einstellungendialog.h"

#include "settings/druckschrift.h"
#include "settings/optionendatei.h"
#include "base/ui/eingaben.h"
#include "base/ui/oberflaeche.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>
#include <variant>

namespace lumora {

namespace {

using E = EINSTELLUNGEN;

// Item data for the three alignment boxes, in the order links, zentriert, rechts. formAnzeigen
// selects by this data rather than by position, so a stored code finds its entry whatever the list
// order is.
const int kKopfzeileCodes[3] = {KZ_LINKS, KZ_ZENTRIERT, KZ_RECHTS};
const int kLogoCodes[3] = {LOGO_LINKS, LOGO_ZENTRIERT, LOGO_RECHTS};
const int kFusszeileCodes[3] = {FZ_LINKS, FZ_ZENTRIERT, FZ_RECHTS};

// Names of the print fonts in the order of DruckSchriften().
const char* const kSchriftNamen[] = {
    "Kopfzeile",   "Text",        "Titelzusatz", "Kundenadresse", "Eigene Adresse",
    "Vorgangsart", "Gesamtwerte", "Fußtext",     "Fußzeile",      "Positionen",
};

// Stored colours keep red in the low byte, green in the next byte and blue in the third, so
// 0x00336699 shows as red 0x99, green 0x66, blue 0x33. alsColorref packs colours the same way, so
// a colour survives the round trip, but any top byte is dropped.
QColor alsQColor(std::uint32_t rgb) {
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

std::uint32_t alsColorref(const QColor& c) {
    return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
           (static_cast<std::uint32_t>(c.blue()) << 16);
}

// An 18-pixel swatch with a dark grey border. drawRect with 17 x 17 puts the border on the last
// pixel row and column.
QIcon farbfeld(std::uint32_t rgb) {
    QPixmap bild(18, 18);
    bild.fill(alsQColor(rgb));
    QPainter maler(&bild);
    maler.setPen(Qt::darkGray);
    maler.drawRect(0, 0, 17, 17);
    return QIcon(bild);
}

// Windows line ends of old files show as plain line breaks in the editor.
std::string zeilenumbrueche(std::string text) {
    std::string::size_type pos = 0;
    // Each find starts at the '\n' left by the previous erase, so "a\r\nb\r\n" becomes "a\nb\n".
    // formLesen stores the text back with plain line breaks.
    while ((pos = text.find("\r\n", pos)) != std::string::npos)
        text.erase(pos, 1);
    return text;
}

// Wraps a page so it scrolls only vertically. setWidgetResizable lets the page take the viewport
// width, and with the horizontal bar turned off the page is held to that width.
QWidget* scrollbar(QWidget* inhalt) {
    auto* flaeche = new QScrollArea;
    flaeche->setWidget(inhalt);
    flaeche->setWidgetResizable(true);
    flaeche->setFrameShape(QFrame::NoFrame);
    flaeche->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return flaeche;
}

// The group box takes ownership of the layout and, through it, of the widgets already added to it.
QGroupBox* gruppe(const QString& titel, QLayout* inhalt) {
    auto* box = new QGroupBox(titel);
    box->setLayout(inhalt);
    return box;
}

using Gruppen = std::initializer_list<std::pair<QString, QLayout*>>;

// A page of two columns of group boxes, each column closed by a stretch.
QWidget* zweiSpalten(Gruppen links, Gruppen rechts, int breiteLinks, int breiteRechts) {
    auto* seite = new QWidget;
    auto* h = new QHBoxLayout(seite);
    // breiteLinks and breiteRechts are stretch factors: with 3 and 2, the left column gets three
    // fifths of any spare width.
    for (auto [spalte, breite] : {std::pair{links, breiteLinks}, std::pair{rechts, breiteRechts}}) {
        auto* v = new QVBoxLayout;
        for (const auto& [titel, inhalt] : spalte)
            v->addWidget(gruppe(titel, inhalt));
        v->addStretch();
        h->addLayout(v, breite);
    }
    return seite;
}

// Short numbers need no wide field.
QLineEdit* schmal(QLineEdit* e) {
    // A width of 90 pixels fits the short mm and percentage values. The field still limits input
    // to its stored length.
    e->setMaximumWidth(90);
    return e;
}

// Every group on the pages uses this grid, so spacing is the same throughout.
QGridLayout* raster() {
    auto* r = new QGridLayout;
    r->setHorizontalSpacing(8);
    r->setVerticalSpacing(5);
    return r;
}

} // namespace

namespace {
// A function-local static holds the command, so it exists before any dialog and stays empty until
// ArtikelpreiseBefehlSetzen is called. An empty std::function converts to false, which disables
// the button and stops artikelpreiseAktualisieren.
std::function<void(const std::string&)>& artikelpreiseBefehl() {
    static std::function<void(const std::string&)> befehl;
    return befehl;
}
} // namespace

// Replaces any earlier command. The Artikel page reads it only when a dialog builds that page, so
// a command set while a dialog is open does not enable that dialog's button.
void ArtikelpreiseBefehlSetzen(std::function<void(const std::string& gruppe)> befehl) {
    artikelpreiseBefehl() = std::move(befehl);
}

// Runs the dialog modally and returns 1 when it was accepted through Speichern, or 0 when it was
// cancelled or closed.
int ZeigeEinstellungenDialog(QWidget* parent) {
    EinstellungenDialog dialog(parent);
    return dialog.exec() == QDialog::Accepted ? 1 : 0;
}

EinstellungenDialog::EinstellungenDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Einstellungen"));
    setObjectName(QStringLiteral("Einstellungen"));
    setModal(true);

    // These calls fix the tab order. Each page builder also registers its widgets in the binding
    // vectors.
    seiten_ = new QTabWidget;
    seiten_->addTab(scrollbar(seiteFirmenstamm()), QStringLiteral("Firmenstamm"));
    seiten_->addTab(scrollbar(seiteNummern()), QStringLiteral("Firmenstamm 2"));
    seiten_->addTab(scrollbar(seiteDrucken()), QStringLiteral("Drucken/Formulare"));
    seiten_->addTab(scrollbar(seiteDrucken2()), QStringLiteral("Drucken/Formulare 2"));
    // The two text pages are added without a scroll area, and each holds six boxes in a grid of
    // three rows.
    seiten_->addTab(seiteTexte({{"Rechnung, bar bezahlt", &E::RE_Text_Bar},
                                {"Rechnung, auf Rechnung", &E::RE_Text_ARE},
                                {"Angebot", &E::AN_Text},
                                {"Gutschrift", &E::GU_Text},
                                {"Auftragsbestätigung", &E::AB_Text},
                                {"Auftrag", &E::WA_Text}}),
                    QStringLiteral("Texte1"));
    seiten_->addTab(seiteTexte({{"Lieferschein", &E::LI_Text},
                                {"Bestellung", &E::BE_Text},
                                {"1. Mahnung", &E::MA1_Text},
                                {"2. Mahnung", &E::MA2_Text},
                                {"3. Mahnung", &E::MA3_Text},
                                {"Gutschein", &E::BR_Text}}),
                    QStringLiteral("Texte2"));
    seiten_->addTab(scrollbar(seiteArtikel()), QStringLiteral("Artikel"));
    seiten_->addTab(scrollbar(seiteDokumentendaten()), QStringLiteral("Dokumentendaten"));

    auto* knoepfe = new QDialogButtonBox;
    // AcceptRole alone does not close the dialog here. Only the clicked signal is connected to
    // speichern, and speichern calls accept itself once saving has succeeded.
    auto* speichern = knoepfe->addButton(QStringLiteral("&Speichern"), QDialogButtonBox::AcceptRole);
    speichern->setObjectName(QStringLiteral("Speichern"));
    speichern->setDefault(true);
    auto* abbrechen = knoepfe->addButton(QStringLiteral("Ab&brechen"), QDialogButtonBox::RejectRole);
    abbrechen->setObjectName(QStringLiteral("Abbrechen"));
    connect(speichern, &QPushButton::clicked, this, &EinstellungenDialog::speichern);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);

    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(seiten_);
    spalte->addWidget(knoepfe);

    // This must come after all pages are built, because formAnzeigen walks the binding vectors and
    // a widget registered later would show its empty default. form_ is handed to SetEinstellungen
    // before its values are shown.
    SetEinstellungen(form_);
    formAnzeigen();
    resize(960, 640);
    // Enter saves wherever the cursor stands; the picker buttons (colour, font, logo) take only a
    // click or the space bar, so an Enter never opens a picker.
    EnterLoestAus(this, speichern);
}

// --- binding helpers ---

QLineEdit* EinstellungenDialog::eingabe(std::string E::*feld, const char* name) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    // The limit comes from the file field of the same name, so "Firma", with 128 bytes, accepts
    // 127 characters. A name not in the table, or a field that is not text, gives 0 and leaves
    // Qt's default limit.
    if (const auto n = OptionenTextLaenge(name))
        e->setMaxLength(static_cast<int>(n));
    // Registering the widget here is what makes formAnzeigen and formLesen handle the field. The
    // same name also serves as the widget's object name.
    texte_.push_back({e, feld});
    return e;
}

// Each logical column takes two grid columns, label then field: spalte 0 uses columns 0 and 1, and
// spalte 1 uses columns 2 and 3. setBuddy lets a mnemonic in the label move focus to the field.
QLineEdit* EinstellungenDialog::zeile(QGridLayout* r, int reihe, int spalte, const QString& beschriftung,
                                      std::string E::*feld, const char* name) {
    auto* e = eingabe(feld, name);
    auto* l = new QLabel(beschriftung);
    l->setBuddy(e);
    r->addWidget(l, reihe, 2 * spalte);
    r->addWidget(e, reihe, 2 * spalte + 1);
    return e;
}

QComboBox* EinstellungenDialog::auswahl(std::string E::*feld, const char* name,
                                        const std::vector<std::string>& werte) {
    // Fills in the fixed choices and registers the box in wahlen_. A caller may make the box
    // editable afterwards, which changes how formAnzeigen sets its value.
    auto* c = new QComboBox;
    c->setObjectName(QString::fromLatin1(name));
    for (const auto& w : werte)
        c->addItem(U(w));
    wahlen_.push_back({c, feld});
    return c;
}

QComboBox* EinstellungenDialog::ausrichtung(int E::*feld, const char* name, const int codes[3]) {
    // The visible texts are the same for every box; only the item data codes differ, and those
    // codes are what form_ stores.
    auto* c = new QComboBox;
    c->setObjectName(QString::fromLatin1(name));
    c->addItem(QStringLiteral("links"), codes[0]);
    c->addItem(QStringLiteral("zentriert"), codes[1]);
    c->addItem(QStringLiteral("rechts"), codes[2]);
    codes_.push_back({c, feld});
    return c;
}

QCheckBox* EinstellungenDialog::haken(const QString& text, int E::*feld, const char* name) {
    // The member is an int flag: any nonzero value shows as checked, and formLesen stores 1 or 0.
    auto* c = new QCheckBox(text);
    c->setObjectName(QString::fromLatin1(name));
    haken_.push_back({c, feld});
    return c;
}

// --- pages ---

QWidget* EinstellungenDialog::seiteFirmenstamm() {
    // r counts grid rows. Single fields use r++ so each gets its own row, while the checkbox pairs
    // further down share a row by passing r first and r++ second.
    auto* firma = raster();
    int r = 0;
    zeile(firma, r++, 0, QStringLiteral("Firma:"), &E::Firma, "Firma");
    zeile(firma, r++, 0, QStringLiteral("Zusatz:"), &E::Zusatz, "Zusatz");
    zeile(firma, r++, 0, QStringLiteral("Inhaber:"), &E::Inhaber, "Inhaber");
    zeile(firma, r++, 0, QStringLiteral("Straße:"), &E::Strasse, "Strasse");
    {
        // PLZ and Ort share one grid row, so they are created with eingabe directly rather than
        // zeile, and the row's label has no buddy.
        auto* plz = eingabe(&E::PLZ, "PLZ");
        plz->setMaximumWidth(70);
        auto* ort = eingabe(&E::Ort, "Ort");
        auto* zusammen = new QHBoxLayout;
        zusammen->addWidget(plz);
        zusammen->addWidget(ort, 1);
        firma->addWidget(new QLabel(QStringLiteral("PLZ / Ort:")), r, 0);
        firma->addLayout(zusammen, r++, 1);
    }
    zeile(firma, r++, 0, QStringLiteral("Telefon:"), &E::Tel, "Tel");
    zeile(firma, r++, 0, QStringLiteral("Telefax:"), &E::Fax, "Fax");
    zeile(firma, r++, 0, QStringLiteral("E-Mail:"), &E::Email, "Email");
    zeile(firma, r++, 0, QStringLiteral("Internet:"), &E::Web, "Web");
    zeile(firma, r++, 0, QStringLiteral("USt-IdNr.:"), &E::UID, "UID");
    zeile(firma, r++, 0, QStringLiteral("Steuernummer:"), &E::StNr, "StNr");

    auto* optionen = raster();
    r = 0;
    {
        // Editable, so a payment text outside the offered list can be typed. Its line edit gets
        // the limit by hand because auswahl sets none, and formAnzeigen sets editable boxes by
        // their text.
        auto* zw = auswahl(&E::Zahlungsweise, "Zahlungsweise", Zahlungsweisen());
        zw->setEditable(true);
        zw->lineEdit()->setMaxLength(static_cast<int>(OptionenTextLaenge("Zahlungsweise")));
        optionen->addWidget(new QLabel(QStringLiteral("Zahlungsweise:")), r, 0);
        optionen->addWidget(zw, r++, 1);
    }
    zeile(optionen, r++, 0, QStringLiteral("Nachkommastellen:"), &E::Nachkommastellen, "Nachkommastellen");
    zeile(optionen, r++, 0, QStringLiteral("Arbeitswert (AW):"), &E::AW, "AW");
    optionen->addWidget(
        haken(QStringLiteral("Kennwortschutz aktivieren"), &E::Kennwortschutz, "Kennwortschutz"), r, 0);
    optionen->addWidget(haken(QStringLiteral("Tooltips anzeigen"), &E::Tooltips, "Tooltips"), r++, 1);
    optionen->addWidget(haken(QStringLiteral("Assistent anzeigen"), &E::MS_Agent, "MS_Agent"), r, 0);
    // Not a bound widget: its colour lives only in form_.rgbCurrent, which FensterfarbeUebernehmen
    // changes, and schriftenAnzeigen draws its swatch.
    fensterfarbe_ = new QPushButton(QStringLiteral("Fensterfarbe..."));
    fensterfarbe_->setObjectName(QStringLiteral("rgbCurrent"));
    connect(fensterfarbe_, &QPushButton::clicked, this, [this] {
        const QColor farbe =
            QColorDialog::getColor(alsQColor(form_.rgbCurrent), this, QStringLiteral("Fensterfarbe"));
        // An invalid colour means the picker was cancelled, so form_ stays as it was.
        if (farbe.isValid())
            FensterfarbeUebernehmen(farbe);
    });
    optionen->addWidget(fensterfarbe_, r++, 1, Qt::AlignLeft);

    auto* steuern = raster();
    r = 0;
    zeile(steuern, r++, 0, QStringLiteral("MwSt.-Satz 1 (%):"), &E::MwSt1, "MwSt1");
    zeile(steuern, r++, 0, QStringLiteral("MwSt.-Satz 2 (%):"), &E::MwSt2, "MwSt2");
    zeile(steuern, r++, 0, QStringLiteral("MwSt.-Satz 3 (%):"), &E::MwSt3, "MwSt3");
    zeile(steuern, r++, 0, QStringLiteral("Währung:"), &E::Waehrung, "Waehrung");
    zeile(steuern, r++, 0, QStringLiteral("Konto Kasse:"), &E::KontoKasse, "KontoKasse");
    zeile(steuern, r++, 0, QStringLiteral("Konto Bank:"), &E::KontoBank, "KontoBank");
    zeile(steuern, r++, 0, QStringLiteral("Konto Bank 2:"), &E::KontoBank2, "KontoBank2");

    auto* mahnen = raster();
    // Row 0 holds the stage headings, so each row's three stage fields sit below them in columns 1
    // to 3.
    mahnen->addWidget(new QLabel(QStringLiteral("Stufe 1")), 0, 1, Qt::AlignCenter);
    mahnen->addWidget(new QLabel(QStringLiteral("Stufe 2")), 0, 2, Qt::AlignCenter);
    mahnen->addWidget(new QLabel(QStringLiteral("Stufe 3")), 0, 3, Qt::AlignCenter);
    mahnen->addWidget(new QLabel(QStringLiteral("Nach Tagen:")), 1, 0);
    mahnen->addWidget(eingabe(&E::Mahntage1, "Mahntage1"), 1, 1);
    mahnen->addWidget(eingabe(&E::Mahntage2, "Mahntage2"), 1, 2);
    mahnen->addWidget(eingabe(&E::Mahntage3, "Mahntage3"), 1, 3);
    mahnen->addWidget(new QLabel(QStringLiteral("Gebühr:")), 2, 0);
    mahnen->addWidget(eingabe(&E::Mahngebueren1, "Mahngebueren1"), 2, 1);
    mahnen->addWidget(eingabe(&E::Mahngebueren2, "Mahngebueren2"), 2, 2);
    mahnen->addWidget(eingabe(&E::Mahngebueren3, "Mahngebueren3"), 2, 3);
    mahnen->addWidget(new QLabel(QStringLiteral("Zinsen (%):")), 3, 0);
    mahnen->addWidget(eingabe(&E::Verzinsen_pro, "Verzinsen_pro"), 3, 1);
    mahnen->addWidget(new QLabel(QStringLiteral("ab Stufe:")), 3, 2, Qt::AlignRight);
    {
        // Offers stages 1 to 3 as text. Because the box is editable, any other typed value is
        // stored as text up to the field's length.
        auto* ab = auswahl(&E::Verzisen_ab_Mahnstufe, "Verzisen_ab_Mahnstufe", {"1", "2", "3"});
        ab->setEditable(true);
        ab->lineEdit()->setMaxLength(static_cast<int>(OptionenTextLaenge("Verzisen_ab_Mahnstufe")));
        mahnen->addWidget(ab, 3, 3);
    }

    // The left column gets three parts of the spare width and the right column two.
    return zweiSpalten({{QStringLiteral("Firmendaten"), firma}, {QStringLiteral("Optionen"), optionen}},
                       {{QStringLiteral("Steuern und Konten"), steuern}, {QStringLiteral("Mahnwesen"), mahnen}}, 3, 2);
}

QWidget* EinstellungenDialog::seiteNummern() {
    auto* kreise = raster();
    kreise->addWidget(new QLabel(QStringLiteral("<b>Präfix</b>")), 0, 1);
    kreise->addWidget(new QLabel(QStringLiteral("<b>Nummernkreis</b>")), 0, 2);
    kreise->addWidget(new QLabel(QStringLiteral("<b>Aktuelle Nummer</b>")), 0, 3);
    // One row per number range. prefix and its name are nullptr for the three address ranges,
    // because kFelder has no prefix field for them.
    const struct {
        const char* titel;
        const char* kuerzel;
        std::string E::*prefix;
        const char* prefixName;
        std::string E::*kreis;
        const char* kreisName;
        std::string E::*aktuell;
        const char* aktuellName;
    } arten[] = {
        {"Rechnung", "RE", &E::RE_Prefix, "RE_Prefix", &E::RE_Nummernkreis, "RE_Nummernkreis", &E::RE_Aktuell,
         "RE_Aktuell"},
        {"Angebot", "AN", &E::AN_Prefix, "AN_Prefix", &E::AN_Nummernkreis, "AN_Nummernkreis", &E::AN_Aktuell,
         "AN_Aktuell"},
        {"Gutschrift", "GU", &E::GU_Prefix, "GU_Prefix", &E::GU_Nummernkreis, "GU_Nummernkreis",
         &E::GU_Aktuell, "GU_Aktuell"},
        {"Auftragsbestätigung", "AB", &E::AB_Prefix, "AB_Prefix", &E::AB_Nummernkreis, "AB_Nummernkreis",
         &E::AB_Aktuell, "AB_Aktuell"},
        {"Lieferschein", "LI", &E::LI_Prefix, "LI_Prefix", &E::LI_Nummernkreis, "LI_Nummernkreis",
         &E::LI_Aktuell, "LI_Aktuell"},
        {"Bestellung", "BE", &E::BE_Prefix, "BE_Prefix", &E::BE_Nummernkreis, "BE_Nummernkreis",
         &E::BE_Aktuell, "BE_Aktuell"},
        {"Mahnung", "MA", &E::MA_Prefix, "MA_Prefix", &E::MA_Nummernkreis, "MA_Nummernkreis", &E::MA_Aktuell,
         "MA_Aktuell"},
        {"Gutschein / Brief", "BR", &E::BR_Prefix, "BR_Prefix", &E::BR_Nummernkreis, "BR_Nummernkreis",
         &E::BR_Aktuell, "BR_Aktuell"},
        {"Kunde", nullptr, nullptr, nullptr, &E::Kunde_Nummernkreis, "Kunde_Nummernkreis", &E::Kunde_Aktuell,
         "Kunde_Aktuell"},
        {"Lieferant", nullptr, nullptr, nullptr, &E::Lieferant_Nummernkreis, "Lieferant_Nummernkreis",
         &E::Lieferant_Aktuell, "Lieferant_Aktuell"},
        {"Interessent", nullptr, nullptr, nullptr, &E::Interesent_Nummernkreis, "Interesent_Nummernkreis",
         &E::Interesent_Aktuell, "Interesent_Aktuell"},
    };
    // Row 0 holds the column headings, so the ranges start at row 1. After the eleven ranges r is
    // 12, and the hint goes there.
    int r = 1;
    for (const auto& a : arten) {
        kreise->addWidget(new QLabel(QString::fromUtf8(a.titel) + QStringLiteral(":")), r, 0);
        if (a.prefix) {
            // Editable, so any prefix can be typed, while PrefixAuswahl supplies the offered
            // prefixes for the range's short code.
            auto* p = auswahl(a.prefix, a.prefixName, PrefixAuswahl(a.kuerzel));
            p->setEditable(true);
            p->lineEdit()->setMaxLength(static_cast<int>(OptionenTextLaenge(a.prefixName)));
            kreise->addWidget(p, r, 1);
        }
        kreise->addWidget(eingabe(a.kreis, a.kreisName), r, 2);
        kreise->addWidget(eingabe(a.aktuell, a.aktuellName), r, 3);
        ++r;
    }
    auto* hinweis = new QLabel(QStringLiteral(
        "Die Länge des Nummernkreises bestimmt die Stellenzahl (z. B. 00000 für fünf Stellen). Als Präfix "
        "sind auch Jahr(4), Jahr(2) und JahrMo möglich."));
    hinweis->setWordWrap(true);
    kreise->addWidget(hinweis, r, 0, 1, 4);
    // Column 0 keeps the labels at their natural width, and the three input columns share the
    // spare width equally.
    kreise->setColumnStretch(1, 1);
    kreise->setColumnStretch(2, 1);
    kreise->setColumnStretch(3, 1);

    auto* fuss = raster();
    zeile(fuss, 0, 0, QStringLiteral("Zeile 1:"), &E::Fusszeilentext1, "Fusszeilentext1");
    zeile(fuss, 1, 0, QStringLiteral("Zeile 2:"), &E::Fusszeilentext2, "Fusszeilentext2");
    zeile(fuss, 2, 0, QStringLiteral("Zeile 3:"), &E::Fusszeilentext3, "Fusszeilentext3");

    auto* seite = new QWidget;
    auto* v = new QVBoxLayout(seite);
    v->addWidget(gruppe(QStringLiteral("Nummernkreise"), kreise));
    v->addWidget(gruppe(QStringLiteral("Fußzeilen der Vorgänge"), fuss));
    v->addStretch();
    return seite;
}

QWidget* EinstellungenDialog::seiteDrucken() {
    auto* kopf = raster();
    int r = 0;
    // Each print checkbox sits in column 0 with its alignment box in column 1 of the same row, and
    // r advances only after the pair.
    kopf->addWidget(
        haken(QStringLiteral("Kopfzeile (Firmenname) drucken"), &E::Kopfzeiledrucken, "Kopfzeiledrucken"), r,
        0);
    kopf->addWidget(ausrichtung(&E::KZ_Ausrichtung, "KZ_Ausrichtung", kKopfzeileCodes), r++, 1);
    kopf->addWidget(haken(QStringLiteral("Logo drucken"), &E::Logodrucken, "Logodrucken"), r, 0);
    kopf->addWidget(ausrichtung(&E::LOGO_Ausrichtung, "LOGO_Ausrichtung", kLogoCodes), r++, 1);
    {
        // The logo path is an ordinary bound text field. The button only fills it through
        // logoWaehlen, and the path reaches form_ when formLesen runs.
        auto* logo = eingabe(&E::Firmenlogo, "Firmenlogo");
        auto* waehlen = new QPushButton(QStringLiteral("Bild öffnen..."));
        waehlen->setObjectName(QStringLiteral("BildOeffnen"));
        connect(waehlen, &QPushButton::clicked, this, &EinstellungenDialog::logoWaehlen);
        auto* zusammen = new QHBoxLayout;
        zusammen->addWidget(new QLabel(QStringLiteral("Logo:")));
        zusammen->addWidget(logo, 1);
        zusammen->addWidget(waehlen);
        kopf->addLayout(zusammen, r++, 0, 1, 2);
    }
    kopf->addWidget(haken(QStringLiteral("Fußzeile drucken"), &E::Fusszeiledrucken, "Fusszeiledrucken"), r,
                    0);
    kopf->addWidget(ausrichtung(&E::FZ_Ausrichtung, "FZ_Ausrichtung", kFusszeileCodes), r++, 1);
    kopf->addWidget(
        haken(QStringLiteral("Absenderzeile drucken"), &E::AdresszeileDrucken, "AdresszeileDrucken"), r++, 0,
        1, 2);
    kopf->addWidget(haken(QStringLiteral("Absenderzeile unterstreichen"), &E::AdresszeileUnterstreichen,
                          "AdresszeileUnterstreichen"),
                    r++, 0, 1, 2);
    kopf->addWidget(
        haken(QStringLiteral("Eigene Anschrift drucken"), &E::Firmenadressedrucken, "Firmenadressedrucken"),
        r++, 0, 1, 2);
    kopf->addWidget(haken(QStringLiteral("Briefkopf und Fußzeile nicht drucken (vorgedrucktes Briefpapier)"),
                          &E::KZE_NurbeiPDFs, "KZE_NurbeiPDFs"),
                    r++, 0, 1, 2);
    kopf->setColumnStretch(0, 1);

    auto* rahmen = raster();
    r = 0;
    const struct {
        const char* text;
        int E::*feld;
        const char* name;
    } rahmenHaken[] = {
        {"Rahmen um die Kopfzeile", &E::RechteckKopfzeile, "RechteckKopfzeile"},
        {"Rahmen um die Vorgangsdaten", &E::RechteckDaten, "RechteckDaten"},
        {"Rahmen um die Positionstitel", &E::RechteckPositionstitel, "RechteckPositionstitel"},
        {"Rahmen um die Positionen", &E::RechteckPos, "RechteckPos"},
        {"Rahmen um die Gesamtwerte", &E::RechteckGesamtwerte, "RechteckGesamtwerte"},
        {"Rahmen um den Fußtext", &E::RechteckFusstext, "RechteckFusstext"},
        {"Jede zweite Position hinterlegen", &E::HintergrundfarbePosition, "HintergrundfarbePosition"},
        {"Ohne Falzmarken drucken", &E::OhneFalthilfenDrucken, "OhneFalthilfenDrucken"},
        {"Positionsart bei der Positionsnummer drucken", &E::ArtikelArtPOSDrucken, "ArtikelArtPOSDrucken"},
    };
    // Nine checkboxes, one per row, all in column 0.
    for (const auto& h : rahmenHaken)
        rahmen->addWidget(haken(QString::fromUtf8(h.text), h.feld, h.name), r++, 0);

    auto* formulare = raster();
    const struct {
        const char* titel;
        std::string E::*feld;
        const char* name;
    } formularFelder[] = {
        {"Rechnung:", &E::RE_Formular, "RE_Formular"},
        {"Angebot:", &E::AN_Formular, "AN_Formular"},
        {"Gutschrift:", &E::GU_Formular, "GU_Formular"},
        {"Auftragsbestätigung:", &E::AB_Formular, "AB_Formular"},
        {"Lieferschein:", &E::LI_Formular, "LI_Formular"},
        {"Bestellung:", &E::BE_Formular, "BE_Formular"},
        {"Mahnung:", &E::MA_Formular, "MA_Formular"},
        {"Gutschein:", &E::BR_Formular, "BR_Formular"},
        {"Kundenliste:", &E::KL_Formular, "KL_Formular"},
        {"Artikelliste:", &E::LL_Formular, "LL_Formular"},
        {"Offene Posten:", &E::IL_Formular, "IL_Formular"},
    };
    r = 0;
    for (const auto& f : formularFelder) {
        formulare->addWidget(new QLabel(QString::fromUtf8(f.titel)), r, 0);
        // FormularAuswahl supplies the choices for the field's name. These boxes are not editable,
        // so formAnzeigen appends any stored name that is missing from the list.
        formulare->addWidget(auswahl(f.feld, f.name, FormularAuswahl(f.name)), r++, 1);
    }
    formulare->setColumnStretch(1, 1);

    return zweiSpalten(
        {{QStringLiteral("Briefkopf und Fußzeile"), kopf}, {QStringLiteral("Rahmen und Hintergrund"), rahmen}},
        {{QStringLiteral("Formulare"), formulare}}, 3, 2);
}

QWidget* EinstellungenDialog::seiteDrucken2() {
    auto* spalten = raster();
    int r = 0;
    // Two fields per row: spalte 0 puts the first pair in columns 0-1 and spalte 1 puts the second
    // in columns 2-3. r advances only after the second pair.
    schmal(zeile(spalten, r, 0, QStringLiteral("Pos.:"), &E::SB_Pos, "SB_Pos"));
    schmal(zeile(spalten, r++, 1, QStringLiteral("Rabatt:"), &E::SB_Rabatt, "SB_Rabatt"));
    schmal(zeile(spalten, r, 0, QStringLiteral("Artikelnr.:"), &E::SB_Artikelnr, "SB_Artikelnr"));
    schmal(zeile(spalten, r++, 1, QStringLiteral("E-Preis:"), &E::SB_EPreis, "SB_EPreis"));
    schmal(zeile(spalten, r, 0, QStringLiteral("Bezeichnung:"), &E::SB_Bezeichnung, "SB_Bezeichnung"));
    schmal(zeile(spalten, r++, 1, QStringLiteral("Gesamt:"), &E::SB_Gesamt, "SB_Gesamt"));
    schmal(zeile(spalten, r, 0, QStringLiteral("Menge:"), &E::SB_Menge, "SB_Menge"));
    schmal(zeile(spalten, r++, 1, QStringLiteral("MwSt.:"), &E::SB_MwSt, "SB_MwSt"));

    auto* abstaende = raster();
    r = 0;
    schmal(
        zeile(abstaende, r, 0, QStringLiteral("Kundenadresse oben:"), &E::AbstandAdresse, "AbstandAdresse"));
    schmal(zeile(abstaende, r++, 1, QStringLiteral("links:"), &E::LAbstandAdresse, "LAbstandAdresse"));
    schmal(zeile(abstaende, r, 0, QStringLiteral("Eigene Adresse oben:"), &E::AbstandObenMeinerAdresse,
                 "AbstandObenMeinerAdresse"));
    schmal(zeile(abstaende, r++, 1, QStringLiteral("links:"), &E::AbstandLinksMeinerAdresse,
                 "AbstandLinksMeinerAdresse"));
    schmal(
        zeile(abstaende, r, 0, QStringLiteral("Vorgangsdaten oben:"), &E::AbstandvonRand, "AbstandvonRand"));
    schmal(zeile(abstaende, r++, 1, QStringLiteral("Seitenrand links:"), &E::LAbstandvonRand,
                 "LAbstandvonRand"));
    schmal(zeile(abstaende, r, 0, QStringLiteral("Gesamtwerte ab:"), &E::GesamtwerteStarten,
                 "GesamtwerteStarten"));
    schmal(zeile(abstaende, r++, 1, QStringLiteral("Fußtexthöhe:"), &E::FusstextHoehe, "FusstextHoehe"));
    schmal(zeile(abstaende, r, 0, QStringLiteral("Positionen ab Seite 2:"), &E::PosList2SeiteStarten,
                 "PosList2SeiteStarten"));
    // Sits beside the last distance field and spans columns 2 and 3.
    abstaende->addWidget(haken(QStringLiteral("Kopf nur auf Seite 1"), &E::KZ_Nur1Seite, "KZ_Nur1Seite"), r++,
                         2, 1, 2);

    // Column 4 stays empty and takes all the spare width, which keeps the narrow fields at the
    // left.
    spalten->setColumnStretch(4, 1);
    abstaende->setColumnStretch(4, 1);

    auto* gesamt = raster();
    const struct {
        const char* text;
        int E::*feld;
        const char* name;
    } gesamtHaken[] = {
        {"Gesamtwerte anhängen", &E::GW_Anhaengen, "GW_Anhaengen"},
        {"Lohn nicht ausweisen", &E::GW_Lohn, "GW_Lohn"},
        {"Material nicht ausweisen", &E::GW_Material, "GW_Material"},
        {"Dienstleistungen nicht ausweisen", &E::GW_DLPosten, "GW_DLPosten"},
        {"Altteilsteuer nicht ausweisen", &E::GW_ATSteuer, "GW_ATSteuer"},
        {"MwSt. 2 nicht ausweisen", &E::GW_MwSt2, "GW_MwSt2"},
    };
    r = 0;
    for (const auto& h : gesamtHaken) {
        // r / 2 and r % 2 lay the six boxes out two per row, so the fourth box (r = 3) lands in
        // row 1, column 1.
        gesamt->addWidget(haken(QString::fromUtf8(h.text), h.feld, h.name), r / 2, r % 2);
        ++r;
    }

    auto* schriften = raster();
    r = 0;
    for (const auto& s : DruckSchriften()) {
        // The lambdas capture the index rather than a reference to s and look the entry up again
        // when clicked, so they remain valid after the loop ends.
        const int i = r;
        auto* beschreibung = new QLabel;
        beschreibung->setObjectName(QString::fromLatin1(s.name) + QStringLiteral("Schrift"));
        auto* schrift = new QPushButton(QStringLiteral("Schrift..."));
        auto* farbe = new QPushButton(QStringLiteral("Farbe..."));
        connect(schrift, &QPushButton::clicked, this, [this, i] {
            const auto& f = DruckSchriften()[i];
            // f.lf may be null for a font kept only in its dialog record. SchriftWahlAus also
            // receives the body font BDY_lf, and its result seeds the picker.
            const SchriftWahl w = SchriftWahlAus(f.lf ? &(form_.*f.lf) : nullptr, form_.*f.cf, form_.BDY_lf);
            QFont start(U(w.name));
            // A choice without a positive size opens at 10 points.
            start.setPointSizeF(w.punkte > 0 ? w.punkte : 10);
            start.setBold(w.fett);
            start.setItalic(w.kursiv);
            start.setUnderline(w.unterstrichen);
            start.setStrikeOut(w.durchgestrichen);
            bool ok = false;
            const QFont neu =
                QFontDialog::getFont(&ok, start, this, QStringLiteral("Schrift: ") + kSchriftNamen[i]);
            // ok is false when the picker was cancelled, and form_ is then left as it is.
            if (ok)
                SchriftUebernehmen(i, neu);
        });
        connect(farbe, &QPushButton::clicked, this, [this, i] {
            const auto& f = DruckSchriften()[i];
            // Starts from the colour stored in the font's dialog record.
            const QColor neu = QColorDialog::getColor(alsQColor((form_.*f.cf).rgbColors), this,
                                                      QStringLiteral("Farbe: ") + kSchriftNamen[i]);
            if (neu.isValid())
                SchriftfarbeUebernehmen(i, neu);
        });
        // kSchriftNamen gives the row label by the same index, so it needs a name for every entry
        // of DruckSchriften.
        schriften->addWidget(new QLabel(QString::fromUtf8(kSchriftNamen[i]) + QStringLiteral(":")), r, 0);
        schriften->addWidget(beschreibung, r, 1);
        schriften->addWidget(schrift, r, 2);
        schriften->addWidget(farbe, r, 3);
        // Pushed in the order of DruckSchriften, so schriften_[i] belongs to entry i.
        // schriftenAnzeigen and the click handlers rely on that.
        schriften_.push_back({beschreibung, farbe});
        ++r;
    }
    auto* hinweis = new QLabel(QStringLiteral("Die Kopfzeile verwendet die Schriftart der Textschrift."));
    hinweis->setWordWrap(true);
    schriften->addWidget(hinweis, r, 0, 1, 4);
    schriften->setColumnStretch(1, 1);

    return zweiSpalten({{QStringLiteral("Spaltenbreiten der Positionen (mm)"), spalten},
                        {QStringLiteral("Abstände (mm)"), abstaende},
                        {QStringLiteral("Gesamtwerte"), gesamt}},
                       {{QStringLiteral("Schriften"), schriften}}, 1, 1);
}

QWidget* EinstellungenDialog::seiteTexte(const std::vector<std::pair<const char*, std::string E::*>>& texte) {
    auto* seite = new QWidget;
    auto* r = new QGridLayout(seite);
    int i = 0;
    for (const auto& [titel, feld] : texte) {
        auto* box = new QPlainTextEdit;
        // The object name is the field's name, found through the member's place in the table.
        for (const auto& f : OptionenFelder())
            if (const auto m = std::get_if<std::string E::*>(&f.feld); m && *m == feld)
                box->setObjectName(QString::fromLatin1(f.name));
        // The limit is the field's size less the NUL, for example 511 characters for a 512-byte
        // text. It is counted in the editor's QString characters.
        const int grenze = static_cast<int>(OptionenTextLaenge(box->objectName().toStdString()));
        // QPlainTextEdit has no length limit of its own, so every change is checked. A longer text
        // is cut to the limit, the blocker stops setPlainText from calling this handler again, and
        // the cursor moves to the end because replacing the text resets it. Pasting 600 characters
        // where 511 are allowed keeps the first 511.
        connect(box, &QPlainTextEdit::textChanged, box, [box, grenze] {
            const QString text = box->toPlainText();
            if (text.size() <= grenze)
                return;
            QSignalBlocker sperre(box);
            box->setPlainText(text.left(grenze));
            box->moveCursor(QTextCursor::End);
        });
        // Registered with its member, so formAnzeigen can load it with line ends normalised and
        // formLesen can store it.
        langTexte_.push_back({box, feld});
        auto* v = new QVBoxLayout;
        v->addWidget(new QLabel(QString::fromUtf8(titel) + QStringLiteral(":")));
        v->addWidget(box);
        // Two boxes per row: six texts fill rows 0 to 2, and the hint below goes to row (6 + 1) /
        // 2 = 3, spanning both columns.
        r->addLayout(v, i / 2, i % 2);
        ++i;
    }
    auto* hinweis = new QLabel(
        QStringLiteral("Ein Platzhalter wie {R_DATUM+14} wird im Vorgang durch dessen Datum plus 14 Tage "
                       "ersetzt."));
    hinweis->setWordWrap(true);
    r->addWidget(hinweis, (i + 1) / 2, 0, 1, 2);
    return seite;
}

QWidget* EinstellungenDialog::seiteArtikel() {
    auto* kg = raster();
    kg->addWidget(new QLabel(QStringLiteral("<b>VK 1 (Aufschlag %)</b>")), 0, 1, Qt::AlignCenter);
    kg->addWidget(new QLabel(QStringLiteral("<b>VK 2 (Aufschlag %)</b>")), 0, 2, Qt::AlignCenter);
    kg->addWidget(new QLabel(QStringLiteral("<b>VK 3 (Aufschlag %)</b>")), 0, 3, Qt::AlignCenter);
    // Each calculation group maps its three surcharge members to their file names.
    const struct {
        std::string E::*feld[3];
        const char* name[3];
    } gruppen[] = {
        {{&E::KG1_VK1, &E::KG1_VK2, &E::KG1_VK3}, {"KG1_VK1", "KG1_VK2", "KG1_VK3"}},
        {{&E::KG2_VK1, &E::KG2_VK2, &E::KG2_VK3}, {"KG2_VK1", "KG2_VK2", "KG2_VK3"}},
        {{&E::KG3_VK1, &E::KG3_VK2, &E::KG3_VK3}, {"KG3_VK1", "KG3_VK2", "KG3_VK3"}},
        {{&E::KG4_VK1, &E::KG4_VK2, &E::KG4_VK3}, {"KG4_VK1", "KG4_VK2", "KG4_VK3"}},
    };
    // r is both the group number in the label and the grid row, because row 0 holds the headings,
    // so group 1 is row 1 and group 4 is row 4. After the loop r is 5, where the hint goes, and
    // the recalculation row goes to row 6.
    int r = 1;
    for (const auto& g : gruppen) {
        kg->addWidget(new QLabel(QStringLiteral("Kalkulationsgruppe %1:").arg(r)), r, 0);
        for (int k = 0; k < 3; ++k)
            kg->addWidget(schmal(eingabe(g.feld[k], g.name[k])), r, k + 1);
        ++r;
    }
    auto* hinweis = new QLabel(QStringLiteral(
        "Aufschläge in Prozent auf den Einkaufspreis: Sie ergeben die Verkaufspreise VK 1 bis VK 3 eines "
        "Artikels (100,00 verdoppelt den Einkaufspreis)."));
    hinweis->setWordWrap(true);
    kg->addWidget(hinweis, r, 0, 1, 5);
    kg->setColumnStretch(4, 1);

    // The prices of one group recalculated from the surcharges above, which are saved first.
    auto* neu = new QHBoxLayout;
    neu->addWidget(new QLabel(QStringLiteral("(VK's = EK + %*EK)")));
    neu->addStretch();
    kalkGruppe_ = new QComboBox;
    kalkGruppe_->setObjectName(QStringLiteral("KalkGruppe"));
    for (int g = 1; g <= 4; ++g)
        kalkGruppe_->addItem(QStringLiteral("Kalkulationsgruppe %1").arg(g));
    neu->addWidget(kalkGruppe_);
    auto* aktualisieren = new QPushButton(QStringLiteral("Artikelpreise aktualisieren"));
    aktualisieren->setObjectName(QStringLiteral("ArtikelpreiseAktualisieren"));
    // Not an auto-default button, so it never becomes the Enter target, and Enter still goes to
    // Speichern.
    aktualisieren->setAutoDefault(false);
    // Enabled only if a command was set before this page was built.
    aktualisieren->setEnabled(static_cast<bool>(artikelpreiseBefehl()));
    aktualisieren->setToolTip(QStringLiteral(
        "Speichert die Aufschläge und berechnet VK 1 bis VK 3 aller Artikel der gewählten Kalkulationsgruppe "
        "aus ihrem Einkaufspreis neu."));
    connect(aktualisieren, &QPushButton::clicked, this, [this] { artikelpreiseAktualisieren(); });
    neu->addWidget(aktualisieren);
    kg->addLayout(neu, r + 1, 0, 1, 5);

    auto* seite = new QWidget;
    auto* v = new QVBoxLayout(seite);
    v->addWidget(gruppe(QStringLiteral("VK's aus EK berechnen -Kalkulationsgruppen"), kg));
    v->addStretch();
    return seite;
}

// Reads the widgets first so the surcharges typed on the page are in form_. The command runs only
// when GetEinstellungenArtikel reports success, and it receives the combo box's visible text, for
// example "Kalkulationsgruppe 2", not a number.
void EinstellungenDialog::artikelpreiseAktualisieren() {
    // With no command set, nothing is read or saved.
    if (!artikelpreiseBefehl())
        return;
    formLesen();
    if (GetEinstellungenArtikel(form_))
        artikelpreiseBefehl()(S(kalkGruppe_->currentText()));
}

QWidget* EinstellungenDialog::seiteDokumentendaten() {
    auto* d = raster();
    const struct {
        const char* titel;
        std::string E::*feld;
        const char* name;
    } felder[] = {
        {"Nummer:", &E::D_Nummer, "D_Nummer"},
        {"Datum:", &E::D_Datum, "D_Datum"},
        {"Kunden-Nr.:", &E::D_KundenNr, "D_KundenNr"},
        {"Auftrag:", &E::D_Auftrag, "D_Auftrag"},
        {"Mitarbeiter:", &E::D_Mitarbeiter, "D_Mitarbeiter"},
        {"Ausführender:", &E::D_Monteur, "D_Monteur"},
        {"Kennzeichen:", &E::D_Kennzeichen, "D_Kennzeichen"},
        {"Stand:", &E::D_Km_Stand, "D_Km_Stand"},
        {"Objekt:", &E::D_Fahrzeug, "D_Fahrzeug"},
        {"Zusatz 2:", &E::D_Zu_2, "D_Zu_2"},
        {"Zusatz 3:", &E::D_Zu_3, "D_Zu_3"},
        {"Serien-Nr.:", &E::D_FG_Nummer, "D_FG_Nummer"},
        {"Erstdatum:", &E::D_EZ, "D_EZ"},
        {"Eigenschaft:", &E::D_Hubraum, "D_Hubraum"},
        {"Leistung:", &E::D_Leistung, "D_Leistung"},
        {"Termin 1:", &E::D_HU, "D_HU"},
        {"Termin 2:", &E::D_AU, "D_AU"},
    };
    // Rounds up so the left column holds the extra field. With 17 labels haelfte is 9: i % 9 fills
    // rows 0-8 of the left column, i / 9 moves the last eight labels into the right column, and
    // the hint then takes row 9.
    const int haelfte = (static_cast<int>(std::size(felder)) + 1) / 2;
    int i = 0;
    for (const auto& f : felder) {
        zeile(d, i % haelfte, i / haelfte, QString::fromUtf8(f.titel), f.feld, f.name);
        ++i;
    }
    auto* hinweis =
        new QLabel(QStringLiteral("Diese Beschriftungen stehen im Datenblock gedruckter Vorgänge."));
    hinweis->setWordWrap(true);
    d->addWidget(hinweis, haelfte, 0, 1, 4);

    auto* seite = new QWidget;
    auto* v = new QVBoxLayout(seite);
    v->addWidget(gruppe(QStringLiteral("Beschriftungen der Vorgangsdaten"), d));
    v->addStretch();
    return seite;
}

// --- form <-> widgets ---

void EinstellungenDialog::formAnzeigen() {
    // Shows form_'s strings converted by U; loading never changes form_.
    for (const auto& t : texte_)
        t.widget->setText(U(form_.*t.feld));
    for (const auto& t : langTexte_)
        t.widget->setPlainText(U(zeilenumbrueche(form_.*t.feld)));
    for (const auto& w : wahlen_) {
        const QString wert = U(form_.*w.feld);
        // An editable box takes any text directly, including values that are not in its list.
        if (w.widget->isEditable()) {
            w.widget->setCurrentText(wert);
            continue;
        }
        // findText matches the whole text exactly. An empty stored value in a list that has no
        // empty item is also appended.
        int index = w.widget->findText(wert);
        if (index < 0) {
            // A layout name this version does not offer stays selectable, so it is not lost.
            w.widget->addItem(wert);
            index = w.widget->count() - 1;
        }
        w.widget->setCurrentIndex(index);
    }
    for (const auto& c : codes_)
        c.widget->setCurrentIndex(c.widget->findData(form_.*c.feld));
    for (const auto& h : haken_)
        h.widget->setChecked(form_.*h.feld != 0);
    // The font rows and the window colour are drawn from form_ last, because they have no bound
    // value widgets.
    schriftenAnzeigen();
}

void EinstellungenDialog::formLesen() {
    // Copies every registered widget back into form_. The font and colour members that the pickers
    // change are not bound to any widget, so this pass leaves them alone.
    for (const auto& t : texte_)
        form_.*t.feld = S(t.widget->text());
    for (const auto& t : langTexte_)
        form_.*t.feld = S(t.widget->toPlainText());
    // Both kinds of combo box store their visible text, so a value typed into an editable box is
    // kept as typed.
    for (const auto& w : wahlen_)
        form_.*w.feld = S(w.widget->currentText());
    for (const auto& c : codes_)
        if (c.widget->currentIndex() >= 0) // an unknown stored code stays as it is
            form_.*c.feld = c.widget->currentData().toInt();
    for (const auto& h : haken_)
        form_.*h.feld = h.widget->isChecked() ? 1 : 0;
}

void EinstellungenDialog::schriftenAnzeigen() {
    const auto felder = DruckSchriften();
    // The bound on both sizes lets this run before the font rows exist and skips any surplus
    // entries.
    for (std::size_t i = 0; i < felder.size() && i < schriften_.size(); ++i) {
        const auto& f = felder[i];
        // The same choice the font button starts from, so the label and the picker agree.
        const SchriftWahl w = SchriftWahlAus(f.lf ? &(form_.*f.lf) : nullptr, form_.*f.cf, form_.BDY_lf);
        QLabel* l = schriften_[i].beschreibung;
        l->setText(U(SchriftText(w)));
        QFont muster(U(w.name));
        // Only the preview is held between 7 and 12 points, so a 20-point heading previews at 12
        // while form_ keeps the stored size.
        muster.setPointSizeF(std::clamp(w.punkte, 7.0, 12.0));
        muster.setBold(w.fett);
        muster.setItalic(w.kursiv);
        muster.setUnderline(w.unterstrichen);
        muster.setStrikeOut(w.durchgestrichen);
        l->setFont(muster);
        // The label's text colour and the Farbe button's swatch both show the font colour.
        l->setStyleSheet(QStringLiteral("color: %1;").arg(alsQColor(w.farbe).name()));
        schriften_[i].farbe->setIcon(farbfeld(w.farbe));
    }
    // The window colour swatch is refreshed here too, so each picker ends by calling this one
    // method.
    if (fensterfarbe_)
        fensterfarbe_->setIcon(farbfeld(form_.rgbCurrent));
}

void EinstellungenDialog::SchriftUebernehmen(int i, const QFont& schrift) {
    const auto& f = DruckSchriften()[static_cast<std::size_t>(i)];
    // Starts from the current choice, so anything QFont does not carry, such as the colour, is
    // kept. The picked family, size and style then go back through SchriftSetzen.
    SchriftWahl w = SchriftWahlAus(f.lf ? &(form_.*f.lf) : nullptr, form_.*f.cf, form_.BDY_lf);
    w.name = S(schrift.family());
    // pointSizeF is -1 for a font sized in pixels, and the old size then stays.
    w.punkte = schrift.pointSizeF() > 0 ? schrift.pointSizeF() : w.punkte;
    // Any weight from DemiBold upward counts as bold, because the choice has only a bold flag.
    w.fett = schrift.weight() >= QFont::DemiBold;
    w.kursiv = schrift.italic();
    w.unterstrichen = schrift.underline();
    w.durchgestrichen = schrift.strikeOut();
    SchriftSetzen(f.lf ? &(form_.*f.lf) : nullptr, form_.*f.cf, w);
    schriftenAnzeigen();
}

void EinstellungenDialog::SchriftfarbeUebernehmen(int i, const QColor& farbe) {
    const auto& f = DruckSchriften()[static_cast<std::size_t>(i)];
    // The colour lives in the dialog record only; size and style stay as they are.
    (form_.*f.cf).rgbColors = alsColorref(farbe);
    schriftenAnzeigen();
}

void EinstellungenDialog::FensterfarbeUebernehmen(const QColor& farbe) {
    // Only form_ changes here; the value is saved with the rest when Speichern succeeds.
    form_.rgbCurrent = alsColorref(farbe);
    schriftenAnzeigen();
}

void EinstellungenDialog::logoWaehlen() {
    // Opens at the path held in form_.Firmenlogo, which is the loaded value rather than the text
    // now in the field.
    const QString datei = QFileDialog::getOpenFileName(
        this, QStringLiteral("Bild öffnen"), U(form_.Firmenlogo),
        QStringLiteral("Formate (*.bmp *.gif *.jpg *.jpeg *.png *.ico *.emf *.wmf)"));
    if (datei.isEmpty())
        return;
    // Writes the chosen path into the bound line edit rather than into form_, so cancelling the
    // dialog discards it like any other edit.
    for (const auto& t : texte_)
        if (t.feld == &E::Firmenlogo)
            t.widget->setText(datei);
}

void EinstellungenDialog::speichern() {
    // Widgets are copied into form_ first. For any result other than 1 the dialog stays open with
    // all inputs unchanged.
    formLesen();
    if (GetEinstellungen(form_) == 1)
        accept();
}

} // namespace lumora
