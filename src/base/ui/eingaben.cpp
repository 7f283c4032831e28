/*
 * Helpers for form inputs: a combo box with fixed entries plus entries reloaded from a callback on
 * opening and focus, a date input with error colouring and a popup calendar, the reading order of
 * a form's inputs derived from its layouts for the Tab order, reading and writing a line edit,
 * combo box or text area as a string, and builders for titles, total fields, print dialogs, button
 * rows, the record command bar and a progress callback. Text passes between std::string and
 * QString through S and U.
 */
#include "base/ui/eingaben.h"

#include "base/befehle.h"
#include "base/datum.h"
#include "base/ui/modulseite.h"
#include "base/ui/oberflaeche.h"

#include <QAction>
#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QProgressDialog>
#include <QCoreApplication>
#include <QCalendarWidget>
#include <QCompleter>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>

#include <memory>
#include <QToolBar>

#include <algorithm>

namespace lumora {

// fest_ entries come first in every refill; nachladen_ may be empty. NoInsert keeps typed text out
// of the entries.
AuswahlFeld::AuswahlFeld(std::vector<std::string> fest, std::function<std::vector<std::string>()> nachladen,
                         bool editierbar, QWidget* parent)
    : QComboBox(parent), fest_(std::move(fest)), nachladen_(std::move(nachladen)) {
    setEditable(editierbar);
    setInsertPolicy(QComboBox::NoInsert);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Fills the fixed entries only; nachladen adds the loaded ones later.
    eintraegeSetzen({});
    // Qt gives a completer only to an editable combo box.
    if (auto *ergaenzung = completer()) {
        ergaenzung->setCompletionMode(QCompleter::InlineCompletion);
        ergaenzung->setCaseSensitivity(Qt::CaseInsensitive);
        ergaenzung->setFilterMode(Qt::MatchStartsWith);
    }
    // A completed entry takes the spelling of the list ("stammkundin" becomes "Stammkundin"), so
    // typing makes no second group that differs in case only.
    if (editierbar)
        connect(lineEdit(), &QLineEdit::editingFinished, this, [this] {
            // MatchFixedString compares case-insensitively, so a typed text that equals an entry
            // but for case takes the entry's spelling.
            const int i = findText(currentText(), Qt::MatchFixedString);
            if (i >= 0 && itemText(i) != currentText())
                setEditText(itemText(i));
        });
}

void AuswahlFeld::nachladen() {
    if (!nachladen_)
        return;
    const QString text = currentText();
    // The refill and the restored text emit no change signals; wertSetzen puts back the text shown
    // before.
    const QSignalBlocker sperre(this);
    eintraegeSetzen(nachladen_());
    wertSetzen(S(text));
}

void AuswahlFeld::showPopup() {
    // The list shown is reloaded on every opening.
    nachladen();
    QComboBox::showPopup();
}

void AuswahlFeld::focusInEvent(QFocusEvent *ereignis) {
    // The values stored meanwhile (another record, another workstation) complete the typing too.
    if (ereignis->reason() != Qt::PopupFocusReason && ereignis->reason() != Qt::ActiveWindowFocusReason)
        nachladen();
    QComboBox::focusInEvent(ereignis);
}

// An exact entry is selected; an editable box shows the text as typed; a fixed box appends the
// value as a new entry so a stored value missing from the list still shows.
void AuswahlFeld::wertSetzen(const std::string& wert) {
    const int i = findText(U(wert));
    if (i >= 0) {
        setCurrentIndex(i);
    } else if (isEditable()) {
        setEditText(U(wert));
    } else {
        addItem(U(wert));
        setCurrentIndex(count() - 1);
    }
}

void AuswahlFeld::festSetzen(std::vector<std::string> fest) {
    fest_ = std::move(fest);
    eintraegeSetzen({});
}

// Fixed entries first, then loaded ones in order, dropping any already present.
void AuswahlFeld::eintraegeSetzen(const std::vector<std::string>& dazu) {
    clear();
    QStringList liste;
    for (const auto& w : fest_)
        liste << U(w);
    for (const auto& w : dazu)
        if (!liste.contains(U(w)))
            liste << U(w);
    addItems(liste);
}

namespace {

// A small calendar sheet for the input's button; drawn, so no image file has to ship.
QIcon kalenderSymbol(const QPalette &farben) {
    // A 16×16 transparent sheet: outline, a highlighted header band and three rows of four day
    // marks (y 8, 10, 12; x 3, 6, 9, 12), coloured from the palette so it follows the theme.
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    const QColor linie = farben.color(QPalette::Text);
    p.setPen(linie);
    p.setBrush(farben.color(QPalette::Base));
    p.drawRect(1, 2, 13, 12);
    p.fillRect(2, 3, 12, 3, farben.color(QPalette::Highlight));
    for (int y = 8; y <= 12; y += 2)
        for (int x = 3; x <= 12; x += 3)
            p.fillRect(x, y, 2, 1, linie);
    return QIcon(bild);
}

QDate alsQDate(const DatumZeit &d) {
    return QDate(d.wYear, d.wMonth, d.wDay);
}

} // namespace

// Ten characters fit "TT.MM.JJJJ"; the minimum width is an eleven-character sample plus 36 pixels
// for the button. Every text change recolours, finishing the edit rewrites.
DatumEingabe::DatumEingabe(const QString &feld, QWidget *parent) : QLineEdit(parent), feld_(feld) {
    setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    setMaxLength(10);
    // Letters never get in; a wrong day or month can be typed and is refused by the save.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,10}")), this));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 36);
    auto *knopf = addAction(kalenderSymbol(palette()), QLineEdit::TrailingPosition);
    knopf->setObjectName(QStringLiteral("Kalender"));
    knopf->setToolTip(QStringLiteral("Kalender öffnen (Alt+Pfeil nach unten)"));
    connect(knopf, &QAction::triggered, this, [this] { KalenderOeffnen(); });
    connect(this, &QLineEdit::textChanged, this, [this] { markieren(); });
    connect(this, &QLineEdit::editingFinished, this, [this] { ausschreiben(); });
}

bool DatumEingabe::Gueltig() const {
    std::string t = S(text());
    // DatumEingabeLesen works on a copy of the text; only its result is used here.
    return DatumEingabeLesen(t, true) == DatumFehler::Keiner;
}

void DatumEingabe::markieren() {
    std::string t = S(text());
    const DatumFehler fehler = DatumEingabeLesen(t, true);
    QPalette farben;
    // An invalid input gets a light red background; a valid one the default palette. The tooltip
    // is set in both cases.
    if (fehler != DatumFehler::Keiner)
        farben.setColor(QPalette::Base, QColor(255, 225, 225));
    setPalette(fehler == DatumFehler::Keiner ? QPalette() : farben);
    setToolTip(U(DatumFehlerText(fehler, S(feld_), S(text()))));
}

void DatumEingabe::ausschreiben() {
    std::string t = S(text());
    // Only a valid input that DatumEingabeLesen wrote differently is replaced by its written form;
    // an invalid one stays as typed.
    if (DatumEingabeLesen(t, true) == DatumFehler::Keiner && U(t) != text())
        setText(U(t));
}

void DatumEingabe::keyPressEvent(QKeyEvent *ereignis) {
    // F4 or Alt+Down opens the calendar; other keys edit normally.
    if (ereignis->key() == Qt::Key_F4 ||
        (ereignis->key() == Qt::Key_Down && (ereignis->modifiers() & Qt::AltModifier))) {
        KalenderOeffnen();
        return;
    }
    QLineEdit::keyPressEvent(ereignis);
}

QCalendarWidget *DatumEingabe::Kalender() const {
    // Null when the calendar was never opened or is hidden.
    return kalender_ && kalender_->isVisible() ? kalender_ : nullptr;
}

void DatumEingabe::KalenderOeffnen() {
    // A read-only or disabled input opens nothing.
    if (isReadOnly() || !isEnabled())
        return;
    // Created once as a popup child, German locale, Monday first, and kept for later openings.
    if (!kalender_) {
        kalender_ = new QCalendarWidget(this);
        kalender_->setWindowFlags(Qt::Popup);
        kalender_->setObjectName(QStringLiteral("Kalender"));
        kalender_->setLocale(QLocale(QLocale::German, QLocale::Germany));
        kalender_->setFirstDayOfWeek(Qt::Monday);
        kalender_->setGridVisible(true);
        kalender_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        kalender_->setMinimumDate(QDate(1900, 1, 1));
        // The chosen day is written as dd.MM.yyyy and focus returns; an unchanged date does
        // nothing. textEdited is emitted by hand because setText emits only textChanged.
        auto uebernehmen = [this](QDate tag) {
            const QString neu = tag.toString(QStringLiteral("dd.MM.yyyy"));
            kalender_->hide();
            setFocus(Qt::PopupFocusReason);
            if (neu == text())
                return;
            setText(neu);
            emit textEdited(neu);
        };
        // clicked takes a mouse choice, activated a double-click or Enter.
        connect(kalender_, &QCalendarWidget::clicked, this, uebernehmen);
        connect(kalender_, &QCalendarWidget::activated, this, uebernehmen);
    }
    std::string t = S(text());
    // An empty or unreadable text preselects today.
    const bool datum = !t.empty() && DatumEingabeLesen(t, false) == DatumFehler::Keiner;
    kalender_->setSelectedDate(alsQDate(datum ? Datum(t) : HeuteLokal()));
    kalender_->adjustSize();
    // Placed right below the input, in screen coordinates since it is a popup window.
    kalender_->move(mapToGlobal(QPoint(0, height())));
    kalender_->show();
    kalender_->setFocus(Qt::PopupFocusReason);
}

namespace {

void layoutLesen(QLayout *layout, std::vector<QWidget *> &aus);

void elementLesen(QLayoutItem *element, std::vector<QWidget *> &aus) {
    if (!element)
        return;
    // A widget taking Tab focus is an input; a widget without it is entered through its own
    // layout. Null items of empty form roles are skipped.
    if (QWidget *w = element->widget()) {
        if (w->focusPolicy() & Qt::TabFocus)
            aus.push_back(w);
        else if (w->layout())
            layoutLesen(w->layout(), aus);
    } else if (QLayout *l = element->layout()) {
        layoutLesen(l, aus);
    }
}

// Collects each cell's row, column and column span; stable_sort keeps the insertion order of cells
// at one position.
void rasterLesen(QGridLayout *raster, std::vector<QWidget *> &aus) {
    struct Zelle {
        int zeile, spalte, breite;
        QLayoutItem *element;
    };
    std::vector<Zelle> zellen;
    bool kaesten = false;
    for (int i = 0; i < raster->count(); ++i) {
        int z, s, h, b;
        raster->getItemPosition(i, &z, &s, &h, &b);
        QLayoutItem *e = raster->itemAt(i);
        zellen.push_back({z, s, b, e});
        kaesten = kaesten || qobject_cast<QGroupBox *>(e->widget());
    }
    auto zeilenweise = [](const Zelle &a, const Zelle &b) {
        return std::pair(a.zeile, a.spalte) < std::pair(b.zeile, b.spalte);
    };
    std::stable_sort(zellen.begin(), zellen.end(), zeilenweise);
    // Without group boxes the grid is read row by row.
    if (!kaesten) {
        for (const Zelle &z : zellen)
            elementLesen(z.element, aus);
        return;
    }
    // Column by column within each band between parts spanning every column.
    std::vector<Zelle> band;
    auto bandLesen = [&] {
        std::stable_sort(band.begin(), band.end(), [](const Zelle &a, const Zelle &b) {
            return std::pair(a.spalte, a.zeile) < std::pair(b.spalte, b.zeile);
        });
        for (const Zelle &z : band)
            elementLesen(z.element, aus);
        band.clear();
    };
    // A row starting in column 0 and spanning every column closes the band. E.g. boxes A (0,0), B
    // (0,1), C (1,0), D (1,1) and a full-width row at 2 read A, C, B, D, then the row.
    for (const Zelle &z : zellen) {
        if (z.spalte == 0 && z.breite >= raster->columnCount()) {
            bandLesen();
            elementLesen(z.element, aus);
        } else {
            band.push_back(z);
        }
    }
    bandLesen();
}

void layoutLesen(QLayout *layout, std::vector<QWidget *> &aus) {
    if (auto *raster = qobject_cast<QGridLayout *>(layout)) {
        rasterLesen(raster, aus);
    } else if (auto *form = qobject_cast<QFormLayout *>(layout)) {
        // Per row: label, field, then a spanning item; labels without Tab focus are not collected.
        for (int z = 0; z < form->rowCount(); ++z)
            for (auto rolle : {QFormLayout::LabelRole, QFormLayout::FieldRole, QFormLayout::SpanningRole})
                elementLesen(form->itemAt(z, rolle), aus);
    } else {
        // Other layouts are read in item order.
        for (int i = 0; i < layout->count(); ++i)
            elementLesen(layout->itemAt(i), aus);
    }
}

} // namespace

std::vector<QWidget *> EingabenInLeseReihenfolge(QWidget *bereich) {
    std::vector<QWidget *> aus;
    // An area without a layout gives an empty list.
    if (bereich && bereich->layout())
        layoutLesen(bereich->layout(), aus);
    return aus;
}

void TabReihenfolgeSetzen(const std::vector<QWidget *> &eingaben) {
    // Chains neighbours; fewer than two inputs change nothing.
    for (size_t i = 1; i < eingaben.size(); ++i)
        QWidget::setTabOrder(eingaben[i - 1], eingaben[i]);
}

void EnterLoestAus(QWidget *dialog, QPushButton *standard) {
    // Only the standard button stays auto-default, so a focused other button does not take over
    // Enter.
    for (QPushButton *k : dialog->findChildren<QPushButton *>())
        k->setAutoDefault(k == standard);
    standard->setDefault(true);
}

std::string EingabeWert(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return S(e->text());
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return S(c->currentText());
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return S(t->toPlainText());
    // Any other widget type reads as an empty string.
    return {};
}

void EingabeSetzen(QWidget* w, const std::string& wert) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(U(wert));
        // Cursor at 0 shows the start of a long text.
        e->setCursorPosition(0);
    } else if (auto* a = dynamic_cast<AuswahlFeld*>(w)) {
        a->wertSetzen(wert);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        int i = c->findText(U(wert));
        if (i < 0 && c->isEditable()) {
            c->setEditText(U(wert));
            return;
        }
        if (i < 0) {
            c->addItem(U(wert));
            i = c->count() - 1;
        }
        c->setCurrentIndex(i);
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
        t->setPlainText(U(wert));
    }
}

QLabel* SeitenTitel(const QString& text, QWidget* eltern) {
    auto* titel = new QLabel(text, eltern);
    QFont schrift = titel->font();
    // 1.5 times the label's point size, bold.
    schrift.setPointSizeF(schrift.pointSizeF() * 1.5);
    schrift.setBold(true);
    titel->setFont(schrift);
    return titel;
}

QLabel* SummenFeld(const QString& name, int mindestBreite, QWidget* eltern) {
    auto* feld = new QLabel(eltern);
    // The object name lets the field be found by name.
    feld->setObjectName(name);
    feld->setMinimumWidth(mindestBreite);
    feld->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    feld->setFrameShape(QFrame::StyledPanel);
    QFont schrift = feld->font();
    schrift.setBold(true);
    feld->setFont(schrift);
    return feld;
}

QPushButton* DruckDialogAufbauen(QDialog* dialog, QLayout* form, bool vorschau) {
    auto* knoepfe = new QDialogButtonBox(dialog);
    auto* ok = knoepfe->addButton(vorschau ? QStringLiteral("&Vorschau") : QStringLiteral("&Drucken"),
                                  QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("Ok"));
    ok->setDefault(true);
    knoepfe->addButton(QStringLiteral("Abbre&chen"), QDialogButtonBox::RejectRole);
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // The dialog's layout is made here: the caller's form above, the buttons below; the Ok button
    // is returned.
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(form);
    layout->addWidget(knoepfe);
    return ok;
}

QBoxLayout* KnopfReihe(QWidget* eltern, std::initializer_list<std::pair<const char*, std::function<void()>>> knoepfe,
                       std::map<std::string, QPushButton*>& ablage) {
    auto* reihe = new QHBoxLayout;
    // Each title serves as text, object name and ablage key; a repeated title replaces the earlier
    // ablage entry.
    for (const auto& [titel, tun] : knoepfe) {
        auto* k = new QPushButton(QString::fromUtf8(titel), eltern);
        k->setObjectName(QString::fromUtf8(titel));
        ablage[titel] = k;
        // eltern is the context, so the connection ends when eltern is destroyed.
        QObject::connect(k, &QPushButton::clicked, eltern, tun);
        reihe->addWidget(k);
    }
    // The row has no parent; the caller adds it to a layout.
    return reihe;
}

std::map<int, QAction*> DatensatzLeiste(ModulSeite* seite, QBoxLayout* layout, std::initializer_list<int> befehle) {
    static const std::map<int, const char*> texte = {
        {CMD_NEU, "Neu"},         {CMD_SPEICHERN, "Speichern"}, {CMD_ABBRECHEN, "Abbrechen"},
        {CMD_SUCHEN, "Suchen"},   {CMD_LOESCHEN, "Löschen"},    {CMD_ERSTER, "|<"},
        {CMD_VORHERIGER, "<"},    {CMD_NAECHSTER, ">"},         {CMD_LETZTER, ">|"},
        {CMD_VORSCHAU, "Vorschau"}, {CMD_DRUCKEN, "Drucken"}};
    auto* leiste = new QToolBar(seite);
    leiste->setToolButtonStyle(Qt::ToolButtonTextOnly);
    std::map<int, QAction*> aktionen;
    for (int id : befehle) {
        // texte.at throws std::out_of_range for an id missing from the table.
        auto* a = leiste->addAction(QString::fromUtf8(texte.at(id)));
        if (const char* hilfe = HilfeText(id))
            a->setToolTip(QString::fromUtf8(hilfe));
        QObject::connect(a, &QAction::triggered, seite, [seite, id] { seite->Befehl(id); });
        aktionen[id] = a;
        // Groups: editing, finding and deleting, moving, printing.
        if (id == CMD_ABBRECHEN || id == CMD_LOESCHEN || id == CMD_LETZTER)
            leiste->addSeparator();
    }
    layout->addWidget(leiste);
    return aktionen;
}

std::function<bool(long long erledigt, long long gesamt)> FortschrittAnzeige(QWidget* parent, const QString& text,
                                                                            const QString& titel) {
    // Shared, so every copy of the callback drives one dialog, created lazily on the first call.
    auto fenster = std::make_shared<std::unique_ptr<QProgressDialog>>();
    return [parent, text, titel, fenster](long long erledigt, long long gesamt) {
        if (!*fenster) {
            *fenster = std::make_unique<QProgressDialog>(text, QStringLiteral("Abbrechen"), 0, 1000, parent);
            (*fenster)->setWindowTitle(titel);
            (*fenster)->setWindowModality(Qt::WindowModal);
            (*fenster)->setMinimumDuration(500);
        }
        QProgressDialog& d = **fenster;
        // Scaled to 0…1000: 3 of 7 gives 428; the cap keeps a count beyond the total at 1000, and
        // a total of 0 gives 0.
        d.setValue(gesamt > 0 ? static_cast<int>(std::min<long long>(1000, erledigt * 1000 / gesamt)) : 0);
        // Lets the dialog paint and its cancel button react.
        QCoreApplication::processEvents();
        const bool weiter = !d.wasCanceled();
        // Cancel or completion resets the dialog; the result is false once cancelled.
        if (!weiter || erledigt >= gesamt)
            d.reset();
        return weiter;
    };
}

} // namespace lumora
