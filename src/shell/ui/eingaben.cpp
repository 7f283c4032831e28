/*
 * Provides Qt input helpers for module pages: a drop-down list and a record toolbar. AuswahlFeld
 * keeps a fixed list of entries and, when given a reload function, merges freshly loaded entries
 * behind them every time the popup opens, keeping the current text. DatensatzLeiste builds a
 * text-only toolbar for the given command ids and routes every click to the page's Befehl.
 */
#include "shell/ui/eingaben.h"

#include "shell/befehle.h"
#include "shell/ui/modulseite.h"
#include "shell/ui/oberflaeche.h"

#include <QAction>
#include <QBoxLayout>
#include <QToolBar>

namespace lumora {

AuswahlFeld::AuswahlFeld(std::vector<std::string> fest, std::function<std::vector<std::string>()> nachladen,
                         bool editierbar, QWidget* parent)
    : QComboBox(parent), fest_(std::move(fest)), nachladen_(std::move(nachladen)) {
    setEditable(editierbar);
    setInsertPolicy(QComboBox::NoInsert);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // At the start only the fixed entries are listed.
    eintraegeSetzen({});
}

void AuswahlFeld::showPopup() {
    // Signals are blocked so that rebuilding the list and restoring the previous text emit no
    // change signals.
    if (nachladen_) {
        const QString text = currentText();
        const QSignalBlocker sperre(this);
        eintraegeSetzen(nachladen_());
        wertSetzen(S(text));
    }
    QComboBox::showPopup();
}

void AuswahlFeld::wertSetzen(const std::string& wert) {
    // A matching entry is selected. An editable field shows the text as typed, and a non-editable
    // field gets the value appended as a new entry and selected.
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

void AuswahlFeld::eintraegeSetzen(const std::vector<std::string>& dazu) {
    clear();
    QStringList liste;
    for (const auto& w : fest_)
        liste << U(w);
    // Fixed entries come first, and loaded entries already in the list are skipped.
    for (const auto& w : dazu)
        if (!liste.contains(U(w)))
            liste << U(w);
    addItems(liste);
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

} // namespace lumora
