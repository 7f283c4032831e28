/*
 * Puts print jobs onto Qt devices. QPainterCanvas implements Canvas on a QPainter and maps a fixed
 * window of 1050 × 1485 units onto any target, so page routines paint the same way for the preview
 * widget, a printer, a PDF file or an image. The preview dialog, Print and PrintPDF all move
 * drucken.SeiteCur and read drucken.SeiteTotal, which is only known once a page routine has run,
 * so each of them first paints a page onto a small throwaway image. Druckbefehl and PdfBefehl wrap
 * the sequence of starting a job, sending it out and ending it. The receipt part draws monospaced
 * lines straight onto a receipt printer whose paper length follows the line count.
 */
#include "printing/ui/druckausgabe.h"

#include "base/meldung.h"
#include "base/textformen.h"
#include "base/ui/oberflaeche.h"
#include "printing/drucken.h"
#include "settings/einstellungen.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lumora {

namespace {

// Colours are stored with red in the lowest byte, so 0x0000FF gives red 255, green 0, blue 0.
QColor farbe(std::uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

QRectF rechteck(const Rechteck& r) { return QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// Centring wins over right alignment, and text is top-aligned unless TEXT_V_ZENTRIERT is set.
int qtArt(unsigned art) {
    int f = 0;
    if (art & TEXT_ZENTRIERT)
        f |= Qt::AlignHCenter;
    else if (art & TEXT_RECHTS)
        f |= Qt::AlignRight;
    else
        f |= Qt::AlignLeft;
    f |= (art & TEXT_V_ZENTRIERT) ? Qt::AlignVCenter : Qt::AlignTop;
    if (art & TEXT_UMBRUCH)
        f |= Qt::TextWordWrap;
    if (art & TEXT_EINZEILIG)
        f |= Qt::TextSingleLine;
    if (art & TEXT_TABS)
        f |= Qt::TextExpandTabs;
    return f;
}

} // namespace

// ---- Canvas on a QPainter ---------------------------------------------------------------------

QPainterCanvas::QPainterCanvas(QPainter& painter, const QRect& ziel) : p_(painter) {
    p_.setRenderHint(QPainter::Antialiasing, true);
    p_.setRenderHint(QPainter::TextAntialiasing, true);
    p_.setViewport(ziel);
    // The 1050 × 1485 window is A4 at 5 units per millimetre (210 × 5 and 297 × 5).
    p_.setWindow(0, 0, 1050, 1485);
    // Reapplies the stored font so that the painter's font and pen match it from the start.
    SchriftSetzen(schrift_);
}

void QPainterCanvas::SchriftSetzen(const Schrift& s) {
    schrift_ = s;
    QFont f(U(s.name));
    // The pixel size is in page units because the window transform scales it, and it is kept at
    // least 1.
    f.setPixelSize(std::max(1, s.hoehe));
    // The weight is clamped to the 100–900 range that QFont::Weight covers.
    f.setWeight(static_cast<QFont::Weight>(std::clamp(s.gewicht, 100, 900)));
    f.setItalic(s.kursiv);
    f.setUnderline(s.unterstrichen);
    // Metrics that scale with the page, so measuring and drawing agree on every device.
    f.setHintingPreference(QFont::PreferNoHinting);
    p_.setFont(f);
    p_.setPen(QPen(farbe(s.farbe)));
}

void QPainterCanvas::Text(const Rechteck& box, const std::string& text, unsigned art) {
    // The pen is set again because Linie, Rahmen and RundRahmen leave a black pen behind.
    p_.setPen(QPen(farbe(schrift_.farbe)));
    QRectF r = rechteck(box);
    // A box without height takes the text's own.
    if (r.height() <= 0)
        r.setHeight(100000);
    p_.drawText(r, qtArt(art), U(text));
}

Rechteck QPainterCanvas::TextMessen(const Rechteck& box, const std::string& text, unsigned art) {
    // Wrapping is measured only when TEXT_UMBRUCH is set without TEXT_EINZEILIG. Wrapped text is
    // measured in the box width (at least 1), and any other text in an effectively unbounded
    // width.
    const bool umbruch = (art & TEXT_UMBRUCH) && !(art & TEXT_EINZEILIG);
    const QRectF rahmen(box.left, box.top, umbruch ? std::max(1, box.Breite()) : 100000, 100000);
    // The alignment bits are removed so that the measured rectangle starts at box.left.
    const QRectF r = p_.boundingRect(rahmen, qtArt(art & ~(TEXT_ZENTRIERT | TEXT_RECHTS | TEXT_V_ZENTRIERT)), U(text));
    // Wrapped text reports the full box width and other text its own width. Both sizes are rounded
    // up.
    const int breite = umbruch ? box.Breite() : static_cast<int>(std::ceil(r.width()));
    return {box.left, box.top, box.left + breite, box.top + static_cast<int>(std::ceil(r.height()))};
}

void QPainterCanvas::Linie(int x1, int y1, int x2, int y2, int breite) {
    // The line width is at least 1 unit.
    p_.setPen(QPen(Qt::black, std::max(1, breite)));
    p_.drawLine(x1, y1, x2, y2);
}

void QPainterCanvas::Rahmen(const Rechteck& r) {
    p_.setPen(QPen(Qt::black, 1));
    p_.setBrush(Qt::NoBrush);
    p_.drawRect(rechteck(r));
}

void QPainterCanvas::RundRahmen(const Rechteck& r, int ecke) {
    p_.setPen(QPen(Qt::black, 1));
    p_.setBrush(Qt::NoBrush);
    p_.drawRoundedRect(rechteck(r), ecke, ecke);
}

void QPainterCanvas::Fuellen(const Rechteck& r, std::uint32_t f) { p_.fillRect(rechteck(r), farbe(f)); }

bool QPainterCanvas::Bild(const Rechteck& r, const std::string& datei) {
    QImage bild(U(datei));
    // A file that cannot be loaded draws nothing and reports false.
    if (bild.isNull())
        return false;
    p_.drawImage(rechteck(r), bild);
    return true;
}

std::optional<DruckerSeite> QPainterCanvas::Drucker() const {
    auto* drucker = dynamic_cast<QPrinter*>(p_.device());
    // A device that is not a printer falls back to the base class answer, and an invalid printer
    // yields no page.
    if (!drucker)
        return Canvas::Drucker();
    if (!drucker->isValid())
        return std::nullopt;
    const QPageLayout layout = drucker->pageLayout();
    const int aufloesung = drucker->resolution();
    const QRect seite = layout.fullRectPixels(aufloesung);
    const QRectF mm = layout.fullRect(QPageLayout::Millimeter);
    DruckerSeite d;
    d.breitePixel = seite.width();
    d.hoehePixel = seite.height();
    // Millimetre sizes are truncated, so 210.6 mm becomes 210.
    d.breiteMM = static_cast<int>(mm.width());
    d.hoeheMM = static_cast<int>(mm.height());
    // The printable-area offsets are filled only when not in full-page mode. Print always sets
    // full-page mode, so its offsets keep their default values.
    if (!drucker->fullPage()) {
        const QRect druckbar = layout.paintRectPixels(aufloesung);
        d.versatzXPixel = druckbar.left() - seite.left();
        d.versatzYPixel = druckbar.top() - seite.top();
    }
    return d;
}

void QPainterCanvas::EinheitenProMillimeter(double einheiten) {
    Canvas::EinheitenProMillimeter(einheiten);
    // The window stays 1050 × 1485 units across the sheet; other units are scaled into it.
    p_.setWorldTransform(QTransform::fromScale(5.0 / einheiten, 5.0 / einheiten));
}

void SeiteZeichnen(QPainter& painter, const QRect& ziel) {
    // save and restore keep the viewport, window and transform changes from leaking into the
    // caller's painter.
    painter.save();
    QPainterCanvas c(painter, ziel);
    SeiteMalen(c, {0, 0, ziel.width(), ziel.height()});
    painter.restore();
}

// ---- Preview ----------------------------------------------------------------------------------

SeitenAnsicht::SeitenAnsicht(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void SeitenAnsicht::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    SeiteZeichnen(p, rect());
    emit Gemalt();
}

DruckFragen& Fragen() {
    // A single function-local instance holds the hooks. When a hook is empty, the real dialog is
    // used.
    static DruckFragen fragen;
    return fragen;
}

VorschauFenster::VorschauFenster(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Vorschau"));
    setWindowTitle(QStringLiteral("Vorschau"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* leiste = new QToolBar(this);
    leiste->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each command is paired by index with the shortcut in tasten, so both arrays must keep the
    // same length and order.
    const std::pair<int, const char*> befehle[] = {{2, "Schließen"},  {3001, "Vorherige Seite"},
                                                   {3002, "Nächste Seite"}, {1, "Drucken"},
                                                   {3005, "PDF"},      {3003, "Vergrößern"},
                                                   {3004, "Verkleinern"}};
    const QKeySequence tasten[] = {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_PageUp),
                                   QKeySequence(Qt::Key_PageDown), QKeySequence(Qt::CTRL | Qt::Key_P),
                                   QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::CTRL | Qt::Key_Plus),
                                   QKeySequence(Qt::CTRL | Qt::Key_Minus)};
    leiste->addSeparator();
    leiste->addSeparator();
    for (std::size_t i = 0; i < std::size(befehle); ++i) {
        const int id = befehle[i].first;
        QAction* a = leiste->addAction(QString::fromUtf8(befehle[i].second));
        a->setShortcut(tasten[i]);
        a->setToolTip(QStringLiteral("%1 (%2)").arg(a->text(), tasten[i].toString(QKeySequence::NativeText)));
        connect(a, &QAction::triggered, this, [this, id] { Befehl(id); });
        aktionen_[id] = a;
    }
    layout->addWidget(leiste);
    auto* scroll = new QScrollArea(this);
    scroll->setBackgroundRole(QPalette::Dark);
    flaeche_ = new QWidget;
    seite_ = new SeitenAnsicht(flaeche_);
    // The page sits 10 pixels from each edge of its surface, which is why the surface is 20 larger
    // in each direction.
    seite_->setGeometry(10, 10, 781, 1089);
    flaeche_->resize(781 + 20, 1089 + 20);
    scroll->setWidget(flaeche_);
    layout->addWidget(scroll, 1);
    status_ = new QLabel(this);
    auto* statusLeiste = new QStatusBar(this);
    statusLeiste->addWidget(status_, 1);
    layout->addWidget(statusLeiste);
    // After each paint the page total may have changed, so the status text and the buttons are
    // refreshed.
    connect(seite_, &SeitenAnsicht::Gemalt, this, [this] {
        if (SeitenzahlAnzeigen(drucken.iWasDrucken))
            status_->setText(U(SeitenStatusText()));
        knoepfeAktualisieren();
    });
    resize(900, 900);
    // The page count is known once the first page was painted.
    QImage probe(105, 149, QImage::Format_RGB32);
    QPainter p(&probe);
    SeiteZeichnen(p, probe.rect());
    p.end();
    status_->setText(SeitenzahlAnzeigen(drucken.iWasDrucken) ? U(SeitenStatusText()) : QString());
    knoepfeAktualisieren();
}

QString VorschauFenster::Status() const { return status_->text(); }

QAction* VorschauFenster::Aktion(int id) const {
    auto it = aktionen_.find(id);
    return it == aktionen_.end() ? nullptr : it->second;
}

void VorschauFenster::knoepfeAktualisieren() {
    // SeiteCur is zero-based and SeiteTotal is the last index. Previous is enabled above page 0,
    // and next below the last page.
    aktionen_[3001]->setEnabled(drucken.SeiteCur > 0);
    aktionen_[3002]->setEnabled(drucken.SeiteCur < drucken.SeiteTotal);
}

void VorschauFenster::Befehl(int id) {
    switch (id) {
    case 1:
        Print(this);
        break;
    case 2:
        accept();
        break;
    case 3001:
        if (drucken.SeiteCur > 0) {
            --drucken.SeiteCur;
            seite_->update();
            status_->setText(U(SeitenStatusText()));
        }
        break;
    case 3002:
        if (drucken.SeiteCur < drucken.SeiteTotal) {
            ++drucken.SeiteCur;
            seite_->update();
            status_->setText(U(SeitenStatusText()));
        }
        break;
    case 3003:
    case 3004: {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QSize jetzt = seite_->size();
        // Each step changes the size by 422 × 596. From the starting height of 1089, zooming in
        // gives 1685, 2281 and then 2877, where it stops. Zooming out only acts above 1400, so the
        // starting size is the smallest.
        if (id == 3003 && jetzt.height() < 2400)
            seite_->resize(jetzt.width() + 422, jetzt.height() + 596);
        else if (id == 3004 && jetzt.height() > 1400)
            seite_->resize(jetzt.width() - 422, jetzt.height() - 596);
        flaeche_->resize(seite_->width() + 20, seite_->height() + 20);
        seite_->update();
        QApplication::restoreOverrideCursor();
        break;
    }
    case 3005:
        // With an empty name the user picks the file.
        PrintPDF(QString(), this);
        break;
    default:
        break;
    }
    // Runs after every command, including print and PDF, which restore SeiteCur themselves.
    knoepfeAktualisieren();
}

int WinMainPrint(QWidget* parent) {
    VorschauFenster v(parent);
    // The dialog is shown maximised and then runs modally until it is closed.
    v.showMaximized();
    v.exec();
    return 0;
}

// ---- Printer and PDF --------------------------------------------------------------------------

namespace {

// Paints pages erste..letzte (1-based) of the job onto the paged device; pages before the
// first are painted unseen, so a list knows where each page starts.
void seitenAusgeben(QPagedPaintDevice& geraet, QPainter& p, int erste, int letzte) {
    const int vorher = drucken.SeiteCur;
    const QRect ziel(0, 0, geraet.width(), geraet.height());
    bool erstGedruckt = false;
    // Example with erste=2 and letzte=3: page 0 is painted unseen, page 1 is printed, and page 2
    // gets newPage and is printed. The loop never passes SeiteTotal. newPage is called only
    // between printed pages, because the device already starts on one.
    for (int s = 0; s < letzte && s <= drucken.SeiteTotal; ++s) {
        drucken.SeiteCur = s;
        if (s + 1 < erste) {
            QImage unsichtbar(105, 149, QImage::Format_RGB32);
            QPainter q(&unsichtbar);
            SeiteZeichnen(q, unsichtbar.rect());
            continue;
        }
        if (erstGedruckt)
            geraet.newPage();
        erstGedruckt = true;
        SeiteZeichnen(p, ziel);
    }
    // The preview's current page is restored after output.
    drucken.SeiteCur = vorher;
}

void seitenZaehlen() {
    QImage probe(105, 149, QImage::Format_RGB32);
    QPainter q(&probe);
    const int vorher = drucken.SeiteCur;
    // Painting page 0 makes the page routine set SeiteTotal.
    drucken.SeiteCur = 0;
    SeiteZeichnen(q, probe.rect());
    drucken.SeiteCur = vorher;
}

} // namespace

int Print(QWidget* parent) {
    // The count must be known before the dialog so its page range can be limited to it.
    seitenZaehlen();
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setPageSize(QPageSize(QPageSize::A4));
    // Full-page mode puts the origin at the sheet's corner, which matches what Drucker() reports.
    drucker.setFullPage(true);
    const int seiten = drucken.SeiteTotal + 1;
    drucker.setFromTo(1, seiten);
    bool weiter;
    if (Fragen().druckDialog) {
        weiter = Fragen().druckDialog(drucker, seiten, parent);
    } else {
        QPrintDialog dialog(&drucker, parent);
        dialog.setMinMax(1, seiten);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
        weiter = dialog.exec() == QDialog::Accepted;
    }
    if (!weiter)
        return 0;
    int erste = 1, letzte = seiten;
    // The range is used only when the user chose one, and its end is capped at the job's page
    // count.
    if (drucker.printRange() == QPrinter::PageRange && drucker.fromPage() > 0) {
        erste = drucker.fromPage();
        letzte = std::min(seiten, drucker.toPage());
    }
    QPainter p;
    if (!p.begin(&drucker)) {
        ZEPMBox("Der Drucker konnte nicht geöffnet werden.", MB_FEHLER);
        return 0;
    }
    seitenAusgeben(drucker, p, erste, letzte);
    p.end();
    return 0;
}

QString PrintPDF(const QString& datei, QWidget* parent) {
    const PdfAngaben angaben = PdfAngabenDesAuftrags();
    QString pfad = datei;
    if (pfad.isEmpty()) {
        const QString ordner = Einstellungen.SaveAsOrdner.empty() ? QDir::homePath() : U(Einstellungen.SaveAsOrdner);
        const QString vorschlag = QDir(ordner).filePath(U(angaben.dateiname));
        pfad = Fragen().pdfDatei ? Fragen().pdfDatei(vorschlag, parent)
                                 : QFileDialog::getSaveFileName(parent, QStringLiteral("Als PDF speichern"), vorschlag,
                                                                QStringLiteral("PDF-Dateien (*.pdf)"));
        if (pfad.isEmpty())
            return {};
        // The extension is appended only to names chosen here. A name passed in is used as given.
        if (!pfad.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
            pfad += QStringLiteral(".pdf");
    }
    seitenZaehlen();
    const bool warPdf = drucken.Pdf;
    // drucken.Pdf is true while pages are written and is restored on both the failure and the
    // success path.
    drucken.Pdf = true;
    {
        // The block destroys the writer before the flag is restored and the path is returned.
        QPdfWriter pdf(pfad);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setResolution(600);
        // Archivable as it is: PDF/A-1b embeds every font.
        pdf.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        // An author that is not empty is appended as "titel – autor".
        pdf.setTitle(U(angaben.titel + (angaben.autor.empty() ? std::string() : " – " + angaben.autor)));
        pdf.setCreator(QStringLiteral("Lumora Office"));
        QPainter p;
        if (!p.begin(&pdf)) {
            drucken.Pdf = warPdf;
            ZEPMBox(Format("Die Datei \"%s\" konnte nicht geschrieben werden.", S(pfad).c_str()), MB_FEHLER);
            return {};
        }
        seitenAusgeben(pdf, p, 1, drucken.SeiteTotal + 1);
        p.end();
    }
    drucken.Pdf = warPdf;
    return pfad;
}

// ---- Record windows' printouts --------------------------------------------------------------------

std::function<void(QWidget*, int)> Druckbefehl(bool (*beginnen)(int), int (*ausgabe)(QWidget*)) {
    return [beginnen, ausgabe](QWidget* parent, int id) {
        // If the job cannot be started, nothing is sent out and no job is ended.
        if (!beginnen(id))
            return;
        ausgabe(parent);
        DruckauftragBeenden();
    };
}

std::function<void(QWidget*, int)> PdfBefehl(bool (*beginnen)(int)) {
    return [beginnen](QWidget* parent, int id) {
        if (!beginnen(id))
            return;
        PrintPDF(QString(), parent);
        DruckauftragBeenden();
    };
}

// ---- Receipt printer --------------------------------------------------------------------------

BarverkaufDialog::BarverkaufDialog(int vorgangId, QWidget* parent) : QDialog(parent), vorgangId_(vorgangId) {
    setObjectName(QStringLiteral("Barverkauf"));
    setWindowTitle(QStringLiteral("Barverkauf – Bondrucker"));
    geladen_ = BarverkaufEinstellungenOeffnen();
    auto* form = new QFormLayout(this);
    drucker_ = new QComboBox(this);
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        drucker_->addItem(name);
    // A saved printer that is no longer installed is still listed, so it stays selected and is
    // saved unchanged.
    if (drucker_->findText(U(geladen_.Drucker)) < 0 && !geladen_.Drucker.empty())
        drucker_->addItem(U(geladen_.Drucker));
    drucker_->setCurrentText(U(geladen_.Drucker));
    terminal_ = new QComboBox(this);
    for (const auto& t : BV_TERMINALS)
        terminal_->addItem(U(t));
    // An empty terminal shows as "Keine" and an empty count as "1". The count field takes at most
    // 3 characters.
    terminal_->setCurrentText(U(geladen_.Terminal.empty() ? "Keine" : geladen_.Terminal));
    anzahl_ = new QLineEdit(U(geladen_.Anzahl.empty() ? "1" : geladen_.Anzahl), this);
    anzahl_->setMaxLength(3);
    kunde_ = new QLineEdit(U(geladen_.Kunde), this);
    mitarbeiter_ = new QLineEdit(U(geladen_.Mitarbeiter), this);
    form->addRow(QStringLiteral("Bondrucker"), drucker_);
    form->addRow(QStringLiteral("Terminal"), terminal_);
    form->addRow(QStringLiteral("Anzahl Bons"), anzahl_);
    form->addRow(QStringLiteral("Kunde (Barverkauf)"), kunde_);
    form->addRow(QStringLiteral("Mitarbeiter"), mitarbeiter_);
    auto* knoepfe = new QDialogButtonBox(this);
    auto* test = knoepfe->addButton(QStringLiteral("&Testdruck"), QDialogButtonBox::ActionRole);
    auto* ok = knoepfe->addButton(QStringLiteral("&Speichern"), QDialogButtonBox::AcceptRole);
    knoepfe->addButton(QStringLiteral("Ab&brechen"), QDialogButtonBox::RejectRole);
    form->addRow(knoepfe);
    connect(test, &QPushButton::clicked, this, [this] { Testdruck(); });
    connect(ok, &QPushButton::clicked, this, [this] { Speichern(); });
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

EINST_BV BarverkaufDialog::Lesen() const {
    // Starting from the loaded settings keeps the fields this dialog does not show.
    EINST_BV e = geladen_;
    e.Drucker = S(drucker_->currentText());
    e.Terminal = S(terminal_->currentText());
    e.Anzahl = S(anzahl_->text());
    e.Kunde = S(kunde_->text());
    e.Mitarbeiter = S(mitarbeiter_->text());
    return e;
}

void BarverkaufDialog::Speichern() {
    if (BarverkaufEinstellungenSpeichern(Lesen()))
        accept();
}

void BarverkaufDialog::Testdruck() {
    // The settings are saved before the test print because Print_Barverkauf reads them back
    // through BarverkaufLesen.
    if (BarverkaufEinstellungenSpeichern(Lesen()))
        Print_Barverkauf(this, vorgangId_);
}

void BonZeichnen(QPainter& p, int breite, const std::vector<BonZeile>& zeilen) {
    QFont f(QStringLiteral("Liberation Mono"));
    // The font is 1/34 of the paper width and at least 8 pixels. The line height is 1.25 times
    // that, so a width of 640 gives 18-pixel text in 22-pixel rows.
    f.setPixelSize(std::max(8, breite / 34));
    const int h = f.pixelSize() + f.pixelSize() / 4;
    int y = h;
    for (const BonZeile& z : zeilen) {
        f.setBold(z.fett);
        p.setFont(f);
        p.drawText(QRect(0, y - h, breite, h), Qt::AlignLeft | Qt::TextSingleLine, U(z.links));
        if (!z.rechts.empty())
            p.drawText(QRect(0, y - h, breite, h), Qt::AlignRight | Qt::TextSingleLine, U(z.rechts));
        y += h;
    }
}

bool Print_Barverkauf(QWidget* parent, int vorgangId) {
    const auto e = BondruckerPruefen(BarverkaufLesen().value_or(EINST_BV{}));
    // Without usable settings nothing is printed and the function returns false.
    if (!e)
        return false;
    const auto zeilen = BonZeilen(vorgangId);
    QPrinter drucker(QPrinterInfo::printerInfo(U(e->Drucker)), QPrinter::HighResolution);
    if (!drucker.isValid()) {
        ZEPMBox(Format("Der Bondrucker \"%s\" ist nicht erreichbar.", e->Drucker.c_str()), MB_FEHLER);
        return false;
    }
    // The paper is 80 mm wide and 40 mm plus 5 mm per line long, so 10 lines give 90 mm.
    drucker.setPageSize(QPageSize(QSizeF(80, 40 + 5.0 * static_cast<double>(zeilen.size())), QPageSize::Millimeter));
    drucker.setFullPage(true);
    // Copies come from the configured count of receipts.
    drucker.setCopyCount(BonAnzahl(*e));
    QPainter p;
    if (!p.begin(&drucker)) {
        ZEPMBox("Der Bondrucker konnte nicht geöffnet werden.", MB_FEHLER);
        return false;
    }
    BonZeichnen(p, drucker.width(), zeilen);
    p.end();
    (void)parent;
    return true;
}

void VorgangBondrucken(QWidget* parent, int vorgangId) {
    // Ids of 0 or less open no dialog.
    if (vorgangId <= 0)
        return;
    BarverkaufDialog d(vorgangId, parent);
    d.exec();
}

} // namespace lumora
