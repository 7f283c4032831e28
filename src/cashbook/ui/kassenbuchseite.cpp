/*
 * Builds the cash-book page: a header with year selector and balance, a command row, the booking
 * list and the booking form. Every core call (save, templates, accounts, VAT, settings) is
 * preceded by formLesen, which copies the inputs into Kasse.Form. Afterwards anzeigen writes the
 * core's state back into the inputs. While it does so, zeigt_ is set so that the change signals it
 * fires are not taken for user edits or year switches. The constructor hooks Kasse.geaendert to
 * anzeigen and the destructor unhooks it. The first showing opens the cash book; each later
 * showing refreshes it.
 */
#include "cashbook/ui/kassenbuchseite.h"

#include "cashbook/kassenbuch.h"
#include "cashbook/ui/kassendialoge.h"
#include "settings/einstellungen.h"
#include "base/befehle.h"
#include "base/programm.h"
#include "base/textformen.h"
#include "base/ui/eingaben.h"
#include "base/ui/hilfefenster.h"
#include "base/ui/listenmodell.h"
#include "base/ui/oberflaeche.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace lumora {

namespace {

// The object name is the caption without its '&' mnemonic marker, so "&Speichern" is found by
// Knopf("Speichern"). Auto-default is off so Enter in a form input does not press the first button
// of the row.
QPushButton* knopf(const QString& text, QWidget* parent, QBoxLayout* layout) {
    auto* k = new QPushButton(text, parent);
    k->setObjectName(QString(text).remove(QLatin1Char('&')));
    k->setAutoDefault(false);
    layout->addWidget(k);
    return k;
}

// The buddy makes the label's mnemonic, e.g. Alt+J for "&Jahr:", move focus to the input.
QLabel* beschriftung(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

// A text found in the list selects that entry. Otherwise setCurrentText puts it into the edit
// field of an editable combo. On a non-editable combo a missing text leaves the current entry as
// it is.
void textSetzen(QComboBox* combo, const std::string& text) {
    const int i = combo->findText(U(text));
    if (i >= 0)
        combo->setCurrentIndex(i);
    else
        combo->setCurrentText(U(text));
}

} // namespace

KassenbuchSeite::KassenbuchSeite(QWidget *parent) : DatensatzSeite(KassenbuchModul(), parent) {
    setObjectName(QStringLiteral("Kassenbuch"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);

    // Title, year and balance.
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(SeitenTitel(QStringLiteral("Kassenbuch"), this));
    kopf->addSpacing(24);
    jahr_ = new QComboBox(this);
    jahr_->setObjectName(QStringLiteral("Jahr"));
    jahr_->setMinimumWidth(90);
    kopf->addWidget(beschriftung(QStringLiteral("&Jahr:"), jahr_, this));
    kopf->addWidget(jahr_);
    kopf->addStretch();
    kopf->addWidget(new QLabel(QStringLiteral("Kassenbestand:"), this));
    bestand_ = new QLabel(this);
    bestand_->setObjectName(QStringLiteral("Bestand"));
    QFont bf = bestand_->font();
    // The balance shows at 1.3 times the page font and bold, right-aligned in at least 150 pixels.
    bf.setPointSizeF(bf.pointSizeF() * 1.3);
    bf.setBold(true);
    bestand_->setFont(bf);
    bestand_->setMinimumWidth(150);
    bestand_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    kopf->addWidget(bestand_);
    layout->addLayout(kopf);

    // Commands.
    auto* leiste = new QHBoxLayout;
    // The record commands are bound to their command ids through befehlsKnopf; the buttons after
    // the spacing are connected to this page's own slots.
    befehlsKnopf(CMD_NEU, knopf(QStringLiteral("Neu"), this, leiste));
    befehlsKnopf(CMD_SPEICHERN, knopf(QStringLiteral("&Speichern"), this, leiste));
    befehlsKnopf(CMD_ABBRECHEN, knopf(QStringLiteral("Abbre&chen"), this, leiste));
    befehlsKnopf(CMD_LOESCHEN, knopf(QStringLiteral("Beleg LÖSCHEN"), this, leiste));
    QPushButton* suchen = knopf(QStringLiteral("Suchen"), this, leiste);
    suchen->setToolTip(QString::fromUtf8(HilfeText(CMD_SUCHEN)));
    befehlsKnopf(CMD_SUCHEN, suchen);
    leiste->addSpacing(16);
    connect(knopf(QStringLiteral("Neues Jahr anlegen"), this, leiste), &QPushButton::clicked, this,
            &KassenbuchSeite::NeuesJahr);
    leiste->addStretch();
    connect(knopf(QStringLiteral("Kassenbuch DRUCKEN"), this, leiste), &QPushButton::clicked, this,
            [this] { KassenbuchDrucken(false); });
    connect(knopf(QStringLiteral("Kassenbuch DRUCKVORSCHAU"), this, leiste), &QPushButton::clicked, this,
            [this] { KassenbuchDrucken(true); });
    connect(knopf(QStringLiteral("Tagesabschluß &drucken"), this, leiste), &QPushButton::clicked, this,
            &KassenbuchSeite::TagesabschlussDrucken);
    connect(knopf(QStringLiteral("Hilfe"), this, leiste), &QPushButton::clicked, this, &KassenbuchSeite::Hilfe);
    layout->addLayout(leiste);

    // Booking list.
    buchungen_ = new ListenAnsicht(liste_, this);
    buchungen_->setObjectName(QStringLiteral("Buchungen"));
    listeAnbinden(buchungen_);
    // Stretching is moved from the last column to column 4 below.
    buchungen_->horizontalHeader()->setStretchLastSection(false);
    // The booking text takes the room the amounts leave.
    buchungen_->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    layout->addWidget(buchungen_, 1);

    // Booking form.
    formular_ = new QGroupBox(QStringLiteral("Buchung"), this);
    auto* raster = new QGridLayout(formular_);
    raster->setHorizontalSpacing(10);
    art_ = new QComboBox(formular_);
    art_->setObjectName(QStringLiteral("Buchungsart"));
    for (const std::string& a : KassenbuchArten())
        art_->addItem(U(a));
    art_->setMinimumWidth(150);
    beleg_ = new QLineEdit(formular_);
    beleg_->setObjectName(QStringLiteral("Belegnummer"));
    beleg_->setMaximumWidth(90);
    datum_ = new DatumEingabe(QStringLiteral("Datum"), formular_);
    datum_->setObjectName(QStringLiteral("Datum"));
    datum_->setMaximumWidth(150);
    konto_ = new QComboBox(formular_);
    konto_->setObjectName(QStringLiteral("Konto"));
    // Editable so a cash account other than the one listed from the settings can be typed.
    konto_->setEditable(true);
    konto_->setMaximumWidth(110);
    text_ = new QLineEdit(formular_);
    text_->setObjectName(QStringLiteral("Buchungstext"));
    gegenkonto_ = new QLineEdit(formular_);
    gegenkonto_->setObjectName(QStringLiteral("Gegenkonto"));
    gegenkonto_->setMaximumWidth(110);
    betrag_ = new QLineEdit(formular_);
    betrag_->setObjectName(QStringLiteral("Betragbrutto"));
    betrag_->setAlignment(Qt::AlignRight);
    betrag_->setMaximumWidth(120);
    mwst_ = new QComboBox(formular_);
    mwst_->setObjectName(QStringLiteral("MwSt"));
    // Editable so a rate outside the three settings rates can be typed.
    mwst_->setEditable(true);
    mwst_->setMaximumWidth(90);
    mwstBetrag_ = new QLineEdit(formular_);
    mwstBetrag_->setObjectName(QStringLiteral("MwSt_Betrag"));
    // The VAT amount is only ever written by the page (betragGeaendert, anzeigen); read-only with
    // no focus, Tab skips it.
    mwstBetrag_->setReadOnly(true);
    mwstBetrag_->setAlignment(Qt::AlignRight);
    mwstBetrag_->setMaximumWidth(120);
    mwstBetrag_->setFocusPolicy(Qt::NoFocus);

    raster->addWidget(beschriftung(QStringLiteral("Buchungs&art:"), art_, formular_), 0, 0);
    raster->addWidget(art_, 0, 1);
    raster->addWidget(beschriftung(QStringLiteral("Beleg-&Nr.:"), beleg_, formular_), 0, 2);
    raster->addWidget(beleg_, 0, 3);
    raster->addWidget(beschriftung(QStringLiteral("Da&tum:"), datum_, formular_), 0, 4);
    raster->addWidget(datum_, 0, 5);
    raster->addWidget(beschriftung(QStringLiteral("&Kassenkonto:"), konto_, formular_), 0, 6);
    raster->addWidget(konto_, 0, 7);

    raster->addWidget(beschriftung(QStringLiteral("Buchungs&text:"), text_, formular_), 1, 0);
    // The text spans columns 1 to 6, leaving column 7 for the template button.
    raster->addWidget(text_, 1, 1, 1, 6);
    auto* vorlagen = new QPushButton(QStringLiteral("Vorlagen"), formular_);
    vorlagen->setObjectName(QStringLiteral("Vorlagen"));
    vorlagen->setAutoDefault(false);
    raster->addWidget(vorlagen, 1, 7);
    connect(vorlagen, &QPushButton::clicked, this, &KassenbuchSeite::Vorlagen);

    raster->addWidget(beschriftung(QStringLiteral("&Gegenkonto:"), gegenkonto_, formular_), 2, 0);
    auto* gegen = new QHBoxLayout;
    gegen->addWidget(gegenkonto_);
    auto* konten = new QPushButton(QStringLiteral("Konten"), formular_);
    konten->setObjectName(QStringLiteral("Konten"));
    konten->setAutoDefault(false);
    gegen->addWidget(konten);
    gegen->addStretch();
    raster->addLayout(gegen, 2, 1);
    connect(konten, &QPushButton::clicked, this, &KassenbuchSeite::Konten);
    raster->addWidget(beschriftung(QStringLiteral("&Betrag (brutto):"), betrag_, formular_), 2, 2);
    raster->addWidget(betrag_, 2, 3);
    raster->addWidget(beschriftung(QStringLiteral("&MwSt. %:"), mwst_, formular_), 2, 4);
    raster->addWidget(mwst_, 2, 5);
    raster->addWidget(new QLabel(QStringLiteral("MwSt.-Betrag:"), formular_), 2, 6);
    raster->addWidget(mwstBetrag_, 2, 7);
    // Only the input columns stretch, so the labels keep their natural width.
    raster->setColumnStretch(1, 1);
    raster->setColumnStretch(3, 1);
    raster->setColumnStretch(5, 1);
    raster->setColumnStretch(7, 1);
    layout->addWidget(formular_);
    formBereich_ = formular_;

    // The empty text that clearing the combo emits is ignored, and so is any change while anzeigen
    // is writing. Only a real user choice loads another year.
    connect(jahr_, &QComboBox::currentTextChanged, this, [this](const QString& jahr) {
        if (!zeigt_ && !jahr.isEmpty())
            KassenbuchJahrWaehlen(S(jahr));
    });
    connect(art_, &QComboBox::currentTextChanged, this, &KassenbuchSeite::artGewaehlt);
    // textEdited fires only for typing. The rate combo's currentTextChanged also fires when
    // anzeigen refills it, which is why betragGeaendert checks zeigt_.
    connect(betrag_, &QLineEdit::textEdited, this, &KassenbuchSeite::betragGeaendert);
    connect(mwst_, &QComboBox::currentTextChanged, this, &KassenbuchSeite::betragGeaendert);
    // The static_cast compiles because DatumEingabe is a QLineEdit, so the date takes part in
    // change tracking like the other text inputs.
    for (QLineEdit *e : {beleg_, text_, static_cast<QLineEdit *>(datum_), gegenkonto_, betrag_})
        connect(e, &QLineEdit::textEdited, this, &KassenbuchSeite::bearbeitet);
    for (QComboBox *c : {art_, konto_, mwst_})
        connect(c, &QComboBox::currentTextChanged, this, &KassenbuchSeite::bearbeitet);

    // The core calls this after each change of its state; the page then redraws everything from
    // Kasse.
    Kasse.geaendert = [this] { anzeigen(); };
    anzeigen();
}

// Unhooked so the core never calls anzeigen on a destroyed page.
KassenbuchSeite::~KassenbuchSeite() { Kasse.geaendert = nullptr; }

QPushButton* KassenbuchSeite::Knopf(const QString& name) const { return findChild<QPushButton*>(name); }

// Print and preview from menu or toolbar are handled here; every other command goes to the record
// logic of DatensatzSeite.
bool KassenbuchSeite::Befehl(int id) {
    if (id == CMD_DRUCKEN || id == CMD_VORSCHAU) {
        KassenbuchDrucken(id == CMD_VORSCHAU);
        return true;
    }
    return DatensatzSeite::Befehl(id);
}

void KassenbuchSeite::KassenbuchDrucken(bool vorschau) {
    // The flag is set before the dialog and read again after it, so the printout uses the value it
    // holds once the dialog closes.
    MyProg.KassePreview = vorschau ? 1 : 0;
    KasseDruckenDialog d(this);
    if (KassenDialogAusfuehren(d) != QDialog::Accepted)
        return;
    // An unset drucken (empty std::function) means the checked period is not printed.
    if (drucken)
        drucken(this, d.VonText(), d.BisText(), MyProg.KassePreview != 0);
}

void KassenbuchSeite::TagesabschlussDrucken() {
    // The printout is skipped when the core refuses the daily closing.
    if (!TagesabschlussPruefen())
        return;
    // From and to are the same date, so only that one day is printed, with the preview setting
    // last stored in MyProg.
    const std::string heute = TagesabschlussDatum();
    if (drucken)
        drucken(this, heute, heute, MyProg.KassePreview != 0);
}

void KassenbuchSeite::Gezeigt() {
    // geoeffnet_ makes the full open run once; later showings only refresh.
    if (!geoeffnet_) {
        geoeffnet_ = true;
        KassenbuchOeffnen();
    } else {
        KassenbuchAktualisieren();
    }
}

std::string KassenbuchSeite::schluessel() const {
    // An empty key means no booking is loaded (ID_KB 0 for a new or no booking).
    return Kasse.ID_KB > 0 ? Format("%i", Kasse.ID_KB) : std::string();
}

void KassenbuchSeite::datensatzZeigen(int schluessel) {
    // The key is looked up in the list of the year shown; a key not in it (-1) loads nothing.
    const int zeile = liste_.ZeileZuSchluessel(Format("%i", schluessel));
    if (zeile >= 0)
        KassenbuchZeileGewaehlt(zeile);
}

bool KassenbuchSeite::formNeu() {
    KassenbuchNeu();
    return true;
}

// formLesen must come first, or the core would save the values last written by anzeigen instead of
// what was typed.
int KassenbuchSeite::formSpeichern() {
    formLesen();
    const int id = KassenbuchSpeichern();
    // A refused booking stays as entered: the core kept the inputs in Kasse.Form.
    if (id == 0)
        anzeigen();
    return id;
}

bool KassenbuchSeite::datensatzLoeschen(int schluessel) {
    // The core deletes the booking loaded in Kasse, so the key is not needed.
    Q_UNUSED(schluessel);
    return KassenbuchLoeschen() != 0;
}

void KassenbuchSeite::gefunden(int schluessel) {
    KassenbuchBuchungZeigen(schluessel);
}

void KassenbuchSeite::bearbeitet() {
    // Nothing is marked while anzeigen writes, nor when no booking form is open.
    if (!zeigt_ && Kasse.FormAktiv)
        geaendert();
}

void KassenbuchSeite::NeuesJahr() {
    NeuesJahrDialog dialog(this);
    // A year is only created on Anlegen; Jahr() yields 0 for a non-numeric choice.
    if (KassenDialogAusfuehren(dialog) == QDialog::Accepted)
        KassenbuchJahrAnlegen(dialog.Jahr());
}

void KassenbuchSeite::Vorlagen() {
    // The inputs go to Kasse.Form first so the template is applied to what was typed. The dialog
    // writes straight into Kasse.Form through ziel. The page is redrawn in every case, but the
    // booking is only marked changed when the form really differs from before.
    formLesen();
    const KassenbuchForm vorher = Kasse.Form;
    BuchungsvorlagenDialog dialog(BuchungsvorlagenDialog::Modus::Waehlen, this);
    dialog.ziel = &Kasse.Form;
    KassenDialogAusfuehren(dialog);
    anzeigen();
    if (!(Kasse.Form == vorher))
        bearbeitet();
}

void KassenbuchSeite::Konten() {
    formLesen();
    KontenDialog dialog(KontenDialog::Modus::Waehlen, this);
    const std::string vorher = Kasse.Form.Gegenkonto;
    if (KassenDialogAusfuehren(dialog) == QDialog::Accepted)
        Kasse.Form.Gegenkonto = dialog.Gewaehlt().Konto;
    anzeigen();
    if (Kasse.Form.Gegenkonto != vorher)
        bearbeitet();
}

void KassenbuchSeite::Hilfe() { HilfeFenster::Zeigen(this, HilfeThema()); }

void KassenbuchSeite::BuchungsvorlagenVerwalten() {
    BuchungsvorlagenDialog dialog(BuchungsvorlagenDialog::Modus::Verwalten, this);
    KassenDialogAusfuehren(dialog);
}

void KassenbuchSeite::KontenVerwalten() {
    KontenDialog dialog(KontenDialog::Modus::Verwalten, this);
    KassenDialogAusfuehren(dialog);
}

void KassenbuchSeite::formLesen() {
    // Without an open booking form Kasse.Form keeps what the core put there.
    if (!Kasse.FormAktiv)
        return;
    KassenbuchForm& f = Kasse.Form;
    f.Buchungsart = S(art_->currentText());
    f.Belegnummer = S(beleg_->text());
    f.Buchungstext = S(text_->text());
    f.Datum = S(datum_->text());
    f.Konto = S(konto_->currentText());
    f.Gegenkonto = S(gegenkonto_->text());
    f.Betragbrutto = S(betrag_->text());
    f.MwSt = S(mwst_->currentText());
    f.MwSt_Betrag = S(mwstBetrag_->text());
}

void KassenbuchSeite::artGewaehlt() {
    // The core adjusts the form to the chosen kind, then every input is redrawn from it.
    if (zeigt_ || !Kasse.FormAktiv)
        return;
    formLesen();
    KassenbuchArtGewaehlt(Kasse.Form);
    anzeigen();
}

void KassenbuchSeite::betragGeaendert() {
    if (zeigt_ || !Kasse.FormAktiv)
        return;
    formLesen();
    // Only the VAT amount field is rewritten, so the amount being typed is not reset by a full
    // redraw.
    KassenbuchMwStBerechnen(Kasse.Form);
    mwstBetrag_->setText(U(Kasse.Form.MwSt_Betrag));
}

void KassenbuchSeite::einstellungenGeaendert() {
    // Inputs typed into an open booking stay; only the choices and the balance text follow.
    formLesen();
    if (!Kasse.Jahr.empty())
        SetKassenbuchWerte();
    anzeigen();
}

void KassenbuchSeite::anzeigen() {
    // zeigt_ covers every write below; the change handlers return early while it is set.
    zeigt_ = true;
    {
        // Blocks the year combo's signals during clear and refill, so no year is loaded as a side
        // effect.
        const QSignalBlocker sperre(jahr_);
        jahr_->clear();
        for (const std::string& j : Kasse.Jahre)
            jahr_->addItem(U(j));
        jahr_->setCurrentText(U(Kasse.Jahr));
    }
    bestand_->setText(U(Kasse.BestandText));

    const KassenbuchForm& f = Kasse.Form;
    // Empty fields show defaults: the kind KB_AUSGABE, the cash account from the settings and the
    // first settings rate.
    textSetzen(art_, f.Buchungsart.empty() ? std::string(KB_AUSGABE) : f.Buchungsart);
    beleg_->setText(U(f.Belegnummer));
    text_->setText(U(f.Buchungstext));
    datum_->setText(U(f.Datum));
    // The account list is rebuilt to the single settings cash account; another stored account
    // shows as edit text.
    konto_->clear();
    konto_->addItem(U(Einstellungen.KontoKasse));
    textSetzen(konto_, f.Konto.empty() ? Einstellungen.KontoKasse : f.Konto);
    gegenkonto_->setText(U(f.Gegenkonto));
    betrag_->setText(U(f.Betragbrutto));
    mwst_->clear();
    // Rates show with the decimal comma like every other number; the save reads either form.
    mwst_->addItems({U(BetragZuAnzeige(Einstellungen.MwSt1)), U(BetragZuAnzeige(Einstellungen.MwSt2)),
                     U(BetragZuAnzeige(Einstellungen.MwSt3))});
    // The stored rate is converted the same way as the list entries, so it selects the matching
    // entry instead of showing as typed text.
    textSetzen(mwst_, BetragZuAnzeige(f.MwSt.empty() ? Einstellungen.MwSt1 : f.MwSt));
    mwstBetrag_->setText(U(f.MwSt_Betrag));

    // Three titles: no form open, a new booking (ID_KB 0) or a loaded booking.
    formular_->setTitle(!Kasse.FormAktiv   ? QStringLiteral("Buchung")
                        : Kasse.ID_KB == 0 ? QStringLiteral("Neue Buchung")
                                           : QStringLiteral("Buchung ändern"));
    // zeigt_ is cleared before zustandAktualisieren, so it sees the page as no longer writing.
    zeigt_ = false;
    // Form, list and record commands follow the record rules.
    zustandAktualisieren();
}

} // namespace lumora
