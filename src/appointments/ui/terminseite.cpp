/*
 * Runs the appointment page. A day list and a drawn week view both show the staff member and date
 * chosen in the toolbar. Aktualisieren reloads both from the core. The toolbar buttons, double
 * clicks and clicks on week boxes all lead to dialog, which sets the module's status flags, runs a
 * TerminDialog, resets the flags and refreshes after a save. WochenAnsicht places one
 * TerminKastenFeld per appointment on a grid of six day columns and thirteen hour rows. A timer
 * started by ErinnerungenStarten checks every 30 seconds for due reminders and lists them in one
 * shared non-modal dialog.
 */
#include "appointments/ui/terminseite.h"

#include "appointments/ui/termindialog.h"
#include "base/befehle.h"
#include "base/benutzer.h"
#include "base/datum.h"
#include "base/programm.h"
#include "base/textformen.h"
#include "base/ui/eingaben.h"
#include "base/ui/listenmodell.h"
#include "base/ui/oberflaeche.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace lumora {

namespace {

constexpr int RAND = 5; // the client area is inset by 5 on each side

// Index 0 is Sunday; the day headers use t + 1, so the six columns read Mo to Sa.
const char *const kKurzTage[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};

// A pixel size keeps the text height fixed in device pixels, matching the fixed pixel layout of
// the week view.
QFont arial(int pixel, bool fett = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixel);
    f.setBold(fett);
    return f;
}

// The "Erledigt" column shows its "TRUE"/"FALSE" as a check box.
class ErledigtDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only cells holding exactly "TRUE" or "FALSE" are drawn as a box; any other text is painted
    // as usual.
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        const QString text = index.data().toString();
        if (text != QLatin1String("TRUE") && text != QLatin1String("FALSE")) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        QStyleOptionViewItem hintergrund = option;
        initStyleOption(&hintergrund, index);
        // The cell background and selection are drawn without the text, then the check box is
        // drawn on top.
        hintergrund.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &hintergrund, p, option.widget);
        QStyleOptionButton box;
        // The box is at most 16 pixels and 4 less than the row height: a 22-pixel row gives 16, a
        // 14-pixel row gives 10.
        const int seite = std::min(option.rect.height() - 4, 16);
        box.rect = QRect(option.rect.center().x() - seite / 2, option.rect.center().y() - seite / 2, seite, seite);
        box.state = QStyle::State_Enabled | (text == QLatin1String("TRUE") ? QStyle::State_On : QStyle::State_Off);
        QApplication::style()->drawControl(QStyle::CE_CheckBox, &box, p, option.widget);
    }
};

} // namespace

// ---- The box of one appointment ---------------------------------------------------------------

TerminKastenFeld::TerminKastenFeld(const WochenTermin &termin, QWidget *parent) : QWidget(parent), termin_(termin) {
    setObjectName(QStringLiteral("ZEP_T_Ctrl"));
    // The tooltip is "vom - bis", then a new line and the text from its second character on. min
    // keeps substr in range for an empty text.
    setToolTip(U(termin.vom + " - " + termin.bis + "\n" + termin.text.substr(std::min<std::size_t>(1, termin.text.size()))));
    setCursor(Qt::PointingHandCursor);
}

void TerminKastenFeld::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Only status "1" counts as done; it selects the grey colours and the tick.
    const bool erledigt = termin_.status == "1";
    // The half-pixel inset puts the 1-pixel antialiased outline fully inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(erledigt ? QColor(120, 120, 120) : QColor(30, 70, 150), 1));
    p.setBrush(erledigt ? QColor(225, 225, 225) : QColor(200, 222, 255));
    p.drawRoundedRect(r, 5, 5);
    // The small mark at the top right: a clock for an open appointment, a tick for a done one.
    const QRectF marke(width() - 14, 3, 10, 10);
    p.setPen(QPen(erledigt ? QColor(0, 130, 0) : QColor(30, 70, 150), 1.5));
    p.setBrush(Qt::NoBrush);
    if (erledigt) {
        p.drawLine(QPointF(marke.left() + 1, marke.center().y()), QPointF(marke.center().x() - 1, marke.bottom() - 1));
        p.drawLine(QPointF(marke.center().x() - 1, marke.bottom() - 1), QPointF(marke.right(), marke.top()));
    } else {
        p.drawEllipse(marke);
        p.drawLine(marke.center(), QPointF(marke.center().x(), marke.top() + 2));
        p.drawLine(marke.center(), QPointF(marke.right() - 2, marke.center().y()));
    }
    p.setPen(Qt::black);
    p.setFont(arial(11));
    const QString text = U(termin_.text.substr(std::min<std::size_t>(1, termin_.text.size())));
    // The text sits at the bottom; in a box too short for it, it starts at the top beside the
    // mark, so the subject stays readable and the rest is cut off below.
    QRect platz = rect().adjusted(3, 14, -3, -2);
    int art = Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap;
    // When the wrapped text is taller than the space, it moves to the top and keeps 16 pixels
    // clear on the right for the mark, which starts 14 pixels from the right edge.
    if (p.fontMetrics().boundingRect(platz, art, text).height() > platz.height()) {
        platz = rect().adjusted(3, 2, -16, -2);
        art = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    }
    // The clip keeps long text inside the rounded outline.
    p.setClipRect(rect().adjusted(1, 1, -1, -1));
    p.drawText(platz, art, text);
}

void TerminKastenFeld::mouseReleaseEvent(QMouseEvent *e) {
    // The click counts only when the left button is released inside the box, so dragging out
    // cancels it.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit Geklickt(termin_.id);
}

// ---- The week ---------------------------------------------------------------------------------

WochenAnsicht::WochenAnsicht(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Wochenansicht"));
    setAutoFillBackground(true);
    setMinimumSize(500, 400);
}

// The grid excludes the margin on each side: a 600 by 400 view gives a 590 by 390 grid.
WochenRaster WochenAnsicht::Raster() const { return {width() - 2 * RAND, height() - 2 * RAND}; }

std::vector<TerminKastenFeld *> WochenAnsicht::Kaesten() const {
    std::vector<TerminKastenFeld *> k;
    // Only direct children are taken, which are the boxes Setzen created.
    for (auto *kind : findChildren<TerminKastenFeld *>(QString(), Qt::FindDirectChildrenOnly))
        k.push_back(kind);
    return k;
}

void WochenAnsicht::Setzen(const std::vector<WochenTermin> &termine, const std::string &datum) {
    // All old boxes are deleted before the new ones are made, so each appointment has one box.
    for (auto *k : Kaesten())
        delete k;
    datum_ = datum;
    // woche_ holds the day strings of the week of datum; paintEvent labels the columns from it and
    // marks the day equal to datum_.
    woche_ = TerminWoche(datum);
    for (const auto &t : termine) {
        auto *k = new TerminKastenFeld(t, this);
        connect(k, &TerminKastenFeld::Geklickt, this, &WochenAnsicht::TerminGeklickt);
        k->show();
    }
    platzieren();
    update();
}

void WochenAnsicht::platzieren() {
    const WochenRaster raster = Raster();
    for (auto *k : Kaesten()) {
        const TerminKastenLage l = TerminKasten(raster, k->Termin());
        // TerminKasten computes the position inside the grid, and RAND moves it to widget
        // coordinates. max(1, ...) keeps every box at least 1 pixel wide and high.
        k->setGeometry(l.x + RAND, l.y + RAND, std::max(1, l.breite), std::max(1, l.hoehe));
    }
}

// A new size changes the grid, so every box is placed again.
void WochenAnsicht::resizeEvent(QResizeEvent *) { platzieren(); }

void WochenAnsicht::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.translate(RAND, RAND);
    const WochenRaster raster = Raster();
    const int cw = raster.spalte(), rh = raster.stunde();
    const QColor gitter(170, 170, 170);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(gitter, 1));
    p.setBrush(QColor(248, 248, 248));
    p.drawRoundedRect(QRect(0, 0, raster.breite - 1, raster.hoehe - 1), 8, 8);
    p.setBrush(QColor(240, 240, 240));
    // The time column is 40 pixels wide at x 10. It and the day columns are 13 hour rows high,
    // starting below the 40-pixel header band.
    p.drawRect(QRect(10, 40, 40, rh * 13));
    p.setBrush(Qt::white);
    for (int t = 0; t < 6; ++t)
        p.drawRoundedRect(QRect(50 + cw * t, 40, cw - 1, rh * 13), 4, 4);
    p.setRenderHint(QPainter::Antialiasing, false);

    // Hour lines 07:00 .. 20:00; even lines solid, odd ones dotted.
    p.setFont(arial(12));
    // 14 lines for k = 0 to 13, labelled 07:00 to 20:00, and each line runs across the time column
    // and all six day columns.
    for (int k = 0; k <= 13; ++k) {
        const int y = 40 + k * rh;
        if (k % 2 == 0)
            p.setPen(QPen(Qt::black, 2));
        else
            p.setPen(QPen(gitter, 1, Qt::DotLine));
        p.drawLine(10, y, 50 + cw * 6, y);
        p.setPen(Qt::black);
        p.drawText(QRect(10, y + 1, 40, 16), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("%1:00").arg(7 + k, 2, 10, QLatin1Char('0')));
    }

    // The day headers; the chosen day green.
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(arial(14, true));
    // At most six headers are drawn, and fewer if woche_ holds fewer days.
    for (int t = 0; t < 6 && t < static_cast<int>(woche_.size()); ++t) {
        const std::string &tag = woche_[static_cast<std::size_t>(t)];
        const QRect kopf(50 + cw * t, 10, cw - 1, 30);
        p.setPen(QPen(gitter, 1));
        p.setBrush(tag == datum_ ? QColor(0, 255, 60) : QColor(250, 250, 200));
        p.drawRoundedRect(kopf, 5, 5);
        p.setPen(Qt::black);
        p.drawText(kopf, Qt::AlignCenter, QStringLiteral("%1 - %2").arg(QString::fromLatin1(kKurzTage[t + 1]), U(tag)));
    }
}

// ---- The window -------------------------------------------------------------------------------

TerminSeite::TerminSeite(QWidget *parent) : ModulSeite(parent) {
    setObjectName(QStringLiteral("Terminverwaltung"));
    TerminListeAnlegen(liste_);
    auto *layout = new QVBoxLayout(this);

    auto *leiste = new QHBoxLayout;
    // Each button calls the member function paired with its label.
    const std::pair<const char *, void (TerminSeite::*)()> befehle[] = {
        {"&Neu", &TerminSeite::Neu},
        {"&Ändern", &TerminSeite::Aendern},
        {"&Löschen", &TerminSeite::Loeschen},
        {"&Termin duplizieren", &TerminSeite::Duplizieren},
        {"&Gehe zu dem Kunden", &TerminSeite::ZumKunden},
    };
    for (const auto &[text, befehl] : befehle) {
        auto *k = new QPushButton(QString::fromUtf8(text), this);
        connect(k, &QPushButton::clicked, this, befehl);
        leiste->addWidget(k);
    }
    druckKnopf_ = new QPushButton(QStringLiteral("&Drucken"), this);
    druckKnopf_->setToolTip(
        QStringLiteral("Druckt die Liste der noch nicht abgeschlossenen Termine in der Liste \"Tagesansicht\"."));
    connect(druckKnopf_, &QPushButton::clicked, this, &TerminSeite::Drucken);
    leiste->addWidget(druckKnopf_);
    leiste->addStretch();
    leiste->addWidget(new QLabel(QStringLiteral("Mitarbeiter:"), this));
    mitarbeiter_ = new QComboBox(this);
    mitarbeiter_->setMinimumWidth(200);
    leiste->addWidget(mitarbeiter_);
    leiste->addWidget(new QLabel(QStringLiteral("Datum:"), this));
    datum_ = new DatumEingabe(QStringLiteral("Datum"), this);
    datum_->setMaximumWidth(130);
    leiste->addWidget(datum_);
    layout->addLayout(leiste);

    reiter_ = new QTabWidget(this);
    ansicht_ = new ListenAnsicht(liste_, reiter_);
    // Column 4 is the done column whose "TRUE" or "FALSE" the delegate draws as a box.
    ansicht_->setItemDelegateForColumn(4, new ErledigtDelegate(ansicht_));
    ansicht_->verticalHeader()->hide();
    reiter_->addTab(ansicht_, QStringLiteral("Tagesansicht"));
    woche_ = new WochenAnsicht(reiter_);
    reiter_->addTab(woche_, QStringLiteral("Wochenansicht"));
    layout->addWidget(reiter_, 1);

    connect(ansicht_, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { ZeileDoppelklick(i.row()); });
    // A single click on the done column toggles that appointment at once.
    connect(ansicht_, &QTableView::clicked, this, [this](const QModelIndex &i) {
        if (i.column() == 4)
            ErledigtUmschalten(i.row());
    });
    connect(woche_, &WochenAnsicht::TerminGeklickt, this, &TerminSeite::TerminOeffnen);
    // laedt_ suppresses refreshes while Laden refills the staff list; Laden refreshes once at the
    // end.
    connect(mitarbeiter_, &QComboBox::currentIndexChanged, this, [this] {
        if (!laedt_)
            Aktualisieren();
    });
    connect(datum_, &QLineEdit::textChanged, this, [this](const QString &text) {
        std::string t = S(text);
        // The view refreshes only for a complete 10-character date that reads without error, not
        // for each key typed.
        if (!laedt_ && t.size() == 10 && DatumEingabeLesen(t, false) == DatumFehler::Keiner)
            Aktualisieren();
    });
    connect(reiter_, &QTabWidget::currentChanged, this, [this] {
        if (!laedt_)
            Aktualisieren();
    });
}

// The page loads on first display only; later displays keep the current choice.
void TerminSeite::Gezeigt() {
    if (!geladen_)
        Laden();
}

void TerminSeite::Laden() {
    laedt_ = true;
    // The staff choice made before survives the refill. Without one, the logged-in user's name is
    // chosen, and if that is missing, the first entry.
    const QString vorher = mitarbeiter_->currentText();
    mitarbeiter_->clear();
    const auto auswahl = TerminMitarbeiterAuswahl();
    for (const auto &m : auswahl)
        mitarbeiter_->addItem(U(m));
    int index = mitarbeiter_->findText(vorher.isEmpty() ? U(Benutzer.Name) : vorher);
    mitarbeiter_->setCurrentIndex(std::max(0, index));
    // Today's date is set only when the field is empty, so a chosen date is kept.
    if (datum_->text().isEmpty())
        datum_->setText(U(HeuteText()));
    laedt_ = false;
    geladen_ = true;
    Aktualisieren();
}

std::string TerminSeite::mitarbeiter() const { return S(mitarbeiter_->currentText()); }

// An unreadable date field gives today's date, so the list and the week always get a valid date.
std::string TerminSeite::datum() const {
    std::string t = S(datum_->text());
    if (DatumEingabeLesen(t, false) != DatumFehler::Keiner)
        return HeuteText();
    return t;
}

void TerminSeite::Aktualisieren() {
    SetKundenTermine(liste_, mitarbeiter(), datum());
    woche_->Setzen(SetTermineWAGrafisch(mitarbeiter(), datum()), datum());
}

// The appointment key is in column 1 of the selected row. A row without a number gives 0.
int TerminSeite::gewaehlt() const { return AtoI(liste_.Zelle(liste_.Auswahl(), 1)); }

int TerminSeite::dialog(const TerminForm &form, TerminModus modus) {
    // The module's New and Changed flags describe the dialog's mode while it runs and are reset to
    // defaults afterwards.
    MyProg.Terminverwaltung.New = modus != TerminModus::Aendern;
    MyProg.Terminverwaltung.Changed = modus == TerminModus::Aendern;
    TerminDialog d(form, modus, this);
    d.kundeSuchen = kundeSuchen;
    d.behandlungSuchen = behandlungSuchen;
    // dialogAusfuehren can replace the modal exec; without it the dialog runs modally.
    if (dialogAusfuehren)
        dialogAusfuehren(d);
    else
        d.exec();
    MyProg.Terminverwaltung = tagSTATUS{};
    // Both views are refreshed only when something was saved; the saved key, or 0, is returned.
    if (d.Gespeichert() > 0)
        Aktualisieren();
    return d.Gespeichert();
}

void TerminSeite::Neu() { dialog(TerminNeu(TerminMitarbeiterListe(), datum()), TerminModus::Neu); }

void TerminSeite::Aendern() {
    const int id = gewaehlt();
    // TerminGewaehlt decides whether key id may be edited. Only then is the dialog opened, through
    // TerminOeffnen.
    if (TerminGewaehlt(id, TERMIN_BEARBEITEN_MARKIEREN))
        TerminOeffnen(id);
}

void TerminSeite::TerminOeffnen(int id_tv) {
    TerminForm f;
    // The dialog opens only when the key is accepted and its record loads into f.
    if (!TerminGewaehlt(id_tv, TERMIN_BEARBEITEN_MARKIEREN) || !SetTerminverwaltungRecord(f, id_tv))
        return;
    dialog(f, TerminModus::Aendern);
}

void TerminSeite::Loeschen() {
    if (TerminLoeschen(gewaehlt()))
        Aktualisieren();
}

void TerminSeite::Duplizieren() {
    const int id = gewaehlt();
    TerminForm f;
    // The dialog for the duplicate starts from the loaded record, in Duplizieren mode.
    if (!TerminGewaehlt(id, TERMIN_DUPLIZIEREN_MARKIEREN) || !SetTerminverwaltungRecord(f, id))
        return;
    dialog(f, TerminModus::Duplizieren);
}

void TerminSeite::ZumKunden() {
    // TerminKunde also gets whether a row is selected. Only a positive customer key is passed on,
    // and only when a hook is set.
    const int id_k = TerminKunde(gewaehlt(), liste_.Auswahl() >= 0);
    if (id_k > 0 && kundeZeigen)
        kundeZeigen(id_k);
}

void TerminSeite::Drucken() {
    if (drucken)
        drucken(this, mitarbeiter(), datum());
}

void TerminSeite::ZeileDoppelklick(int zeile) {
    // Rows outside the list are ignored.
    if (zeile < 0 || zeile >= liste_.Zeilen())
        return;
    const int id = AtoI(liste_.Zelle(zeile, 1));
    if (id > 0) {
        TerminOeffnen(id);
        return;
    }
    // A row without an appointment key starts a new appointment for the page's date, with the
    // row's first cell passed to TerminNeu.
    TerminForm f = TerminNeu(TerminMitarbeiterListe(), datum(), std::string(liste_.Zelle(zeile, 0)));
    // With one staff member chosen, the new appointment is theirs.
    if (mitarbeiter() != TERMIN_ALLE && mitarbeiter().size() >= 2)
        f.Mitarbeiter = mitarbeiter();
    // With "all" or a name shorter than 2 characters chosen, the staff member set by TerminNeu
    // stays.
    dialog(f, TerminModus::Neu);
}

void TerminSeite::ErledigtUmschalten(int zeile) {
    const int id = AtoI(liste_.Zelle(zeile, 1));
    if (id <= 0)
        return;
    // The new state is the opposite of the cell: "TRUE" is saved as 0, anything else as 1.
    const bool erledigt = liste_.Zelle(zeile, 4) != "TRUE";
    // The views refresh only when the update returns 0.
    if (UpdateTerminverwaltungRecord(id, erledigt ? 1 : 0) == 0)
        Aktualisieren();
}

// Returns true for the commands this page handles. Both print and preview run Drucken.
bool TerminSeite::Befehl(int id) {
    switch (id) {
    case CMD_NEU: Neu(); return true;
    case CMD_LOESCHEN: Loeschen(); return true;
    case CMD_DRUCKEN:
    case CMD_VORSCHAU: Drucken(); return true;
    default: return false;
    }
}

void TerminSeite::ErinnerungenPruefen(bool beimStart) {
    const auto faellig = FaelligeErinnerungen();
    if (faellig.empty())
        return;
    // The reminder dialog is built on first need and then reused, so new reminders are added to
    // its list.
    if (!erinnerung_) {
        erinnerung_ = new QDialog(window());
        erinnerung_->setObjectName(QStringLiteral("Terminerinnerung"));
        erinnerung_->setWindowTitle(QStringLiteral("Terminerinnerung"));
        // The dialog is non-modal and deletes itself when closed.
        erinnerung_->setAttribute(Qt::WA_DeleteOnClose);
        erinnerung_->setModal(false);
        auto *l = new QVBoxLayout(erinnerung_);
        auto *kopf = new QLabel(erinnerung_);
        kopf->setObjectName(QStringLiteral("Kopf"));
        l->addWidget(kopf);
        l->addWidget(new QListWidget(erinnerung_));
        auto *ok = new QPushButton(QStringLiteral("OK"), erinnerung_);
        connect(ok, &QPushButton::clicked, erinnerung_, &QDialog::close);
        l->addWidget(ok, 0, Qt::AlignRight);
        erinnerung_->resize(480, 220);
    }
    erinnerung_->findChild<QLabel *>(QStringLiteral("Kopf"))
        ->setText(beimStart ? QStringLiteral("Erinnerungen von heute, die noch nicht gezeigt wurden:")
                            : QStringLiteral("Erinnerung an Ihre Termine:"));
    // Due reminders are appended without clearing earlier entries, so the list grows while the
    // dialog stays open.
    for (const auto &e : faellig)
        ErinnerungsListe()->addItem(U(ErinnerungText(e)));
    erinnerung_->show();
    erinnerung_->raise();
    QApplication::beep();
    // The views refresh only once the page has loaded.
    if (geladen_)
        Aktualisieren();
}

QListWidget *TerminSeite::ErinnerungsListe() const {
    // Returns the list of the reminder dialog, or nullptr while there is none.
    return erinnerung_ ? erinnerung_->findChild<QListWidget *>() : nullptr;
}

void TerminSeite::ErinnerungenStarten() {
    if (!erinnerungsUhr_) {
        erinnerungsUhr_ = new QTimer(this);
        // The timer is made once and fires every 30 seconds; calling ErinnerungenStarten again
        // restarts it and does not add another timer.
        erinnerungsUhr_->setInterval(30 * 1000);
        connect(erinnerungsUhr_, &QTimer::timeout, this, [this] { ErinnerungenPruefen(false); });
    }
    erinnerungsUhr_->start();
    // The first check runs once the event loop is reached, with the "beimStart" header.
    QTimer::singleShot(0, this, [this] { ErinnerungenPruefen(true); });
}

} // namespace lumora
