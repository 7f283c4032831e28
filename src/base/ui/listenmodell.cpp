/*
 * Draws the nine row icons once each and caches them, converts the grid's colours, and sets up the
 * bold 12-pixel list font. ListenModell turns a ListGrid into a flat read-only Qt table: it
 * registers itself as the grid's observer and turns each grid notification into the matching Qt
 * model signal. Four of those notifications (selection, widths, appearance, fit-to-contents) go on
 * as signals of its own. ListenAnsicht owns one model and listens to those signals. The grid stays
 * the owner of the selection: the view mirrors it and feeds user picks back. The flags abgleich_,
 * aendert_ and verteilt_ keep the two directions from echoing into each other.
 */
#include "base/ui/listenmodell.h"

#include "base/lv_sortierung.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <array>

namespace lumora {

namespace {

QPixmap SymbolZeichnen(ZeilenSymbol symbol) {
    // A transparent 16 x 16 canvas, so every shape below is placed in pixel coordinates from 0 to
    // 16.
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by 1.5 so a 1-pixel pen drawn around a 13-pixel circle stays inside the pixmap.
    const QRectF kreis(1.5, 1.5, 13, 13);
    const QColor gruen(0x1E, 0x9E, 0x3E), blau(0x1F, 0x5F, 0xC8), rot(0xD0, 0x24, 0x24);
    switch (symbol) {
    case ZeilenSymbol::InBearbeitung: { // a clock: work going on
        p.setPen(QPen(QColor(0xB8, 0x70, 0x00), 1));
        p.setBrush(QColor(0xF5, 0xA6, 0x23));
        p.drawEllipse(kreis);
        p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 8), QPointF(8, 4));
        p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
        break;
    }
    case ZeilenSymbol::NichtBegonnen: // an empty ring: nothing done yet
        p.setPen(QPen(QColor(0x80, 0x80, 0x80), 2));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(2, 2, 12, 12));
        break;
    case ZeilenSymbol::Abgeschlossen: { // a full blue disc with a white centre
        p.setPen(QPen(blau.darker(130), 1));
        p.setBrush(blau);
        p.drawEllipse(kreis);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(5.5, 5.5, 5, 5));
        break;
    }
    case ZeilenSymbol::TeileBestellt: { // a parcel
        // Antialiasing is turned off so the box edges land on whole pixels and stay crisp.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QColor(0x7A, 0x4A, 0x14));
        p.setBrush(QColor(0xD9, 0x9A, 0x4E));
        p.drawRect(QRect(1, 4, 13, 10));
        p.drawLine(QPoint(1, 4), QPoint(4, 1));
        p.drawLine(QPoint(14, 4), QPoint(11, 1));
        p.drawLine(QPoint(4, 1), QPoint(11, 1));
        p.setPen(QPen(QColor(0xF4, 0xE2, 0xB8), 2));
        p.drawLine(QPoint(8, 5), QPoint(8, 13));
        break;
    }
    case ZeilenSymbol::Bezahlt: { // a green disc with a tick
        p.setPen(QPen(gruen.darker(130), 1));
        p.setBrush(gruen);
        p.drawEllipse(kreis);
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        QPainterPath haken;
        haken.moveTo(4.5, 8.2);
        haken.lineTo(7, 10.8);
        haken.lineTo(11.5, 5.2);
        p.drawPath(haken);
        break;
    }
    case ZeilenSymbol::Teilbezahlt: { // a green ring, half filled
        p.setPen(Qt::NoPen);
        p.setBrush(gruen);
        // Qt measures angles in sixteenths of a degree. Starting at 90° (twelve o'clock) and
        // sweeping 180° counter-clockwise fills the left half.
        p.drawPie(kreis, 90 * 16, 180 * 16);
        p.setPen(QPen(gruen.darker(120), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(2, 2, 12, 12));
        break;
    }
    case ZeilenSymbol::Ausrufezeichen: { // a red disc with an exclamation mark
        p.setPen(QPen(rot.darker(130), 1));
        p.setBrush(rot);
        p.drawEllipse(kreis);
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 4.5), QPointF(8, 8.8));
        p.drawPoint(QPointF(8, 11.6));
        break;
    }
    case ZeilenSymbol::Kreuz: // a red cross
        p.setPen(QPen(rot, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
        break;
    case ZeilenSymbol::Stern: { // a violet star
        QPainterPath stern;
        // The ten points alternate between the outer radius 7.2 and the inner radius 3.0, 36°
        // apart. For example, i = 0 gives -90°, which is the top tip at (8, 1.2). The centre sits
        // at y = 8.4 so the star looks vertically balanced.
        for (int i = 0; i < 10; ++i) {
            const double r = i % 2 == 0 ? 7.2 : 3.0;
            const double winkel = qDegreesToRadians(-90.0 + i * 36.0);
            const QPointF punkt(8 + r * qCos(winkel), 8.4 + r * qSin(winkel));
            if (i == 0)
                stern.moveTo(punkt);
            else
                stern.lineTo(punkt);
        }
        stern.closeSubpath();
        p.setPen(QPen(QColor(0x5A, 0x2A, 0x8A), 1));
        p.setBrush(QColor(0x8E, 0x4C, 0xD0));
        p.drawPath(stern);
        break;
    }
    // No drawing, so the result is the empty transparent pixmap.
    case ZeilenSymbol::Keins:
        break;
    }
    return bild;
}

} // namespace

QPixmap ListenSymbol(ZeilenSymbol symbol) {
    const int nummer = static_cast<int>(symbol);
    // Values outside the enum's range get a null pixmap instead of indexing past the cache.
    if (nummer < 0 || nummer >= ANZAHL_ZEILENSYMBOLE)
        return {};
    // One slot per symbol, filled the first time that symbol is asked for and reused for the rest
    // of the process.
    static std::array<QPixmap, ANZAHL_ZEILENSYMBOLE> bilder;
    auto &bild = bilder[static_cast<std::size_t>(nummer)];
    if (bild.isNull())
        bild = SymbolZeichnen(symbol);
    return bild;
}

QColor FarbeAusColorref(std::uint32_t farbe) {
    // The low byte is red, the next is green, the third is blue, and the top byte is ignored. For
    // example, 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    return QColor(static_cast<int>(farbe & 0xFF), static_cast<int>((farbe >> 8) & 0xFF),
                  static_cast<int>((farbe >> 16) & 0xFF));
}

QFont ListenSchrift() {
    // The static initialiser runs the font substitution only once per process, however often the
    // font is asked for.
    static const bool ersetzt = [] {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        return true;
    }();
    (void)ersetzt;
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPixelSize(12);
    schrift.setWeight(QFont::Bold);
    return schrift;
}

// ---- ListenModell ----

ListenModell::ListenModell(ListGrid &grid, QObject *parent) : QAbstractTableModel(parent), grid_(&grid) {
    // From here on the grid calls the Vor/Nach and change methods below; the destructor undoes
    // this registration.
    grid_->BeobachterAnmelden(this);
}

ListenModell::~ListenModell() {
    // After GridZerstoert grid_ is null, and the grid has gone, so there is nothing to unregister
    // from.
    if (grid_ != nullptr)
        grid_->BeobachterAbmelden(this);
}

int ListenModell::rowCount(const QModelIndex &parent) const {
    // A valid parent would mean a child level, which this flat table has none of. A vanished grid
    // shows as an empty table.
    return parent.isValid() || grid_ == nullptr ? 0 : grid_->Zeilen();
}

int ListenModell::columnCount(const QModelIndex &parent) const {
    return parent.isValid() || grid_ == nullptr ? 0 : grid_->Spalten();
}

QVariant ListenModell::data(const QModelIndex &index, int role) const {
    if (grid_ == nullptr || !index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        const std::string_view text = grid_->Zelle(index.row(), index.column());
        // The explicit length means the grid's text needs no terminating zero.
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    case Qt::TextAlignmentRole:
        // Every cell is vertically centred. The grid's column alignment decides only between right
        // and left, and anything other than Rechts counts as left.
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (grid_->SpaltenAusrichtung(index.column()) == Ausrichtung::Rechts
                                        ? Qt::AlignRight
                                        : Qt::AlignLeft));
    case Qt::DecorationRole:
        // Only the first column carries the row icon, and rows with Keins get no decoration at
        // all.
        if (index.column() == 0) {
            const auto symbol = grid_->Symbol(index.row());
            if (symbol != ZeilenSymbol::Keins)
                return ListenSymbol(symbol);
        }
        return {};
    default:
        return {};
    }
}

QVariant ListenModell::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only the column headers come from the grid; anything else is left to Qt's default.
    if (grid_ == nullptr || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(grid_->Kopf(section));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            Qt::AlignVCenter |
            (grid_->SpaltenAusrichtung(section) == Ausrichtung::Rechts ? Qt::AlignRight : Qt::AlignLeft));
    default:
        return {};
    }
}

Qt::ItemFlags ListenModell::flags(const QModelIndex &index) const {
    // Items can be selected but not edited, so the table stays read-only.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void ListenModell::sort(int column, Qt::SortOrder order) {
    // The model reorders nothing itself. The grid sorts its own rows, and the view shows them in
    // whatever order the grid reports back.
    if (grid_ != nullptr)
        grid_->Sortieren(column, order == Qt::AscendingOrder);
}

void ListenModell::VorEinfuegen(int zeile) {
    // aendert_ spans the whole begin/end pair. AktuelleZeileGeaendert checks it to ignore the
    // current-row moves Qt makes in between.
    aendert_ = true;
    // Each insert is a single row, so first and last are the same index.
    beginInsertRows(QModelIndex(), zeile, zeile);
}

void ListenModell::NachEinfuegen() {
    endInsertRows();
    aendert_ = false;
}

void ListenModell::VorEntfernen(int zeile) {
    aendert_ = true;
    beginRemoveRows(QModelIndex(), zeile, zeile);
}

void ListenModell::NachEntfernen() {
    endRemoveRows();
    aendert_ = false;
}

void ListenModell::VorNeuaufbau() {
    aendert_ = true;
    beginResetModel();
}

void ListenModell::NachNeuaufbau() {
    endResetModel();
    aendert_ = false;
}

void ListenModell::ZeileGeaendert(int zeile) {
    // Refreshes every column of the one row. Callers pass a row that already exists.
    emit dataChanged(index(zeile, 0), index(zeile, columnCount() - 1));
}

void ListenModell::DarstellungGeaendert() {
    const int spalten = columnCount();
    if (spalten > 0) {
        // Header texts and alignments are refreshed, and the cells are refreshed for their
        // alignment only. The colours reach the view through DarstellungGemeldet.
        emit headerDataChanged(Qt::Horizontal, 0, spalten - 1);
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, spalten - 1), {Qt::TextAlignmentRole});
    }
    emit DarstellungGemeldet();
}

void ListenModell::BreitenGeaendert() {
    emit BreitenGemeldet();
}

void ListenModell::SpalteEinpassen(int spalte) {
    emit SpalteEinpassenGemeldet(spalte);
}

void ListenModell::AuswahlGeaendert(int zeile) {
    emit AuswahlGemeldet(zeile);
}

void ListenModell::GridZerstoert() {
    // Wrapping the null assignment in a reset makes attached views query again, which now gives 0
    // rows and 0 columns.
    beginResetModel();
    grid_ = nullptr;
    endResetModel();
}

// ---- ListenAnsicht ----

ListenAnsicht::ListenAnsicht(ListGrid &grid, QWidget *parent)
    : QTableView(parent), modell_(new ListenModell(grid, this)) {
    // The model is a child of the view, so it lives exactly as long as the view does.
    setModel(modell_);
    setFont(ListenSchrift());
    horizontalHeader()->setFont(ListenSchrift());
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setIconSize(QSize(16, 16));
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    // Rows of one height keep scrolling through 100 000 rows cheap.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One fixed height for every row: the font height plus 4, but at least 18. For example, a
    // 15-pixel font gives 19.
    verticalHeader()->setDefaultSectionSize(qMax(18, fontMetrics().height() + 4));
    verticalHeader()->setMinimumSectionSize(1);

    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A minimum of 0 lets FreieBreiteVerteilen shrink columns right down to its own lower limit of
    // 28.
    horizontalHeader()->setMinimumSectionSize(0);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &ListenAnsicht::KopfGeklickt);
    // Resizes made by the view's own code run with verteilt_ set. Those made while hidden happen
    // during setup. Neither counts as the user dragging a column.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (!verteilt_ && isVisible())
            handBreiten_ = true;
    });
    // Fires both for user clicks and for the view's own setCurrentIndex; AktuelleZeileGeaendert
    // tells the two apart.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &aktuell, const QModelIndex &) { AktuelleZeileGeaendert(aktuell); });
    connect(modell_, &ListenModell::AuswahlGemeldet, this, &ListenAnsicht::AuswahlUebernehmen);
    connect(modell_, &ListenModell::BreitenGemeldet, this, &ListenAnsicht::BreitenUebernehmen);
    connect(modell_, &ListenModell::DarstellungGemeldet, this, &ListenAnsicht::DarstellungUebernehmen);
    connect(modell_, &ListenModell::SpalteEinpassenGemeldet, this, [this](int spalte) {
        // A hidden column, which has width 0 in the grid, is never fitted. Fitting it would make
        // it appear.
        if (!isColumnHidden(spalte)) {
            verteilt_ = true;
            resizeColumnToContents(spalte);
            verteilt_ = false;
        }
    });
    // A reset drops Qt's column widths, hidden columns and selection, so all three are applied
    // again from the grid.
    connect(modell_, &QAbstractItemModel::modelReset, this, [this] {
        BreitenUebernehmen();
        if (Grid() != nullptr)
            AuswahlUebernehmen(Grid()->Auswahl());
    });

    // Colours, widths and the selection are all applied once at the start, because the grid may
    // already hold them before any notification arrives.
    DarstellungUebernehmen();
    BreitenUebernehmen();
    if (Grid() != nullptr)
        AuswahlUebernehmen(Grid()->Auswahl());
}

int ListenAnsicht::ErsteSichtbareSpalte() const {
    for (int spalte = 0; spalte < modell_->columnCount(); ++spalte)
        if (!isColumnHidden(spalte))
            return spalte;
    // When every column is hidden, 0 is used so an index can still be built.
    return 0;
}

void ListenAnsicht::KopfGeklickt(int spalte) {
    if (Grid() == nullptr)
        return;
    // listeninfo_ stays null unless ListeninfoSetzen was called.
    ListeSpalteGeklickt(*Grid(), spalte, listeninfo_);
    // The indicator follows the sort direction held in nSortDir for that column. A value of 1
    // shows ascending and any other value descending. Columns beyond that table get no indicator.
    if (spalte >= 0 && spalte < static_cast<int>(nSortDir.size())) {
        horizontalHeader()->setSortIndicatorShown(true);
        horizontalHeader()->setSortIndicator(spalte, nSortDir[static_cast<std::size_t>(spalte)] == 1
                                                         ? Qt::AscendingOrder
                                                         : Qt::DescendingOrder);
    }
}

void ListenAnsicht::AuswahlUebernehmen(int zeile) {
    if (Grid() == nullptr)
        zeile = -1;
    // abgleich_ marks the selection calls below as the view's own, so AktuelleZeileGeaendert does
    // not write them back into the grid.
    abgleich_ = true;
    if (zeile < 0 || zeile >= modell_->rowCount()) {
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    } else {
        const QModelIndex index = modell_->index(zeile, ErsteSichtbareSpalte());
        // Setting the same current row again is skipped, which avoids extra currentRowChanged
        // signals.
        if (selectionModel()->currentIndex().row() != zeile ||
            !selectionModel()->isRowSelected(zeile, QModelIndex()))
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    }
    abgleich_ = false;
    if (Grid() != nullptr) {
        // Only a requested row that lies inside the table is scrolled to; any other value means no
        // scroll.
        const int anfrage = Grid()->ScrollAnfrageAbholen();
        if (anfrage >= 0 && anfrage < modell_->rowCount())
            scrollTo(modell_->index(anfrage, ErsteSichtbareSpalte()), QAbstractItemView::EnsureVisible);
    }
    // AuswahlGeaendert is emitted only when the row differs from the last one reported, so
    // repeated notifications for the same row stay silent.
    if (zeile != gemeldet_) {
        gemeldet_ = zeile;
        emit AuswahlGeaendert(zeile);
    }
}

void ListenAnsicht::AktuelleZeileGeaendert(const QModelIndex &aktuell) {
    // While the grid changes, Qt moves the current row on its own (e.g. to the next row when the
    // selected one is removed); the grid decides the selection and reports it afterwards.
    if (abgleich_ || modell_->Aendert() || Grid() == nullptr)
        return;
    // An invalid current index means no row, which the grid receives as -1.
    Grid()->AuswahlSetzen(aktuell.isValid() ? aktuell.row() : -1, false);
}

void ListenAnsicht::BreitenUebernehmen() {
    if (Grid() == nullptr)
        return;
    // The widths set here come from the grid, so the sectionResized handler must not treat them as
    // a user drag.
    verteilt_ = true;
    for (int spalte = 0; spalte < modell_->columnCount(); ++spalte) {
        const int breite = Grid()->Breite(spalte);
        // A grid width of 0 hides the column; any other width is applied as it is.
        setColumnHidden(spalte, breite == 0);
        if (breite > 0)
            setColumnWidth(spalte, breite);
    }
    verteilt_ = false;
    // New widths from the grid replace any the user dragged, so redistribution starts again.
    handBreiten_ = false;
    FreieBreiteVerteilen();
}

// The widest column (the name or text) takes the width the others leave. When the columns are
// wider than the list, every column gives up the same share, so no list needs scrolling sideways;
// once the user drags a column, the widths stay as they are.
void ListenAnsicht::FreieBreiteVerteilen() {
    if (Grid() == nullptr || handBreiten_)
        return;
    constexpr int kMindestBreite = 28;
    int haupt = -1, hauptBreite = 0, summe = 0;
    std::vector<int> sichtbar;
    for (int spalte = 0; spalte < modell_->columnCount(); ++spalte) {
        if (isColumnHidden(spalte))
            continue;
        // A column the code set to stretch already fills the space, so this view leaves all widths
        // alone.
        if (horizontalHeader()->sectionResizeMode(spalte) == QHeaderView::Stretch)
            return;
        const int breite = Grid()->Breite(spalte);
        sichtbar.push_back(spalte);
        summe += breite;
        // The strict comparison means that when two columns are equally wide, the first one
        // becomes the main column.
        if (breite > hauptBreite) {
            haupt = spalte;
            hauptBreite = breite;
        }
    }
    if (haupt < 0 || summe <= 0)
        return;
    const int verfuegbar = viewport()->width();
    verteilt_ = true;
    int rest = verfuegbar;
    for (int spalte : sichtbar) {
        if (spalte == haupt)
            continue;
        int breite = Grid()->Breite(spalte);
        // When the grid's widths overflow the viewport, each other column is scaled by
        // viewport/sum, but kept at least 28 wide. For example, with widths 100, 300 (main) and
        // 100 in a 400 viewport, the sum is 500, so each 100 becomes 80.
        if (summe > verfuegbar)
            breite = qMax(kMindestBreite, static_cast<int>(static_cast<long long>(breite) * verfuegbar / summe));
        setColumnWidth(spalte, breite);
        rest -= breite;
    }
    // Continuing the example, the main column gets 400 - 160 = 240. In a 700 viewport the others
    // keep 100 each, and the main column gets max(300, 500) = 500.
    setColumnWidth(haupt, summe > verfuegbar ? qMax(kMindestBreite, rest) : qMax(hauptBreite, rest));
    verteilt_ = false;
}

bool ListenAnsicht::viewportEvent(QEvent *ereignis) {
    // Redistributing before Qt handles the resize keeps the layout matched to the new viewport
    // width.
    if (ereignis->type() == QEvent::Resize)
        FreieBreiteVerteilen();
    return QTableView::viewportEvent(ereignis);
}

void ListenAnsicht::paintEvent(QPaintEvent *ereignis) {
    // The hint is drawn after the table, so it sits on top of the empty viewport.
    QTableView::paintEvent(ereignis);
    // The hint shows only when one was set and the table has no rows.
    if (leerHinweis_.isEmpty() || modell_->rowCount() > 0)
        return;
    QPainter maler(viewport());
    QFont schrift = font();
    schrift.setBold(false);
    maler.setFont(schrift);
    maler.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    maler.drawText(viewport()->rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, leerHinweis_);
}

void ListenAnsicht::DarstellungUebernehmen() {
    if (Grid() == nullptr)
        return;
    QPalette farben = palette();
    // The grid stores its colours in the byte order that FarbeAusColorref converts.
    const QColor hintergrund = FarbeAusColorref(Grid()->Hintergrund());
    const QColor text = FarbeAusColorref(Grid()->Textfarbe());
    farben.setColor(QPalette::Base, hintergrund);
    farben.setColor(QPalette::Text, text);
    setPalette(farben);
    viewport()->update();
}

ListenAnsicht *CreateBGridEx(QWidget *parent, int x, int y, int width, int height, ListGrid &grid) {
    // The parent takes ownership, and the geometry is absolute rather than set by a layout.
    auto *ansicht = new ListenAnsicht(grid, parent);
    ansicht->setGeometry(x, y, width, height);
    return ansicht;
}

} // namespace lumora
