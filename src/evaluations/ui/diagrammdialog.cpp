/*
 * Builds a dialog that turns an evaluation's chart data, computed once by DiagrammAus, into a Qt
 * Charts bar chart whose style and three colours are picked from combo boxes. Any change in one of
 * the four lists rebuilds the whole chart through Zeichnen, which swaps the new chart into the
 * view and deletes the old one. Helpers in the anonymous namespace turn a colour name into a
 * QColor, fill the colour lists with swatches, and choose the bar brush for each fill style.
 * Exportieren saves the view as shown into a picture file, and Drucken renders it onto a printer
 * page. Each of the two asks first through its replaceable callback and otherwise through Qt's own
 * file or print dialog.
 */
#include "evaluations/ui/diagrammdialog.h"

#include "base/meldung.h"
#include "base/ui/oberflaeche.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>
#include <QValueAxis>

namespace lumora {

namespace {

// Unpacks the 0xRRGGBB value that DiagrammFarbe gives for the chosen name into its three bytes;
// for example, 0x3366CC gives red 0x33, green 0x66 and blue 0xCC.
QColor farbe(const QComboBox* liste) {
    const std::uint32_t rgb = DiagrammFarbe(S(liste->currentText()));
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The list is filled and preselected before the constructor connects its change signal, so this
// setCurrentText triggers no redraw.
QComboBox* farbListe(const QString& name, const char* vorauswahl, QWidget* parent) {
    auto* liste = new QComboBox(parent);
    liste->setObjectName(name);
    for (const auto& f : DiagrammFarben()) {
        QPixmap muster(14, 14);
        muster.fill(QColor((f.rgb >> 16) & 0xFF, (f.rgb >> 8) & 0xFF, f.rgb & 0xFF));
        QPainter p(&muster);
        p.setPen(Qt::gray);
        // With a cosmetic pen, a 13 by 13 rectangle covers pixels 0 to 13, which frames the
        // outermost ring of the 14-pixel swatch.
        p.drawRect(0, 0, 13, 13);
        liste->addItem(QIcon(muster), QString::fromUtf8(f.name));
    }
    liste->setCurrentText(QString::fromUtf8(vorauswahl));
    return liste;
}

// The fill of a bar. Gradients are given relative to each bar (0..1 across its box), so "along"
// runs from the foot of the bar to its end, whichever way the bars lie.
QBrush fuellung(const DiagrammStil& stil, const QColor& c) {
    // Widget y grows downward, so for upright bars the foot is at y=1 and the "along" line runs
    // from (0,1) to (0,0); the "across" line always spans the bar's thickness.
    auto verlauf = [&](bool laengs) {
        QLinearGradient g = laengs ? (stil.waagerecht ? QLinearGradient(0, 0, 1, 0) : QLinearGradient(0, 1, 0, 0))
                                   : (stil.waagerecht ? QLinearGradient(0, 0, 0, 1) : QLinearGradient(0, 0, 1, 0));
        g.setCoordinateMode(QGradient::ObjectBoundingMode);
        return g;
    };
    switch (stil.fuellung) {
    case BalkenFuellung::Flach:
        return QBrush(c);
    case BalkenFuellung::Schwebend:
        // The hover connection made in Zeichnen swaps this 15 % lighter brush for a 15 % darker
        // one while the pointer is on a bar.
        return QBrush(c.lighter(115));
    case BalkenFuellung::VerlaufLaengs: {
        QLinearGradient g = verlauf(true);
        // Dark at the foot and light at the end, so each bar brightens toward its tip.
        g.setColorAt(0, c.darker(140));
        g.setColorAt(1, c.lighter(160));
        return QBrush(g);
    }
    case BalkenFuellung::VerlaufQuer: {
        QLinearGradient g = verlauf(false);
        g.setColorAt(0, c.lighter(170));
        g.setColorAt(1, c.darker(130));
        return QBrush(g);
    }
    case BalkenFuellung::Schattiert: {
        // The light falls on the front of a round bar: dark edges, a bright strip left of centre.
        QLinearGradient g = verlauf(false);
        g.setColorAt(0, c.darker(170));
        g.setColorAt(0.35, c.lighter(150));
        g.setColorAt(0.6, c);
        g.setColorAt(1, c.darker(190));
        return QBrush(g);
    }
    case BalkenFuellung::SchattiertVerlauf: {
        // A fixed diagonal from the top-left corner to the bottom-right corner of each bar's box,
        // the same whichever way the bars lie.
        QLinearGradient g(0, 0, 1, 1);
        g.setCoordinateMode(QGradient::ObjectBoundingMode);
        g.setColorAt(0, c.lighter(170));
        g.setColorAt(0.45, c);
        g.setColorAt(1, c.darker(200));
        return QBrush(g);
    }
    case BalkenFuellung::Kanneliert: {
        QLinearGradient g = verlauf(false);
        // The seven stops at 0, 1/6, …, 1 alternate dark (even i) and light (odd i), which gives
        // three light flutes between four dark edges across each bar.
        for (int i = 0; i <= 6; ++i)
            g.setColorAt(i / 6.0, i % 2 ? c.lighter(145) : c.darker(150));
        return QBrush(g);
    }
    }
    // Only reached for a fill value the switch does not name; such a value draws flat.
    return QBrush(c);
}

} // namespace

// Only the four lists are read again on later redraws. The change signals are connected after
// every list is filled and preselected, so building the dialog causes one redraw, the explicit
// Zeichnen call below.
DiagrammDialog::DiagrammDialog(const Auswertung& a, QWidget* parent) : QDialog(parent), daten_(DiagrammAus(a)) {
    setObjectName(QStringLiteral("Grafik"));
    setWindowTitle(QStringLiteral("Grafik - %1").arg(U(a.Kategorie)));
    auto* layout = new QVBoxLayout(this);

    auto* oben = new QHBoxLayout;
    stil_ = new QComboBox(this);
    stil_->setObjectName(QStringLiteral("Darstellung"));
    for (const auto& s : DiagrammStile())
        stil_->addItem(U(s));
    stil_->setCurrentIndex(0);
    balken_ = farbListe(QStringLiteral("Balkenfarbe"), DIAGRAMM_BALKEN_STANDARD, this);
    hintergrund_ = farbListe(QStringLiteral("Hintergrundfarbe"), DIAGRAMM_HINTERGRUND_STANDARD, this);
    text_ = farbListe(QStringLiteral("Textfarbe"), DIAGRAMM_TEXT_STANDARD, this);
    oben->addWidget(new QLabel(QStringLiteral("Darstellung:"), this));
    oben->addWidget(stil_);
    oben->addSpacing(12);
    oben->addWidget(new QLabel(QStringLiteral("Balken:"), this));
    oben->addWidget(balken_);
    oben->addWidget(new QLabel(QStringLiteral("Hintergrund:"), this));
    oben->addWidget(hintergrund_);
    oben->addWidget(new QLabel(QStringLiteral("Text:"), this));
    oben->addWidget(text_);
    oben->addStretch();
    layout->addLayout(oben);

    ansicht_ = new QChartView(this);
    ansicht_->setObjectName(QStringLiteral("Diagramm"));
    ansicht_->setRenderHint(QPainter::Antialiasing);
    // The same 840×570 serves Drucken as the smallest source size it scales onto the page.
    ansicht_->setMinimumSize(840, 570);
    layout->addWidget(ansicht_, 1);

    auto* unten = new QHBoxLayout;
    unten->addStretch();
    auto* export_ = new QPushButton(QStringLiteral("Export"), this);
    export_->setObjectName(QStringLiteral("Export"));
    auto* drucken = new QPushButton(QStringLiteral("Print"), this);
    drucken->setObjectName(QStringLiteral("Print"));
    auto* schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    schliessen->setObjectName(QStringLiteral("Schließen"));
    for (auto* k : {export_, drucken, schliessen})
        unten->addWidget(k);
    layout->addLayout(unten);

    connect(export_, &QPushButton::clicked, this, [this] { Exportieren(); });
    connect(drucken, &QPushButton::clicked, this, [this] { Drucken(); });
    // Schließen accepts rather than rejects the dialog, so exec() reports Accepted.
    connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);
    for (auto* liste : {stil_, balken_, hintergrund_, text_})
        connect(liste, &QComboBox::currentIndexChanged, this, [this] { Zeichnen(); });
    Zeichnen();
    // Laid out at once, so the chart has its size before the dialog is first shown.
    resize(sizeHint());
    layout->activate();
}

QChart* DiagrammDialog::Diagramm() const {
    return ansicht_->chart();
}

// A fresh QChart is built every time: title, one bar set of the values, the series type chosen by
// orientation, and both axes. Only at the end does it replace the chart in the view.
void DiagrammDialog::Zeichnen() {
    const DiagrammStil stil = DiagrammStilVon(S(stil_->currentText()));
    const QColor balken = farbe(balken_), grund = farbe(hintergrund_), schrift = farbe(text_);

    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setMargins(QMargins(5, 5, 5, 5));
    chart->setBackgroundBrush(grund);
    chart->setBackgroundRoundness(0);
    chart->setPlotAreaBackgroundVisible(false);
    QFont titelSchrift = chart->titleFont();
    // The title is set 1.3 times the default size and bold.
    titelSchrift.setPointSizeF(titelSchrift.pointSizeF() * 1.3);
    titelSchrift.setBold(true);
    chart->setTitleFont(titelSchrift);
    chart->setTitleBrush(schrift);
    // The caption's line break: the title is rich text.
    chart->setTitle(QStringLiteral("<div align=\"center\">%1</div>")
                        .arg(U(daten_.Titel).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))));
    // A single bar set needs no legend.
    chart->legend()->setVisible(false);

    auto* satz = new QBarSet(QStringLiteral("Brutto"));
    // Lying bars are read from the top: the first month (or the largest row) goes up there, and
    // Qt draws the first category at the bottom.
    std::vector<std::size_t> folge(daten_.Werte.size());
    // folge is the order in which values and labels are handed to Qt. For upright bars it is 0, 1,
    // …, n−1; for lying bars it is reversed, so twelve months give 11, 10, …, 0 and month 0 is
    // drawn last, at the top. Labels use the same folge, so they stay with their bars.
    for (std::size_t i = 0; i < folge.size(); ++i)
        folge[i] = stil.waagerecht ? folge.size() - 1 - i : i;
    for (std::size_t i : folge)
        *satz << static_cast<qreal>(daten_.Werte[i]);
    satz->setBrush(fuellung(stil, balken));
    // Flat bars get a thin, slightly darker outline; every other fill gets a thicker outline at
    // half the brightness.
    satz->setPen(stil.fuellung == BalkenFuellung::Flach ? QPen(balken.darker(120), 1) : QPen(balken.darker(200), 1.5));
    satz->setLabelColor(schrift);
    QAbstractBarSeries* reihe = stil.waagerecht ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                                                : static_cast<QAbstractBarSeries*>(new QBarSeries);
    reihe->append(satz);
    // Schwebend bars take half of each category's width, and all others take 0.7 of it.
    reihe->setBarWidth(stil.fuellung == BalkenFuellung::Schwebend ? 0.5 : 0.7);
    reihe->setLabelsVisible(true);
    // "@value" prints each bar's own amount beyond its end.
    reihe->setLabelsFormat(QStringLiteral("@value"));
    reihe->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    // Using satz as the context object drops this connection once the set is destroyed along with
    // its chart on the next redraw.
    if (stil.fuellung == BalkenFuellung::Schwebend)
        connect(satz, &QBarSet::hovered, satz,
                [satz, balken](bool drauf, int) { satz->setBrush(drauf ? balken.darker(115) : balken.lighter(115)); });
    chart->addSeries(reihe);

    auto* kategorien = new QBarCategoryAxis;
    QStringList namen;
    for (std::size_t i : folge)
        namen << U(daten_.Beschriftungen[i]);
    kategorien->append(namen);
    auto* werte = new QValueAxis;
    werte->setRange(0, static_cast<qreal>(daten_.AchseMax));
    werte->setLabelFormat(QStringLiteral("%.0f"));
    // Grid lines at round amounts from 0 (1, 2 or 5 times a power of ten, about eight of them);
    // the axis itself ends at the largest bar plus a tenth.
    werte->setTickType(QValueAxis::TicksDynamic);
    werte->setTickAnchor(0);
    // With the anchor at 0, grid lines fall on whole multiples of the interval, counted from zero.
    werte->setTickInterval(static_cast<qreal>(RundeSchrittweite(daten_.AchseMax, 8)));
    for (QAbstractAxis* achse : std::initializer_list<QAbstractAxis*>{kategorien, werte}) {
        achse->setLabelsBrush(schrift);
        achse->setLinePenColor(schrift);
        // Grid lines are a shade of the background, darker on light backgrounds (lightness above
        // 128) and lighter on dark ones, so they stay visible in either case.
        achse->setGridLineColor(grund.lightness() > 128 ? grund.darker(125) : grund.lighter(160));
    }
    kategorien->setGridLineVisible(false);
    // Month names fit under their bars in a slightly smaller face; long names of treatments or
    // staff members under upright bars are set aslant.
    QFont beschriftung = kategorien->labelsFont();
    beschriftung.setPointSizeF(beschriftung.pointSizeF() * 0.9);
    kategorien->setLabelsFont(beschriftung);
    // Qt Charts would cut "September" short though it fits under its bar.
    kategorien->setTruncateLabels(false);
    // Only upright bars that are not months and have more than four labels get slanted labels;
    // five treatments as upright bars are set at −30°, and lying bars never are.
    if (!stil.waagerecht && !daten_.Monate && daten_.Beschriftungen.size() > 4)
        kategorien->setLabelsAngle(-30);
    // Both axes are added to the chart before the series is attached to them.
    chart->addAxis(kategorien, stil.waagerecht ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(werte, stil.waagerecht ? Qt::AlignBottom : Qt::AlignLeft);
    reihe->attachAxis(kategorien);
    reihe->attachAxis(werte);

    // setChart releases the previous chart without deleting it, so it is fetched first and deleted
    // once the view holds the new one. Its series, set and axes go with it.
    QChart* alt = ansicht_->chart();
    ansicht_->setChart(chart);
    // The view's own background matches the chart's, so no border of another colour shows around
    // the chart.
    ansicht_->setBackgroundBrush(grund);
    delete alt;
}

// grab() paints the view at its current size, so the picture matches what is on screen, with the
// chosen style and colours.
QImage DiagrammDialog::Bild() const {
    return ansicht_->grab().toImage();
}

// When exportDateiWaehlen is set it replaces the file dialog; an empty name from either way counts
// as cancelled and returns empty.
QString DiagrammDialog::Exportieren() {
    QString gewaehlt;
    if (exportDateiWaehlen)
        gewaehlt = exportDateiWaehlen(this);
    else {
        QFileDialog d(this, QString::fromUtf8(DIAGRAMM_EXPORT_TITEL));
        d.setAcceptMode(QFileDialog::AcceptSave);
        // The filter of the export, in Qt's form: pictures first, then every file.
        d.setNameFilters({QStringLiteral("Graphic Files (*.png *.jpg *.jpeg)"), QStringLiteral("ALL Files (*)")});
        // mid(1) drops the suffix's first character, because setDefaultSuffix takes the suffix
        // without a leading dot.
        d.setDefaultSuffix(QString::fromUtf8(DIAGRAMM_EXPORT_ENDUNG).mid(1));
        if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty())
            gewaehlt = d.selectedFiles().front();
    }
    if (gewaehlt.isEmpty())
        return {};
    // The name returned by DiagrammExportDatei, not the raw choice, is the one saved to and
    // returned.
    const std::string datei = DiagrammExportDatei(S(gewaehlt));
    const QImage bild = Bild();
    // The format comes from the file name; 92 is Qt's quality on its 0 to 100 scale. A failed save
    // shows its message and returns empty, just as a cancel does.
    if (!bild.save(U(datei), DiagrammExportFormat(datei).c_str(), 92)) {
        ZEPMBox(DiagrammExportFehler(datei), MB_FEHLER);
        return {};
    }
    return U(datei);
}

// When druckDialog is set, it decides in place of QPrintDialog. The method returns false when that
// choice is cancelled or the painter cannot begin on the printer.
bool DiagrammDialog::Drucken() {
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setPageOrientation(QPageLayout::Landscape);
    bool ok = false;
    if (druckDialog)
        ok = druckDialog(drucker, this);
    else {
        QPrintDialog d(&drucker, this);
        ok = d.exec() == QDialog::Accepted;
    }
    if (!ok)
        return false;
    QPainter p;
    if (!p.begin(&drucker))
        return false;
    // As large as the page allows, in the proportions shown.
    const QRectF seite = drucker.pageLayout().paintRectPixels(drucker.resolution());
    // The source is at least 840×570, so a view that is small or not yet shown still prints in the
    // dialog's minimum proportions.
    const QSizeF quelle = ansicht_->viewport()->size().expandedTo(QSize(840, 570));
    // For example, an 840×570 source on a 6000×4000 page scales by the smaller factor, 4000/570 ≈
    // 7.02, which gives about 5895×4000.
    const QSizeF ziel = quelle.scaled(seite.size(), Qt::KeepAspectRatio);
    p.setRenderHint(QPainter::Antialiasing);
    // The view's visible content is drawn into the scaled rectangle at the page's top-left corner.
    ansicht_->render(&p, QRectF(QPointF(0, 0), ziel), ansicht_->viewport()->rect());
    p.end();
    return true;
}

} // namespace lumora
