// The table model and view through which every record list of the program shows a core
// ListGrid: list font, list colours, grid lines, whole-row selection, hidden key columns, the
// nine row icons and sorting by a header click.
#pragma once

#include "base/listgrid.h"
#include "base/programm.h"

#include <QAbstractTableModel>
#include <QPixmap>
#include <QTableView>

namespace lumora {

// The 16 x 16 picture of a row icon; a null pixmap for ZeilenSymbol::Keins.
QPixmap ListenSymbol(ZeilenSymbol symbol);

// A 0x00BBGGRR colour as Qt colour.
QColor FarbeAusColorref(std::uint32_t farbe);

// The list font: Arial (or its metric twin Liberation Sans), 12 pixels, bold.
QFont ListenSchrift();

// Shows a ListGrid to Qt views and passes the grid's changes on as model signals. The grid must
// outlive the model or tell it when it goes (it does so from its destructor).
class ListenModell : public QAbstractTableModel, private ListGridBeobachter {
    Q_OBJECT
public:
    explicit ListenModell(ListGrid& grid, QObject* parent = nullptr);
    ~ListenModell() override;

    // The grid shown; nullptr once it has gone away.
    ListGrid* Grid() const { return grid_; }
    // True while the grid is in the middle of a change (between a begin and an end signal).
    bool Aendert() const { return aendert_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    void AuswahlGemeldet(int zeile);
    void BreitenGemeldet();
    void DarstellungGemeldet();
    void SpalteEinpassenGemeldet(int spalte);

private:
    void VorEinfuegen(int zeile) override;
    void NachEinfuegen() override;
    void VorEntfernen(int zeile) override;
    void NachEntfernen() override;
    void VorNeuaufbau() override;
    void NachNeuaufbau() override;
    void ZeileGeaendert(int zeile) override;
    void DarstellungGeaendert() override;
    void BreitenGeaendert() override;
    void SpalteEinpassen(int spalte) override;
    void AuswahlGeaendert(int zeile) override;
    void GridZerstoert() override;

    ListGrid* grid_;
    bool aendert_ = false;
};

// The list control of the module windows and dialogs over one ListGrid. The grid stays the owner
// of rows and selection: a row the user picks becomes the grid's selection, and a selection the
// program sets through the grid is shown and scrolled into view.
class ListenAnsicht : public QTableView {
    Q_OBJECT
public:
    explicit ListenAnsicht(ListGrid& grid, QWidget* parent = nullptr);

    ListGrid* Grid() const { return modell_->Grid(); }
    ListenModell* Modell() const { return modell_; }
    // For the main record list of a module: a header click makes the selected row the module's
    // list cursor (e.g. &MyProg.IKunde).
    void ListeninfoSetzen(tagTABELLENINFO* listeninfo) { listeninfo_ = listeninfo; }
    // The text an empty list shows in its middle (how to add the first entry); none by default.
    void LeerHinweisSetzen(const QString& hinweis) { leerHinweis_ = hinweis; }

protected:
    // The main text column (the widest by the grid's widths) takes the width the others leave,
    // never less than its own; a view with a stretched column of its own keeps it.
    bool viewportEvent(QEvent* ereignis) override;
    void paintEvent(QPaintEvent* ereignis) override;

signals:
    // The grid's selected row changed (by the user or the program); -1 when none is selected.
    void AuswahlGeaendert(int zeile);

private:
    void KopfGeklickt(int spalte);
    void AuswahlUebernehmen(int zeile);
    void AktuelleZeileGeaendert(const QModelIndex& aktuell);
    void BreitenUebernehmen();
    void DarstellungUebernehmen();
    void FreieBreiteVerteilen();
    int ErsteSichtbareSpalte() const;

    ListenModell* modell_;
    tagTABELLENINFO* listeninfo_ = nullptr;
    bool abgleich_ = false;
    int gemeldet_ = -1;
    bool verteilt_ = false;       // the view itself is setting the widths
    bool handBreiten_ = false;    // the user dragged a column: the widths are theirs from now on
    QString leerHinweis_;
};

// Creates the list control of a grid at the given place in its parent window.
ListenAnsicht* CreateBGridEx(QWidget* parent, int x, int y, int width, int height, ListGrid& grid);

} // namespace lumora
